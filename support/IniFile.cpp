/*
 * Keeps a settings file as a list of its raw lines and answers reads and writes against it. Every
 * lookup parses the lines again from the top with ParseLine, which tracks the current section in
 * shared state and normalizes names and values. SetSought and Matches then compare the lowered
 * result with the section and key being looked for. A write rewrites each matching key line, or
 * else inserts a new line under its header or after a new header at the end, and marks the object
 * unsaved; IniClose writes the lines back and releases the owned file. The Ini functions wrap all
 * this, accept a null object and open the file with a read-only fallback.
 */
#include "support/IniFile.h"

#include "support/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr size_t kMaxText = INI_TEXT_SIZE - 1; // 512
constexpr size_t kMaxSectionName = 511;

bool IsBlank(char c) {
    // The cast to unsigned makes each control byte and the space blank, while bytes of 0x80 and
    // above are not.
    return static_cast<unsigned char>(c) <= 0x20;
}

// Copies up to limit characters of source (stopping at its end) into target, which holds
// at least limit + 1 bytes.
void CopyCut(char* target, const char* source, size_t limit) {
    size_t i = 0;
    if (source)
        for (; i < limit && source[i]; ++i)
            target[i] = source[i];
    target[i] = 0;
}

// Appends source to target (of size bytes), cutting at the buffer's end.
void Append(char* target, size_t size, const char* source) {
    size_t length = std::strlen(target);
    // The test length + 1 < size always leaves room for the terminating zero; whatever does not
    // fit is dropped without notice.
    for (; source && *source && length + 1 < size; ++source)
        target[length++] = *source;
    target[length] = 0;
}

void AppendChar(char* target, size_t size, char c) {
    const char text[2] = {c, 0};
    Append(target, size, text);
}

// Appends the value, between double quotes when quote is set.
void AppendValue(char* target, size_t size, const char* value, int quote) {
    if (quote)
        AppendChar(target, size, '"');
    Append(target, size, value);
    if (quote)
        AppendChar(target, size, '"');
}

void TrimLeft(char* text) {
    size_t start = 0;
    while (text[start] && IsBlank(text[start]))
        ++start;
    if (start)
        std::memmove(text, text + start, std::strlen(text + start) + 1);
}

void TrimRight(char* text) {
    // Everything from the first ";" on counts as a comment and goes, a ";" inside quotes included,
    // before the trailing blanks are trimmed.
    if (char* comment = std::strchr(text, ';'))
        *comment = 0;
    size_t length = std::strlen(text);
    while (length > 0 && IsBlank(text[length - 1]))
        text[--length] = 0;
}

// Each run of blanks keeps its first n bytes; a negative n does nothing.
void CollapseBlanks(char* text, int n) {
    if (n < 0)
        return;
    size_t out = 0;
    int run = 0;
    // With n = 0, as Normalize uses it, every blank goes and "a b" becomes "ab"; with n = 1, each
    // run shrinks to a single byte.
    for (size_t in = 0; text[in]; ++in) {
        if (IsBlank(text[in])) {
            if (++run > n)
                continue;
        } else {
            run = 0;
        }
        text[out++] = text[in];
    }
    text[out] = 0;
}

void CollapseEquals(char* text) {
    size_t out = 0;
    for (size_t in = 0; text[in]; ++in) {
        // A run of "=" shrinks to one: "a==b" becomes "a=b", and so does "a = = b" once Normalize
        // has removed its blanks.
        if (text[in] == '=' && out > 0 && text[out - 1] == '=')
            continue;
        text[out++] = text[in];
    }
    text[out] = 0;
}

void Normalize(char* text) {
    // Trimming comes first, so the comment is gone before the blanks collapse: "Key = Val ; c"
    // ends as "Key=Val".
    TrimLeft(text);
    TrimRight(text);
    CollapseBlanks(text, 0);
    CollapseEquals(text);
}

// Keeps what follows the opening character up to `close` (to the end without one), cut at
// `limit` characters.
void KeepEnclosed(char* text, char close, size_t limit) {
    const char* start = text + 1;
    const char* end = std::strchr(start, close);
    size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
    if (length > limit)
        length = limit;
    // The kept text starts one byte later than text, so the copy overlaps and needs memmove.
    std::memmove(text, start, length);
    text[length] = 0;
}

void Unquote(char* text, int flag) {
    if (text[0] != '"')
        return;
    KeepEnclosed(text, '"', kMaxText);
    if (flag == 0) {
        TrimLeft(text);
        TrimRight(text);
    }
}

void SectionName(char* text) {
    if (text[0] != '[')
        return;
    KeepEnclosed(text, ']', kMaxSectionName);
    TrimLeft(text);
    TrimRight(text);
}

int Magnitude(int mode) {
    // INT_MIN has no positive counterpart in int, so it gives INT_MAX instead of being negated.
    return mode == INT_MIN ? INT_MAX : (mode < 0 ? -mode : mode);
}

int ValidRadix(int radix) {
    return radix >= 2 && radix <= 36 ? radix : 10;
}

// The value as text in the radix with lower-case digits; outside radix 10 the value's 32 bits
// are written as an unsigned number, as the C library's integer-to-text does.
void IntegerText(int32_t value, int radix, char* out, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char reversed[40];
    size_t length = 0;
    // Only radix 10 writes a sign; in radix 16, for example, -1 is written as the 32 bits
    // 0xFFFFFFFF, "ffffffff".
    const bool negative = radix == 10 && value < 0;
    uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // The do-while writes "0" for a value of zero.
    do {
        reversed[length++] = kDigits[magnitude % static_cast<uint32_t>(radix)];
        magnitude /= static_cast<uint32_t>(radix);
    } while (magnitude);
    if (negative)
        reversed[length++] = '-';
    size_t i = 0;
    for (; i < length && i + 1 < size; ++i)
        out[i] = reversed[length - 1 - i];
    out[i] = 0;
}

// The C library's text-to-long in the radix, clamped to 32 bits. Outside radix 10 a number of
// up to 32 bits stands for those bits, so what IntegerText wrote reads back the same.
int32_t TextInteger(const char* text, int radix) {
    errno = 0;
    const long long value = std::strtoll(text, nullptr, radix);
    if (errno == ERANGE)
        return value < 0 ? INT32_MIN : INT32_MAX;
    // Example: "ffffffff" in radix 16 reads as 4294967295, which is above INT32_MAX but not above
    // UINT32_MAX, so it gives -1, the value IntegerText wrote it from.
    if (radix != 10 && value > INT32_MAX && value <= static_cast<long long>(UINT32_MAX))
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int BoolWord(const char* text) {
    // The words are compared exactly, so callers lower the text first; the result is 1, 0, or 2
    // for any other text.
    static constexpr const char* kTrue[] = {"on", "enable", "true", "+", "yes", "1"};
    static constexpr const char* kFalse[] = {"off", "disable", "false", "-", "no", "0"};
    for (const char* word : kTrue)
        if (std::strcmp(text, word) == 0)
            return 1;
    for (const char* word : kFalse)
        if (std::strcmp(text, word) == 0)
            return 0;
    return 2;
}

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

} // namespace

INIFILE::~INIFILE() {
    ReleaseFile();
}

void INIFILE::TakeFile(std::unique_ptr<VFILE> owned) {
    ownedFile = std::move(owned);
    file = ownedFile.get();
    // ReleaseFile closes the file only when ownsFile is set, so a file that LoadLines merely
    // borrows stays open.
    ownsFile = true;
}

void INIFILE::ReleaseFile() {
    if (!ownsFile || !ownedFile)
        return;
    ownedFile->Close();
    ownedFile.reset();
    file = nullptr;
}

int INIFILE::LoadLines(VFILE* loadedFile) {
    // loaded is cleared first, so after a failed load every read falls back to its default and
    // SaveLines does nothing.
    loaded = false;
    currentSection[0] = 0;
    file = loadedFile;
    if (!file)
        return 0;
    file->Seek(0, 0);
    char line[INI_READ_CAPACITY + 1];
    while (ReadLine(file, line, INI_READ_CAPACITY) > 0) {
        MEMSTR* entry = lines.Add();
        if (!entry)
            return 0;
        // SaveLines writes each text as it stands and adds no line end, so a line keeps whatever
        // ReadLine left in it.
        entry->text = line;
    }
    loaded = true;
    const int32_t attributes = file->GetAttributes();
    // An error from GetAttributes leaves readOnly as it was.
    if (!VF_IsError(attributes) && (attributes & VF_ATTR_READONLY))
        readOnly = true;
    return 1;
}

void INIFILE::SaveLines() {
    if (!loaded || !file)
        return;
    // Truncating first keeps a shorter result from leaving old bytes at the file's end.
    file->Truncate(0);
    file->Seek(0, 0);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::string& text = lines.Item(i)->text;
        file->Write(text.data(), static_cast<int32_t>(text.size()));
    }
    saved = true;
}

void INIFILE::ParseLine(const char* line, ParsedLine& out, int mode) {
    // Zeroing out gives a line without "=" an empty key and value, while it still reports the
    // current section.
    std::memset(&out, 0, sizeof out);
    CopyCut(work, line, INI_PARSE_SIZE - 1);
    CopyCut(out.section, currentSection, kMaxText);
    Normalize(work);

    // A header sets currentSection for the lines after it, which is why every search from the top
    // clears currentSection first.
    if (work[0] == '[') {
        SectionName(work);
        CopyCut(currentSection, work, kMaxText);
        CopyCut(out.section, work, kMaxText);
        return;
    }
    if (work[0] == '"')
        Unquote(work, 0);
    char* equals = std::strchr(work, '=');
    if (!equals)
        return;
    *equals = 0;
    CopyCut(out.key, work, kMaxText);
    CopyCut(out.value, equals + 1, kMaxText);

    // In mode 0 the value has lost its blanks in Normalize and is lowered here: "Name = Big Box ;
    // x" gives the key "Name" and the value "bigbox".
    TrimLeft(out.value);
    TrimRight(out.key);
    Unquote(out.key, 0);
    AsciiLowerInPlace(out.value);
    Unquote(out.value, 0);
    if (mode == 0)
        return;

    // For a nonzero mode the value is taken again from the raw line after its first "=", so its
    // blanks survive. The magnitude of mode is both the Unquote flag and the number of blanks kept
    // per run, and only a positive mode lowers: with mode -1, "Name = Big  Box" gives "Big Box".
    const int magnitude = Magnitude(mode);
    const char* rawEquals = std::strchr(OrEmpty(line), '=');
    CopyCut(out.value, rawEquals ? rawEquals + 1 : "", kMaxText);
    TrimLeft(out.value);
    TrimRight(out.value);
    Unquote(out.value, magnitude);
    CollapseBlanks(out.value, magnitude);
    if (mode > 0)
        AsciiLowerInPlace(out.value);
}

void INIFILE::SetSought(const char* section, const char* key) {
    // The sought names go through the same Normalize and lowering as the parsed ones, so a sought
    // " My Sect " ("mysect") matches the header "[My Sect]".
    CopyCut(soughtSection, OrEmpty(section), kMaxText);
    Normalize(soughtSection);
    AsciiLowerInPlace(soughtSection);
    CopyCut(soughtKey, OrEmpty(key), kMaxText);
    Normalize(soughtKey);
    AsciiLowerInPlace(soughtKey);
}

bool INIFILE::Matches(const ParsedLine& line, bool withKey) const {
    char section[INI_TEXT_SIZE];
    CopyCut(section, line.section, kMaxText);
    AsciiLowerInPlace(section);
    if (std::strcmp(section, soughtSection) != 0)
        return false;
    // Without a key, any line of the section matches, so the first line that FindSection finds is
    // the section's header.
    if (!withKey)
        return true;
    char key[INI_TEXT_SIZE];
    CopyCut(key, line.key, kMaxText);
    AsciiLowerInPlace(key);
    return std::strcmp(key, soughtKey) == 0;
}

int32_t INIFILE::FindLine(int32_t start, const char* section, const char* key, bool withKey) {
    SetSought(section, key);
    // A start of 0 or below parses from the top and clears the section state. A later start
    // carries on with the section left by the previous hit, which lets SetValue and ValueRoom go
    // on at at + 1.
    if (start <= 0)
        currentSection[0] = 0;
    for (int32_t i = start < 0 ? 0 : start; i < lines.Count(); ++i) {
        ParseLine(lines.Item(i)->text.c_str(), parsed, 0);
        if (Matches(parsed, withKey))
            return i;
    }
    return -1;
}

int32_t INIFILE::FindSection(int32_t start, const char* section) {
    return FindLine(start, section, "", false);
}

int32_t INIFILE::FindKey(int32_t start, const char* section, const char* key) {
    return FindLine(start, section, key, true);
}

char* INIFILE::GetString(const char* section, const char* key, char* out, size_t outSize,
                         const char* def, int mode) {
    if (!out || outSize == 0)
        return out;
    const char* result = OrEmpty(def);
    if (loaded) {
        SetSought(section, key);
        currentSection[0] = 0;
        for (int32_t i = 0; i < lines.Count(); ++i) {
            ParseLine(lines.Item(i)->text.c_str(), parsed, mode);
            // The first matching key with a non-empty value wins; a key whose value is empty is
            // passed over, so a later duplicate can answer, and with none the answer is def.
            if (Matches(parsed, true) && parsed.value[0]) {
                result = parsed.value;
                break;
            }
        }
    }
    CopyCut(out, result, outSize - 1);
    return out;
}

int32_t INIFILE::GetInt(const char* section, const char* key, int32_t def, int radix) {
    radix = ValidRadix(radix);
    char text[INI_TEXT_SIZE];
    // The default is written as text in the same radix, so a missing key and a stored key both
    // come out of TextInteger.
    IntegerText(def, radix, defText, sizeof defText);
    GetString(section, key, text, sizeof text, defText, 0);
    return TextInteger(text, radix);
}

int INIFILE::GetBool(const char* section, const char* key, const char* def) {
    char text[INI_TEXT_SIZE];
    CopyCut(defText, OrEmpty(def), kMaxText);
    GetString(section, key, text, sizeof text, defText, 0);
    AsciiLowerInPlace(text);
    const int meaning = BoolWord(text);
    // A stored word that is not recognized falls back to the default's meaning; a default that is
    // no word either gives 2.
    return meaning != 2 ? meaning : BoolWord(defText);
}

// Builds in `built` the key line `old` rewritten with a new value, keeping the text before "=",
// the spaces after it, and the comment in its old column when there is room. False when `old`
// holds no "=".
bool INIFILE::BuildRebuiltLine(const char* old, const char* value, const char* comment, int quote) {
    const char* equals = std::strchr(old, '=');
    if (!equals)
        return false;
    const char* semicolon = std::strchr(old, ';');

    // The text before "=" is kept byte for byte, and so are the spaces right after it.
    std::string text(old, static_cast<size_t>(equals - old));
    text += '=';
    for (const char* after = equals + 1; *after == ' '; ++after)
        text += ' ';
    if (quote)
        text += '"';
    text += OrEmpty(value);
    if (quote)
        text += '"';

    // A new comment replaces the old one; without a new one, the old comment's text is kept, line
    // end included.
    const char* kept = nullptr;
    if (*OrEmpty(comment))
        kept = comment;
    else if (semicolon && semicolon[1])
        kept = semicolon + 1;
    if (kept) {
        long gap = 1;
        if (semicolon) {
            // The comment keeps its old column: a ";" at column 20 after a rebuilt text of 14
            // bytes gets 6 spaces, and a text that already runs past that column gets one.
            gap = static_cast<long>(semicolon - old) - static_cast<long>(text.size());
            if (gap < 0)
                gap = 1;
        }
        text.append(static_cast<size_t>(gap), ' ');
        text += ';';
        text += kept;
    }

    // A line that ends with a line end (CR LF, LF CR, CR or LF; the old one, which a kept comment
    // brings along) keeps it; any other gets "\r\n". A line cut at its limit keeps that end whole.
    size_t endLength = 0;
    if (!text.empty() && IsLineEnd(text.back())) {
        const char last = text.back();
        const bool pair =
            text.size() > 1 && IsLineEnd(text[text.size() - 2]) && text[text.size() - 2] != last;
        endLength = pair ? 2 : 1;
    }
    const std::string end = endLength ? text.substr(text.size() - endLength) : "\r\n";
    text.resize(text.size() - endLength);
    if (text.size() > INI_LINE_SIZE - 1 - end.size())
        text.resize(INI_LINE_SIZE - 1 - end.size());
    text += end;
    CopyCut(built, text.c_str(), INI_LINE_SIZE - 1);
    return true;
}

// Builds in `built` the line that a write inserts for a key that has none yet.
void INIFILE::BuildNewLine(const char* key, const char* value, const char* comment, int quote) {
    built[0] = 0;
    Append(built, sizeof built, key);
    Append(built, sizeof built, " = ");
    AppendValue(built, sizeof built, value, quote);
    if (*OrEmpty(comment)) {
        Append(built, sizeof built, " ;");
        Append(built, sizeof built, comment);
    }
    // The cut at INI_LINE_SIZE - 3 leaves two bytes for the CR LF and one for the zero.
    if (std::strlen(built) > INI_LINE_SIZE - 3)
        built[INI_LINE_SIZE - 3] = 0;
    Append(built, sizeof built, "\r\n");
}

void INIFILE::RebuildLine(MEMSTR* line, const char* value, const char* comment, int quote) {
    // A line without "=" stays as it is, and saved is not changed.
    if (!BuildRebuiltLine(line->text.c_str(), value, comment, quote))
        return;
    line->text = built;
    saved = false;
}

// Finds how many value bytes fit so that every line this write would build reads back whole within
// INI_READ_CAPACITY; when several key lines match, the smallest room over all of them wins.
size_t INIFILE::ValueRoom(const char* section, const char* key, const char* comment, int quote) {
    CopyCut(writeSection, OrEmpty(section), kMaxText);
    CopyCut(writeKey, OrEmpty(key), kMaxText);
    std::string probe;
    // The line built for a value of n bytes (old: the key line rewritten; null: a new line)
    // is read back as one line.
    const auto fits = [&](size_t n, const char* old) {
        probe.assign(n, 'v');
        if (old)
            BuildRebuiltLine(old, probe.c_str(), comment, quote);
        else
            BuildNewLine(writeKey, probe.c_str(), comment, quote);
        return std::strlen(built) <= static_cast<size_t>(INI_READ_CAPACITY);
    };
    // The line grows with the value, so the room is found by halving.
    size_t room = kMaxText;
    const auto narrow = [&](const char* old) {
        // room only ever shrinks. When room itself does not fit, the search keeps low fitting and
        // high not fitting: if 300 is the largest size that fits, it ends at low 300 and high 301.
        if (fits(room, old))
            return;
        size_t low = 0;
        size_t high = room;
        if (!fits(low, old)) {
            room = 0;
            return;
        }
        while (high - low > 1) {
            const size_t middle = low + (high - low) / 2;
            (fits(middle, old) ? low : high) = middle;
        }
        room = low;
    };

    bool found = false;
    if (loaded) {
        currentSection[0] = 0;
        for (int32_t at = FindKey(0, writeSection, writeKey); at >= 0;
             at = FindKey(at + 1, writeSection, writeKey)) {
            const std::string old = lines.Item(at)->text;
            if (std::strchr(old.c_str(), '=')) {
                narrow(old.c_str());
                found = true;
            }
        }
    }
    // A new line is probed only when no matching key line holds "=".
    if (!found)
        narrow(nullptr);
    return room;
}

int INIFILE::SetValue(const char* section, const char* key, const char* value, const char* comment,
                      int quote) {
    CopyCut(writeSection, OrEmpty(section), kMaxText);
    CopyCut(writeKey, OrEmpty(key), kMaxText);
    value = OrEmpty(value);
    comment = OrEmpty(comment);

    // currentSection is cleared before each search from the top.
    currentSection[0] = 0;
    bool rebuilt = false;
    for (int32_t found = FindKey(0, writeSection, writeKey); found >= 0;
         found = FindKey(found + 1, writeSection, writeKey)) {
        // Every matching key line is rewritten, not only the first one.
        RebuildLine(lines.Item(found), value, comment, quote);
        rebuilt = true;
    }
    if (rebuilt)
        return 1;

    BuildNewLine(writeKey, value, comment, quote);

    currentSection[0] = 0;
    // A new key goes right after its section's header; with no such header, a blank line and
    // "[section]" are added at the end, followed by the key.
    const int32_t header = FindSection(0, writeSection);
    if (header >= 0) {
        // A header that ends the file without a line end gets one, so that the new key does
        // not run into it.
        std::string& headerText = lines.Item(header)->text;
        if (headerText.empty() || (headerText.back() != '\n' && headerText.back() != '\r'))
            headerText += "\r\n";
        if (MEMSTR* line = lines.Insert(header + 1))
            line->text = built;
    } else {
        if (MEMSTR* heading = lines.Add())
            heading->text = std::string("\r\n[") + writeSection + "]\r\n";
        if (MEMSTR* line = lines.Add())
            line->text = built;
    }
    saved = false;
    return 1;
}

int INIFILE::SetInt(const char* section, const char* key, int32_t value, int radix,
                    const char* comment) {
    // A write is refused with 0, and nothing changes, when nothing was loaded or the file is read
    // only.
    if (!loaded || readOnly)
        return 0;
    IntegerText(value, ValidRadix(radix), valueText, sizeof valueText);
    return SetValue(section, key, valueText, comment, 0);
}

int INIFILE::SetFormattedV(const char* section, const char* key, const char* format, int quote,
                           const char* comment, va_list args) {
    if (!loaded || readOnly)
        return 0;
    formatted[0] = 0;
    // vsnprintf cuts the result at the size of formatted, and a null format stores an empty value.
    if (format)
        std::vsnprintf(formatted, sizeof formatted, format, args);
    return SetValue(section, key, formatted, comment, quote);
}

int INIFILE::SetFormatted(const char* section, const char* key, const char* format, int quote,
                          const char* comment, ...) {
    va_list args;
    va_start(args, comment);
    const int result = SetFormattedV(section, key, format, quote, comment, args);
    va_end(args);
    return result;
}

int INIFILE::SetBool(const char* section, const char* key, int flag, const char* comment) {
    if (!loaded || readOnly)
        return 0;
    // "Yes" and "No" read back as 1 and 0 through GetBool's lowering and BoolWord.
    return SetValue(section, key, flag ? "Yes" : "No", comment, 0);
}

// ---- the application's operations ----

int IniOpen(INIFILE** slot, const char* name, int flags) {
    // An occupied slot is refused, so an open object is never overwritten.
    if (!slot || *slot || !name)
        return 0;
    auto file = std::make_unique<VF_DOS>();
    bool readOnly = false;
    constexpr int kPermission = 0666;

    // A file without any write permission is read only, also for a privileged user: it is
    // neither emptied nor opened for writing.
    struct stat status {};
    if (stat(name, &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        readOnly = file->Open(name, O_RDONLY | O_CLOEXEC, 0) == 0;
    } else {
        // INI_EMPTY truncates an existing file; failing that, INI_CREATE creates it, and failing
        // that, a plain read-write open is tried. When a create or read-write open fails, a
        // read-only open is tried and readOnly is set if it works.
        if (flags & INI_EMPTY)
            file->Open(name, O_RDWR | O_TRUNC | O_CLOEXEC, 0);
        if (!file->IsOpen() && (flags & INI_CREATE)) {
            if (file->Open(name, O_RDWR | O_CREAT | O_CLOEXEC, kPermission) != 0)
                readOnly = file->Open(name, O_RDONLY | O_CLOEXEC, 0) == 0;
        }
        if (!file->IsOpen()) {
            if (file->Open(name, O_RDWR | O_CLOEXEC, 0) != 0)
                readOnly = file->Open(name, O_RDONLY | O_CLOEXEC, 0) == 0;
        }
    }
    if (!file->IsOpen())
        return 0;

    auto ini = std::make_unique<INIFILE>();
    ini->readOnly = readOnly;
    ini->TakeFile(std::move(file));
    const int result = ini->LoadLines(ini->file);
    *slot = ini.release();
    return result;
}

void IniClose(INIFILE** slot) {
    if (!slot || !*slot)
        return;
    std::unique_ptr<INIFILE> ini(*slot);
    *slot = nullptr;
    if (!ini->saved)
        ini->SaveLines();
    if (ini->loaded) {
        ini->lines.Clear();
        ini->loaded = false;
    }
    ini->ReleaseFile();
}

char* IniGetString(INIFILE* ini, const char* section, const char* key, char* out, size_t outSize,
                   const char* def, int mode) {
    if (ini)
        return ini->GetString(section, key, out, outSize, def, mode);
    if (out && outSize > 0)
        CopyCut(out, OrEmpty(def), outSize - 1);
    return out;
}

int32_t IniGetInt(INIFILE* ini, const char* section, const char* key, int32_t def, int radix) {
    return ini ? ini->GetInt(section, key, def, radix) : def;
}

int IniGetBool(INIFILE* ini, const char* section, const char* key, int def) {
    return ini ? ini->GetBool(section, key, def ? "on" : "off") : def;
}

int IniSetInt(INIFILE* ini, const char* section, const char* key, int32_t value, int radix,
              const char* comment) {
    return ini ? ini->SetInt(section, key, value, radix, comment) : 0;
}

int IniSetFormatted(INIFILE* ini, const char* section, const char* key, const char* format,
                    int quote, const char* comment, ...) {
    if (!ini)
        return 0;
    va_list args;
    va_start(args, comment);
    const int result = ini->SetFormattedV(section, key, format, quote, comment, args);
    va_end(args);
    return result;
}

int IniSetBool(INIFILE* ini, const char* section, const char* key, int flag, const char* comment) {
    return ini ? ini->SetBool(section, key, flag, comment) : 0;
}

std::string IniKeptText(INIFILE* ini, const char* section, const char* key, const char* value,
                        int mode, size_t limit) {
    // A settings object of its own parses the probe lines, so that ini's state is left alone.
    auto parser = std::make_unique<INIFILE>();
    // room becomes the smallest of limit, kMaxText and the line room for this key, taken from ini
    // or, without one, for a new line in the empty parser.
    size_t room = limit < kMaxText ? limit : kMaxText;
    const size_t lineRoom = (ini ? ini : parser.get())->ValueRoom(section, key, "", 0);
    if (lineRoom < room)
        room = lineRoom;

    std::string text = OrEmpty(value);
    // The text ends at its first CR or LF, since a line end inside it would split the written
    // line.
    text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    if (text.size() > room) {
        // Back to the start of the character that the cut would split.
        size_t cut = room;
        // When the byte at the cut is a continuation byte (10xxxxxx), the cut moves back up to
        // three bytes to the lead byte, so a two-byte character that straddles the cut is dropped
        // whole.
        for (int back = 0;
             back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back)
            --cut;
        text.resize(cut);
    }
    // Every round either leaves the text as it is or makes it shorter (lowering aside, which
    // settles in one round).
    INIFILE::ParsedLine parsed;
    // The text is written as "k=" + text and parsed in mode; whenever the parsed value differs, it
    // is tried again. With mode 0, "Big Box" parses as "bigbox", which parses to itself, so
    // "bigbox" is returned.
    for (size_t round = 0; round <= kMaxText + 1; ++round) {
        const std::string line = "k=" + text + "\r\n";
        parser->ParseLine(line.c_str(), parsed, mode);
        if (text == parsed.value)
            break;
        text = parsed.value;
    }
    return text;
}
