#include "backup/BackupManifest.h"

#include "support/Texts.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// ---- UTF-8 ---------------------------------------------------------------------------------

// The length of the UTF-8 sequence at `at` (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF); 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Reads at + k without a bound check, so the size check below must come before any byte past
    // the lead is read.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // For a two-byte lead any continuation byte 0x80 to 0xBF serves; only some three- and
    // four-byte leads narrow the second byte.
    unsigned low = 0x80; // the second byte's range
    unsigned high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs A0 or above, so E0 80 80 (an overlong U+0000) is refused; ED stops at 9F, so ED
        // A0 80 (the surrogate U+D800) is refused.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs 90 or above against overlong forms; F4 stops at 8F, so F4 90 80 80 (U+110000)
        // is refused; leads F5 and above fall to the else.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused before byte(1) could read past it,
    // thanks to the short-circuit.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    // The third and fourth bytes, when present, are plain continuation bytes.
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    }
    return length;
}

// An empty text counts as UTF-8.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The text with every byte that is not part of a UTF-8 sequence replaced by U+FFFD.
std::string AsUtf8(std::string_view text) {
    std::string out;
    // Bad bytes are replaced one at a time: E2 82 followed by "x" gives two U+FFFD and then "x",
    // because E2 fails on the "x" and the lone 82 is no lead.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            // These three bytes are U+FFFD in UTF-8.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out;
}

// ---- Writing -------------------------------------------------------------------------------
// Everything is appended to the one text, so that a manifest of many files costs no copies.

// The text as a JSON string; with `bytes`, every byte at or above 0x80 as its own character.
void AppendQuoted(std::string& out, std::string_view text, bool bytes = false) {
    // Only quote, backslash, bytes below 0x20 and 0x7F are escaped; all other bytes are copied, so
    // UTF-8 text stays readable in the file.
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
    out += '"';
}

// A text that is no path: as UTF-8, so that the reader takes it.
void AppendText(std::string& out, std::string_view text) {
    // Only a text that fails the check pays for the copy AsUtf8 makes.
    if (IsUtf8(text))
        AppendQuoted(out, text);
    else
        AppendQuoted(out, AsUtf8(text));
}

void AppendFile(std::string& out, const ManifestFile& file) {
    // The path is never changed: a path that is not UTF-8 is written byte by byte and flagged, and
    // FinishFile undoes this on reading.
    const bool bytes = !IsUtf8(file.path);
    out += "    {\"path\": ";
    AppendQuoted(out, file.path, bytes);
    if (bytes)
        out += ", \"bytes\": true";
    out += ", \"category\": ";
    AppendText(out, file.category);
    out += ", \"size\": ";
    out += std::to_string(file.size);
    out += ", \"attributes\": ";
    out += std::to_string(file.attributes);
    // absent is checked before missing, and the reader refuses an entry with both, so each entry
    // carries exactly one of absent, missing with a reason, or sha256.
    if (file.absent) {
        out += ", \"absent\": true";
    } else if (file.missing) {
        out += ", \"missing\": true, \"reason\": ";
        AppendText(out, file.reason);
    } else {
        out += ", \"sha256\": ";
        AppendText(out, file.sha256);
    }
    out += '}';
}

// ---- Reading -------------------------------------------------------------------------------

constexpr int kMaxDepth = 8;
// The check comes before the push, so 256 categories pass and the 257th stops the reading.
constexpr std::size_t kMaxCategories = 256;
// The phone library counts a file's bytes in signed 32 bits; a listing's size field holds 32.
constexpr std::uint64_t kMaxHeldSize = 0x7FFFFFFF;
// Bounds only a missing file's size here; a held file is held to kMaxHeldSize in FinishFile, once
// its missing and absent flags are known.
constexpr std::uint64_t kMaxListedSize = 0xFFFFFFFF;
// Matches the 16-bit ManifestFile::attributes field that the value is stored in.
constexpr std::uint64_t kMaxAttributes = 0xFFFF;

// The fields the reader knows, of the manifest and of its files.
enum class Key {
    // Other stands for any unknown field; its value, and anything nested in it, is passed over.
    Other,
    Format,
    Version,
    Created,
    Categories,
    Files,
    Path,
    Bytes,
    Category,
    Size,
    Attributes,
    Sha256,
    Missing,
    Reason,
    Absent
};

// Lookup matches ofFile as well as the name, so "path" at the top level or "format" inside a file
// counts as Other.
struct KeyName {
    Key key;
    const char* name;
    bool ofFile; // a file's field, else the manifest's
};
// One entry per Key except Other, so NameOf finds the name of every key the reader can report.
constexpr std::array<KeyName, 14> kKeys = {{
    {Key::Format, "format", false},
    {Key::Version, "version", false},
    {Key::Created, "created", false},
    {Key::Categories, "categories", false},
    {Key::Files, "files", false},
    {Key::Path, "path", true},
    {Key::Bytes, "bytes", true},
    {Key::Category, "category", true},
    {Key::Size, "size", true},
    {Key::Attributes, "attributes", true},
    {Key::Sha256, "sha256", true},
    {Key::Missing, "missing", true},
    {Key::Reason, "reason", true},
    {Key::Absent, "absent", true},
}};

// A linear search over the fourteen names, run once per key event in the manifest or a file.
Key KeyOf(std::string_view name, bool ofFile) {
    for (const KeyName& known : kKeys) {
        if (known.ofFile == ofFile && name == known.name)
            return known.key;
    }
    return Key::Other;
}

// Used only to name a field in messages; Other, which reaches no message, would give the empty
// name.
const char* NameOf(Key key) {
    for (const KeyName& known : kKeys) {
        if (known.key == key)
            return known.name;
    }
    return "";
}

// Key values run from 0 to 14, so every bit fits in an unsigned; Other's bit is never set, because
// key() returns before marking it.
unsigned Bit(Key key) {
    return 1u << static_cast<unsigned>(key);
}

// Where a value stands: the manifest's own object, its list of categories, its list of files,
// one file, or inside a value the reader passes over.
enum class Place { Document, Top, Categories, Files, File, Skipped };

// One value that is no object or array.
struct Scalar {
    // Whole is a number written with no minus, fraction or exponent that fits 64 bits; OtherNumber
    // is every other number.
    enum Kind { Null, Boolean, Whole, OtherNumber, Text } kind = Null;
    bool boolean = false;
    std::uint64_t whole = 0;
    // Also filled for Whole, so a message can quote any number as it stood.
    std::string token;           // the number as written, when OtherNumber
    // Points at the parser's own string, which the reader moves from, so it is used only within
    // the event that delivered it.
    std::string* text = nullptr; // when Text
};

// nlohmann's text without its "[json.exception...] " head and the bytes it last read (which
// need not be UTF-8).
std::string LibraryProblem(const std::string& what) {
    std::string text = what;
    if (const std::size_t head = text.find("] ");
        !text.empty() && text.front() == '[' && head != std::string::npos)
        text.erase(0, head + 2);
    if (const std::size_t tail = text.find("; last read: "); tail != std::string::npos)
        text.erase(tail);
    return text;
}

// The UTF-8 text of characters U+0000 to U+00FF turned back into the bytes they stand for.
std::optional<std::string> Bytes(const std::string& text) {
    // Only leads C2 and C3 encode U+0080 to U+00FF. For C3 A9: ((0xC3 & 3) << 6) | (0xA9 & 0x3F) =
    // 0xC0 | 0x29 = 0xE9. Any other lead, or a lead at the very end, gives nothing.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += char(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
            out += char(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool IsSha256(const std::string& text) {
    // Uppercase hex digits, or any length other than 64, are refused.
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The manifest read as nlohmann's parser hands over its parts, one event at a time: no tree
// is built, only the manifest itself. Each event answers false to stop the reading, with the
// problem set.
class ManifestReader {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    // Each scalar event wraps its value in a Scalar and passes it to Value, which dispatches on
    // the current place.
    bool null() { return Value(Scalar{}); }
    bool boolean(bool value) { return Value(Scalar{Scalar::Boolean, value, 0, {}, nullptr}); }
    // Only a number written with a minus comes as a signed one ("-0" among them).
    bool number_integer(number_integer_t value) {
        // A plain 0 arrives through number_unsigned, so a zero here can only be "-0"; to_string
        // would lose its sign.
        return Value(Scalar{Scalar::OtherNumber, false, 0,
                            value == 0 ? "-0" : std::to_string(value), nullptr});
    }
    bool number_unsigned(number_unsigned_t value) {
        return Value(Scalar{Scalar::Whole, false, value, std::to_string(value), nullptr});
    }
    bool number_float(number_float_t, const string_t& written) {
        // The float's value is dropped; only its written form is kept, for messages, because no
        // known field takes a fraction.
        return Value(Scalar{Scalar::OtherNumber, false, 0, written, nullptr});
    }
    // Takes the parser's string by address, so a text that is kept is moved rather than copied.
    bool string(string_t& value) { return Value(Scalar{Scalar::Text, false, 0, {}, &value}); }
    bool binary(binary_t&) {
        return Fail(Translated("Messages", "the manifest is no JSON: it holds binary data"));
    }
    // The size hints are ignored; a container is tracked only by its place.
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& name);
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& error);

    // After the parser's last event: the manifest, or nothing with the problem.
    std::optional<BackupManifest> Result(bool parsed, std::string& problem);

private:
    // Only the first problem is kept, so the one that stopped the reading is the one reported.
    bool Fail(std::string text) {
        if (problem.empty())
            problem = std::move(text);
        return false;
    }
    // places[depth] is the place of the innermost open container; places[0] is always Document.
    Place Here() const { return places[depth]; }
    // The file being read, for a problem: its path when it came already, else its place.
    std::string Who() const {
        // Files are added only when they close, so files.size() + 1 is the position of the file
        // being read; a file whose "size" comes before its "path" is named by that position.
        return !file.path.empty() ? file.path
                                  : FormatText(Translated("Messages", "file %zu of the list"),
                                               manifest.files.size() + 1);
    }
    // `wanted` is what the value should be, in the user's language ("a number").
    bool WrongType(const char* wanted) {
        // Outside a file there is no file to name, so the second message form is used.
        if (Here() == Place::File)
            return Fail(FormatText(Translated("Messages", "the manifest's \"%s\" of %s is not %s"),
                                   NameOf(current), Who().c_str(), wanted));
        return Fail(FormatText(Translated("Messages", "the manifest's \"%s\" is not %s"),
                               NameOf(current), wanted));
    }
    bool Value(const Scalar& value);
    bool TopValue(const Scalar& value);
    bool FileValue(const Scalar& value);
    bool Number(const Scalar& value);
    bool Open(bool object);
    bool Close();
    bool FinishFile();

    BackupManifest manifest;
    std::string problem;
    // Open raises depth by one and Close lowers it, so it counts the open containers.
    int depth = 0;
    // Has kMaxDepth + 1 slots, because index 0 holds Document and Open refuses before depth would
    // pass kMaxDepth.
    std::array<Place, kMaxDepth + 1> places{Place::Document};
    // Set only by keys in Top or File; keys in lists or skipped values leave it alone.
    Key current = Key::Other; // the field whose value comes next, in the manifest or a file
    unsigned topSeen = 0;     // bits of the manifest's fields seen
    ManifestFile file;        // the file being read
    unsigned fileSeen = 0;    // bits of its fields seen
    bool bytes = false;       // its path stands for bytes
};

// Ignores keys under the categories, the files list or skipped values; only the manifest's object
// and a file's object have fields.
bool ManifestReader::key(string_t& name) {
    const Place here = Here();
    if (here != Place::Top && here != Place::File)
        return true;
    current = KeyOf(name, here == Place::File);
    if (current == Key::Other)
        return true;
    // A second "size" in one file fails, while another file may have its own, because fileSeen is
    // reset for each file.
    unsigned& seen = here == Place::File ? fileSeen : topSeen;
    if (seen & Bit(current))
        return Fail(
            here == Place::File
                ? FormatText(Translated("Messages", "the manifest gives %s its \"%s\" twice"),
                             Who().c_str(), name.c_str())
                : FormatText(Translated("Messages", "the manifest gives its \"%s\" twice"),
                             name.c_str()));
    seen |= Bit(current);
    return true;
}

bool ManifestReader::Value(const Scalar& value) {
    switch (Here()) {
    // A document that is a bare scalar, such as 42 or "x", is no manifest.
    case Place::Document:
        return Fail(Translated("Messages", "the manifest is not a Zanfor backup's"));
    case Place::Top:
        return TopValue(value);
    case Place::Categories:
        if (value.kind != Scalar::Text)
            return Fail(Translated("Messages", "the manifest's categories are not all names"));
        // Checked before the push, so at most kMaxCategories names are kept.
        if (manifest.categories.size() == kMaxCategories)
            return Fail(
                FormatText(Translated("Messages", "the manifest lists more than %zu categories"),
                           kMaxCategories));
        manifest.categories.push_back(std::move(*value.text));
        return true;
    // A scalar directly in the files list, as in "files": [3], fails.
    case Place::Files:
        return Fail(FormatText(Translated("Messages", "a file of the manifest is no object (%s)"),
                               Who().c_str()));
    case Place::File:
        return FileValue(value);
    // Values under unknown fields, at any depth, are accepted and dropped.
    case Place::Skipped:
        break;
    }
    return true;
}

// A known field with a container value also reaches here, through Open with a Null scalar, so it
// fails the same way a wrong scalar would.
bool ManifestReader::TopValue(const Scalar& value) {
    switch (current) {
    case Key::Format:
        if (value.kind != Scalar::Text || *value.text != "zanfor-backup")
            return Fail(Translated("Messages", "the manifest is not a Zanfor backup's"));
        return true;
    case Key::Version:
        // A version that is not a number means the text is not this program's manifest; a number
        // other than kManifestVersion, such as 2, 1.0 or -1, is quoted as written.
        if (value.kind != Scalar::Whole && value.kind != Scalar::OtherNumber)
            return Fail(Translated("Messages", "the manifest is not a Zanfor backup's"));
        if (value.kind != Scalar::Whole || value.whole != std::uint64_t(kManifestVersion))
            return Fail(FormatText(Translated("Messages", "the manifest is of format version %s, "
                                                          "which this program does not know"),
                                   value.token.c_str()));
        return true;
    case Key::Created:
        if (value.kind != Scalar::Text)
            return WrongType(Translated("Messages", "a text"));
        manifest.created = std::move(*value.text);
        return true;
    // Reached only with a scalar or the wrong kind of container; the right kind of list is opened
    // in Open instead.
    case Key::Categories:
        return Fail(Translated("Messages", "the manifest's categories are no list"));
    case Key::Files:
        return Fail(Translated("Messages", "the manifest lists no files"));
    // Unknown top-level fields, and any further "created" already marked seen, pass here.
    default:
        return true;
    }
}

bool ManifestReader::FileValue(const Scalar& value) {
    switch (current) {
    case Key::Path:
    case Key::Category:
    case Key::Sha256:
    case Key::Reason:
        // A text field picks its target through the nested conditional; no text is kept unless its
        // type is right.
        if (value.kind != Scalar::Text)
            return WrongType(Translated("Messages", "a text"));
        (current == Key::Path       ? file.path
         : current == Key::Category ? file.category
         : current == Key::Sha256   ? file.sha256
                                    : file.reason) = std::move(*value.text);
        return true;
    // "bytes" goes to the reader's own flag, not the file, because the path may come before or
    // after it; FinishFile converts the path at the end.
    case Key::Bytes:
    case Key::Missing:
    case Key::Absent:
        if (value.kind != Scalar::Boolean)
            return WrongType(Translated("Messages", "true or false"));
        (current == Key::Bytes     ? bytes
         : current == Key::Missing ? file.missing
                                   : file.absent) = value.boolean;
        return true;
    case Key::Size:
    case Key::Attributes:
        return Number(value);
    default:
        return true;
    }
}

// A file's size or attribute word. The size's bound waits for the end of the file, which says
// whether it is missing.
bool ManifestReader::Number(const Scalar& value) {
    // 3000000000 passes as a size here, since it fits 32 bits, and is refused later in FinishFile
    // unless the file is missing; an attribute of 65536, 1.5 or -1 is refused at once.
    if (value.kind != Scalar::Whole && value.kind != Scalar::OtherNumber)
        return WrongType(Translated("Messages", "a number"));
    if (current == Key::Size) {
        if (value.kind != Scalar::Whole || value.whole > kMaxListedSize)
            return Fail(
                FormatText(Translated("Messages", "the manifest gives %s the size %s, which "
                                                  "is no whole number of bytes under 2 GiB"),
                           Who().c_str(), value.token.c_str()));
        file.size = value.whole;
        return true;
    }
    if (value.kind != Scalar::Whole || value.whole > kMaxAttributes)
        return Fail(FormatText(Translated("Messages", "the manifest gives %s the attributes %s, "
                                                      "which are no whole number from 0 to 65535"),
                               Who().c_str(), value.token.c_str()));
    // The check just above keeps the value within 16 bits before it is narrowed.
    file.attributes = std::uint16_t(value.whole);
    return true;
}

bool ManifestReader::Open(bool object) {
    // Checked before the new place is chosen, so no container can push past the end of places.
    if (depth == kMaxDepth)
        return Fail(FormatText(Translated("Messages", "the manifest nests deeper than %d levels"),
                               kMaxDepth));
    // Stays Skipped for containers under unknown fields or inside skipped values; their contents
    // are passed over.
    Place next = Place::Skipped;
    switch (Here()) {
    case Place::Document:
        // A top-level array is refused.
        if (!object)
            return Fail(Translated("Messages", "the manifest is not a Zanfor backup's"));
        next = Place::Top;
        break;
    case Place::Top:
        // For example, "files": {} reaches TopValue with Null and gives "lists no files", and
        // "created": [] gives the wrong-type message.
        if (current == Key::Files && !object)
            next = Place::Files;
        else if (current == Key::Categories && !object)
            next = Place::Categories;
        else if (current != Key::Other)
            return TopValue(Scalar{Scalar::Null, false, 0, {}, nullptr});
        break;
    // A nested list or object among the categories is refused.
    case Place::Categories:
        return Fail(Translated("Messages", "the manifest's categories are not all names"));
    case Place::Files:
        if (!object)
            return Fail(FormatText(
                Translated("Messages", "a file of the manifest is no object (%s)"), Who().c_str()));
        next = Place::File;
        // Everything about a file is reset when its object opens, so nothing carries over from the
        // file before it.
        file = {};
        fileSeen = 0;
        bytes = false;
        break;
    case Place::File:
        // A known field with a container value fails as the wrong type through FileValue; an
        // unknown field's container is skipped.
        if (current != Key::Other)
            return FileValue(Scalar{Scalar::Null, false, 0, {}, nullptr});
        break;
    case Place::Skipped:
        break;
    }
    places[++depth] = next;
    return true;
}

// Closing a file object triggers FinishFile; closing a list or a skipped value only pops its
// place.
bool ManifestReader::Close() {
    const Place closed = Here();
    --depth;
    return closed == Place::File ? FinishFile() : true;
}

bool ManifestReader::FinishFile() {
    // The path, size and attributes must be present in every entry; the other fields depend on its
    // kind.
    if ((fileSeen & (Bit(Key::Path) | Bit(Key::Size) | Bit(Key::Attributes))) !=
        (Bit(Key::Path) | Bit(Key::Size) | Bit(Key::Attributes)))
        return Fail(
            FormatText(Translated("Messages",
                                  "a file of the manifest lacks its path, size or attributes (%s)"),
                       Who().c_str()));
    // A held file of 0x80000000 bytes fails here, while a missing one of 0xFFFFFFFF passes.
    if (file.Held() && file.size > kMaxHeldSize)
        return Fail(FormatText(Translated("Messages", "the manifest gives %s the size %s, which "
                                                      "is no whole number of bytes under 2 GiB"),
                               Who().c_str(), std::to_string(file.size).c_str()));
    if (file.absent && file.missing)
        return Fail(FormatText(
            Translated("Messages", "the manifest lists %s both as absent and as missing"),
            Who().c_str()));
    // Fields that do not apply are cleared, so a parsed entry keeps a reason only when missing and
    // a SHA-256 only when held, as ManifestJson would write it.
    if (!file.missing)
        file.reason.clear();
    if (!file.Held()) {
        file.sha256.clear();
    } else {
        if (!(fileSeen & Bit(Key::Sha256)))
            return Fail(FormatText(Translated("Messages", "the manifest gives %s no SHA-256"),
                                   Who().c_str()));
        if (!IsSha256(file.sha256))
            return Fail(FormatText(Translated("Messages", "the manifest gives %s a SHA-256 that is "
                                                          "not 64 lowercase hexadecimal digits"),
                                   Who().c_str()));
    }
    // Runs last, so every message above quotes the path as it was written in the manifest.
    if (bytes) {
        std::optional<std::string> raw = Bytes(file.path);
        if (!raw)
            return Fail(
                FormatText(Translated("Messages", "the manifest's path %s is no byte string"),
                           file.path.c_str()));
        file.path = std::move(*raw);
    }
    // Files are appended in the order their objects close, which is their order in the text.
    manifest.files.push_back(std::move(file));
    file = {};
    fileSeen = 0;
    return true;
}

bool ManifestReader::parse_error(std::size_t, const std::string& token,
                                 const nlohmann::detail::exception& error) {
    // A number beyond what a double holds ("1e999") stops the parser itself; it is named as
    // any other number out of its range.
    if (error.id == 406) {
        // Wraps the oversized number as an OtherNumber, so it gets the same range message as any
        // other out-of-range value.
        const Scalar number{Scalar::OtherNumber, false, 0, token, nullptr};
        if (Here() == Place::Top && current == Key::Version)
            return TopValue(number);
        if (Here() == Place::File && (current == Key::Size || current == Key::Attributes))
            return Number(number);
    }
    return Fail(FormatText(Translated("Messages", "the manifest is no JSON: %s"),
                           LibraryProblem(error.what()).c_str()));
}

// A complete parse still needs "format", "version" and "files"; the categories may be absent.
std::optional<BackupManifest> ManifestReader::Result(bool parsed, std::string& problemOut) {
    if (parsed && problem.empty()) {
        if (!(topSeen & Bit(Key::Format)) || !(topSeen & Bit(Key::Version)))
            Fail(Translated("Messages", "the manifest is not a Zanfor backup's"));
        else if (!(topSeen & Bit(Key::Files)))
            Fail(Translated("Messages", "the manifest lists no files"));
    }
    if (!parsed && problem.empty())
        // Every stop sets its problem; this is a safeguard.
        Fail(Translated("Messages", "the manifest is no JSON"));
    if (!problem.empty()) {
        problemOut = std::move(problem);
        return std::nullopt;
    }
    // The manifest is returned only when no problem was set, whether by an event or by the checks
    // above.
    return std::move(manifest);
}

} // namespace

// An empty manifest gives {, "format": "zanfor-backup", "version": 1, "created": "", "categories":
// [], "files": [ and ] }, each on its own line. The version is written from manifest.version, but
// the reader takes back only kManifestVersion.
std::string ManifestJson(const BackupManifest& manifest) {
    std::string out = "{\n  \"format\": \"zanfor-backup\",\n  \"version\": ";
    out += std::to_string(manifest.version);
    out += ",\n  \"created\": ";
    AppendText(out, manifest.created);
    out += ",\n  \"categories\": [";
    for (std::size_t i = 0; i < manifest.categories.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendText(out, manifest.categories[i]);
    }
    out += "],\n  \"files\": [\n";
    for (std::size_t i = 0; i < manifest.files.size(); ++i) {
        AppendFile(out, manifest.files[i]);
        // Commas go only between entries, so the last entry ends with a plain newline.
        out += i + 1 < manifest.files.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::optional<BackupManifest> ParseManifest(std::string_view text, std::string& problem) {
    ManifestReader reader;
    const char* begin = text.data();
    // The reader gets only begin to begin + size, so the text needs no terminator and may be a
    // view into a larger buffer.
    const bool parsed = nlohmann::json::sax_parse(begin, begin + text.size(), &reader);
    return reader.Result(parsed, problem);
}

std::string MemberName(const std::string& phonePath) {
    // "/a/b.png" gives "a/b.png"; an empty path, or one without a leading "/", is returned
    // unchanged.
    return phonePath.empty() || phonePath.front() != '/' ? phonePath : phonePath.substr(1);
}
