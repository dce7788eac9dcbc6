#include "fm/BackupManifest.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <variant>

namespace {

// ---- Writing -------------------------------------------------------------------------------

bool IsUtf8(std::string_view text) {
    // The length comes from the lead byte, then the continuation bytes are checked. "é" is C3 A9:
    // C3>>5 is 6, so 2 bytes, and A9&C0 is 80.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x6  ? 2
                                   : (byte >> 4) == 0xE  ? 3
                                   : (byte >> 3) == 0x1E ? 4
                                                         : 0;
        // A stray continuation byte, an unknown lead, or a sequence cut off at the end all fail.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// The text as a JSON string; with `bytes`, every byte at or above 0x80 as its own character.
std::string Quoted(std::string_view text, bool bytes = false) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quote and backslash get a backslash in front and are otherwise kept.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F || (bytes && byte >= 0x80)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string FileJson(const ManifestFile& file) {
    // Only the path can switch to byte mode; category, reason and checksum are quoted as they are.
    const bool bytes = !IsUtf8(file.path);
    std::string out = "    {\"path\": " + Quoted(file.path, bytes);
    if (bytes)
        out += ", \"bytes\": true";
    out += ", \"category\": " + Quoted(file.category);
    out += ", \"size\": " + std::to_string(file.size);
    out += ", \"attributes\": " + std::to_string(file.attributes);
    // A missing file carries its reason instead of a checksum, and ReadFile reads the same two
    // shapes.
    if (file.missing)
        out += ", \"missing\": true, \"reason\": " + Quoted(file.reason);
    else
        out += ", \"sha256\": " + Quoted(file.sha256);
    return out + "}";
}

// ---- Reading: a small JSON reader ----------------------------------------------------------

struct Value;
using Object = std::map<std::string, Value, std::less<>>;
using Array = std::vector<Value>;
// Arrays and objects are held by shared_ptr because Value is incomplete where Array and Object are
// declared.
struct Value {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        v;
};

// One cursor, `at`, moves forward through the text. Each Read consumes exactly one value, and
// problem keeps the first failure with its character position.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}
    std::optional<Value> Document() {
        // Only blanks may follow the single top-level value.
        std::optional<Value> value = Read(0);
        Blanks();
        if (value && at != text.size())
            return Fail("text after the end");
        return value;
    }
    std::string problem;

private:
    std::nullopt_t Fail(const char* what) {
        // Later Fail calls, such as an enclosing object's after a failed member, keep the first
        // message.
        if (problem.empty())
            problem = std::string(what) + " at character " + std::to_string(at);
        return std::nullopt;
    }
    void Blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }
    bool Take(char c) {
        Blanks();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::optional<Value> Read(int depth) {
        // Root is depth 0, so the manifest's files array is 1 and each file object 2. A tenth
        // level is refused.
        if (depth > 8)
            return Fail("too deep");
        Blanks();
        if (at >= text.size())
            return Fail("the end came early");
        const char c = text[at];
        if (c == '{')
            return ReadObject(depth);
        if (c == '[')
            return ReadArray(depth);
        if (c == '"') {
            std::optional<std::string> s = ReadString();
            return s ? std::optional<Value>(Value{*s}) : std::nullopt;
        }
        // Literals are matched by prefix at the cursor.
        for (const auto& [word, value] :
             {std::pair{"true", Value{true}}, std::pair{"false", Value{false}},
              std::pair{"null", Value{nullptr}}}) {
            if (text.substr(at, std::strlen(word)) == word) {
                at += std::strlen(word);
                return value;
            }
        }
        // Anything else is tried as a number.
        return ReadNumber();
    }
    std::optional<Value> ReadNumber() {
        const std::size_t start = at;
        // The run is cut at the first character no number uses, and strtod converts its valid
        // start: "12," gives 12 with the cursor on the comma.
        while (at < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                text[at] == '.' || text[at] == 'e' || text[at] == 'E' || text[at] == '+'))
            ++at;
        if (start == at)
            return Fail("a value was expected");
        return Value{std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr)};
    }
    std::optional<std::string> ReadString() {
        std::string out;
        // The caller has already seen the opening quote.
        ++at; // the opening quote
        while (at < text.size() && text[at] != '"') {
            char c = text[at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size())
                break;
            c = text[at++];
            if (c == 'u') {
                if (at + 4 > text.size())
                    return Fail("a broken escape");
                const unsigned code =
                    unsigned(std::strtoul(std::string(text.substr(at, 4)).c_str(), nullptr, 16));
                at += 4;
                AppendCode(out, code);
            } else {
                // Escape letters map by position: 'n' is index 5 of from, and to[5] is a newline.
                const char* from = "\"\\/bfnrt";
                const char* to = "\"\\/\b\f\n\r\t";
                const char* found = std::strchr(from, c);
                // strchr also finds the terminator when c is NUL, which is refused as well.
                if (!found || !*found)
                    return Fail("a broken escape");
                out += to[found - from];
            }
        }
        // Reached when the text ends inside the string, including right after a backslash.
        if (at >= text.size())
            return Fail("a string without its end");
        ++at; // the closing quote
        return out;
    }
    // A code point as UTF-8 (the byte strings' codes below 0x100 are turned back by the caller).
    static void AppendCode(std::string& out, unsigned code) {
        // One, two or three bytes by range; four hex digits never go above 0xFFFF.
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    std::optional<Value> ReadObject(int depth) {
        // Skips the '{'; an empty object is taken at once.
        ++at;
        auto object = std::make_shared<Object>();
        if (Take('}'))
            return Value{object};
        do {
            Blanks();
            if (at >= text.size() || text[at] != '"')
                return Fail("a name was expected");
            std::optional<std::string> name = ReadString();
            if (!name || !Take(':'))
                return Fail("a \":\" was expected");
            // A name given twice keeps its last value, because the assignment overwrites.
            std::optional<Value> value = Read(depth + 1);
            if (!value)
                return std::nullopt;
            (*object)[*name] = std::move(*value);
        } while (Take(','));
        // After a member with no comma after it, the object must close.
        if (!Take('}'))
            return Fail("a \"}\" was expected");
        return Value{object};
    }
    std::optional<Value> ReadArray(int depth) {
        ++at;
        auto array = std::make_shared<Array>();
        if (Take(']'))
            return Value{array};
        do {
            std::optional<Value> value = Read(depth + 1);
            if (!value)
                return std::nullopt;
            array->push_back(std::move(*value));
        } while (Take(','));
        if (!Take(']'))
            return Fail("a \"]\" was expected");
        return Value{array};
    }

    std::string_view text;
    std::size_t at = 0;
};

// std::less<> lets a string_view look up a std::string key without a copy.
const Value* Field(const Object& object, std::string_view name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}
// Null both for an absent field and for one of another type.
template <class T> const T* As(const Value* value) {
    return value ? std::get_if<T>(&value->v) : nullptr;
}

// The UTF-8 text of characters U+0000 to U+00FF turned back into the bytes they stand for.
std::optional<std::string> Bytes(const std::string& text) {
    // Leads C2 and C3 are exactly U+0080 to U+00FF. C3 A9 gives (3<<6)|0x29, which is 0xE9.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += char(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
            out += char(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            // Any character from U+0100 up stands for no single byte.
            return std::nullopt;
        }
    }
    return out;
}

std::optional<ManifestFile> ReadFile(const Value& value, std::string& problem) {
    const auto* object = As<std::shared_ptr<Object>>(&value);
    const std::string* path = object ? As<std::string>(Field(**object, "path")) : nullptr;
    const double* size = object ? As<double>(Field(**object, "size")) : nullptr;
    const double* attributes = object ? As<double>(Field(**object, "attributes")) : nullptr;
    // Numbers arrive as doubles; attributes must fit in 16 bits and size must not be negative.
    if (!path || !size || !attributes || *size < 0 || *attributes < 0 || *attributes > 0xFFFF) {
        problem = "a file of the manifest lacks its path, size or attributes";
        return std::nullopt;
    }
    ManifestFile file;
    file.path = *path;
    // Only with "bytes": true is the path turned back into raw bytes.
    if (const bool* bytes = As<bool>(Field(**object, "bytes")); bytes && *bytes) {
        std::optional<std::string> raw = Bytes(*path);
        if (!raw) {
            problem = "the manifest's path " + *path + " is no byte string";
            return std::nullopt;
        }
        file.path = *raw;
    }
    // The size is the double cut to an integer.
    file.size = std::uint64_t(*size);
    file.attributes = std::uint16_t(*attributes);
    if (const std::string* category = As<std::string>(Field(**object, "category")))
        file.category = *category;
    const bool* missing = As<bool>(Field(**object, "missing"));
    file.missing = missing && *missing;
    // A missing file needs no checksum; its reason is optional.
    if (file.missing) {
        if (const std::string* reason = As<std::string>(Field(**object, "reason")))
            file.reason = *reason;
        return file;
    }
    const std::string* sum = As<std::string>(Field(**object, "sha256"));
    // The checksum must be 64 characters, the hex length of SHA-256. Only that length is checked
    // here.
    if (!sum || sum->size() != 64) {
        problem = "the manifest gives " + file.path + " no SHA-256";
        return std::nullopt;
    }
    file.sha256 = *sum;
    return file;
}

} // namespace

std::string ManifestJson(const BackupManifest& manifest) {
    // The format name and version come first, then categories on one line and each file on its own
    // line.
    std::string out =
        "{\n  \"format\": \"zanfor-backup\",\n  \"version\": " + std::to_string(manifest.version) +
        ",\n  \"created\": " + Quoted(manifest.created) + ",\n  \"categories\": [";
    for (std::size_t i = 0; i < manifest.categories.size(); ++i)
        out += (i ? ", " : "") + Quoted(manifest.categories[i]);
    out += "],\n  \"files\": [\n";
    for (std::size_t i = 0; i < manifest.files.size(); ++i)
        out += FileJson(manifest.files[i]) + (i + 1 < manifest.files.size() ? ",\n" : "\n");
    return out + "  ]\n}\n";
}

std::optional<BackupManifest> ParseManifest(std::string_view text, std::string& problem) {
    Reader reader(text);
    const std::optional<Value> document = reader.Document();
    if (!document) {
        problem = "the manifest is no JSON: " + reader.problem;
        return std::nullopt;
    }
    const auto* object = As<std::shared_ptr<Object>>(&*document);
    const std::string* format = object ? As<std::string>(Field(**object, "format")) : nullptr;
    const double* version = object ? As<double>(Field(**object, "version")) : nullptr;
    // The format name must match exactly and the version must be a number.
    if (!format || *format != "zanfor-backup" || !version) {
        problem = "the manifest is not a Zanfor backup's";
        return std::nullopt;
    }
    // The version is compared as an int, so 1.5 reads as 1.
    if (int(*version) != kManifestVersion) {
        problem = "the manifest is of format version " + std::to_string(int(*version)) +
                  ", which this program does not know";
        return std::nullopt;
    }
    BackupManifest manifest;
    if (const std::string* created = As<std::string>(Field(**object, "created")))
        manifest.created = *created;
    // Categories are optional, and entries that are not strings are skipped.
    if (const auto* categories = As<std::shared_ptr<Array>>(Field(**object, "categories"))) {
        for (const Value& category : **categories) {
            if (const std::string* key = As<std::string>(&category))
                manifest.categories.push_back(*key);
        }
    }
    // "files" is required, but an empty array is accepted.
    const auto* files = As<std::shared_ptr<Array>>(Field(**object, "files"));
    if (!files) {
        problem = "the manifest lists no files";
        return std::nullopt;
    }
    for (const Value& value : **files) {
        // The first bad file ends the parse with ReadFile's reason.
        std::optional<ManifestFile> file = ReadFile(value, problem);
        if (!file)
            return std::nullopt;
        manifest.files.push_back(std::move(*file));
    }
    return manifest;
}

std::string MemberName(const std::string& phonePath) {
    // "/a/mobile/x" becomes "a/mobile/x"; an empty or relative path is returned unchanged.
    return phonePath.empty() || phonePath.front() != '/' ? phonePath : phonePath.substr(1);
}
