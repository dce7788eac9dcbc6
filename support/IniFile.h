#pragma once
// The settings file: sections, keys and values kept as a list of lines. Reads scan the lines;
// a write rewrites the one line concerned (or inserts one), so comments, blank lines, other keys
// and the user's wording survive; the file is rewritten at close when anything changed.
// Sections and keys match ignoring letter case and every blank (bytes 0x00 to 0x20).
//
// Texts are cut at their limits: a section, key or value holds up to 512 characters, a built
// line up to 1,024 (its line end included, which is always kept whole), a formatted value up to
// 2,047. Lines are read in pieces of 512 bytes, so a longer line comes back as several lines;
// IniKeptText gives the text value that a write keeps whole.
// A save leaves the file holding exactly the lines written.

#include "support/VFile.h"
#include "support/ZK_List3.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One line of the settings file, its line terminator included.
struct MEMSTR {
    std::string text;
};

inline constexpr size_t INI_TEXT_SIZE = 513;       // section, key, value: 512 characters
inline constexpr size_t INI_LINE_SIZE = 1025;      // a built line: 1,024 characters
inline constexpr size_t INI_FORMATTED_SIZE = 2048; // a formatted value: 2,047 characters
inline constexpr size_t INI_PARSE_SIZE = 1026;     // the line being parsed
inline constexpr int32_t INI_READ_CAPACITY = 512;  // lines are read in pieces of 512 bytes

// IniOpen flags.
inline constexpr int INI_EMPTY = 1;  // empty an existing file first
inline constexpr int INI_CREATE = 2; // create the file when it is missing

class INIFILE {
public:
    struct ParsedLine {
        char section[INI_TEXT_SIZE];
        char key[INI_TEXT_SIZE];
        char value[INI_TEXT_SIZE];
    };

    INIFILE() = default;
    ~INIFILE();
    INIFILE(const INIFILE&) = delete;
    INIFILE& operator=(const INIFILE&) = delete;

    // Reads every line of file (borrowed). 1, or 0 when memory ran out.
    int LoadLines(VFILE* file);
    // The settings object owns the file from now on (ownsFile) and closes it at IniClose.
    void TakeFile(std::unique_ptr<VFILE> owned);
    // Closes and destroys an owned file.
    void ReleaseFile();
    // Writes every line back; the file then holds exactly them.
    void SaveLines();

    // mode 0: the value loses every blank and is lowered. Otherwise blanks inside the value are
    // kept, each run shortened to |mode| bytes; a positive mode lowers the letters.
    void ParseLine(const char* line, ParsedLine& parsed, int mode);
    int32_t FindSection(int32_t start, const char* section);
    int32_t FindKey(int32_t start, const char* section, const char* key);

    // The key's value (cut to outSize - 1 characters) or the default into out; returns out.
    char* GetString(const char* section, const char* key, char* out, size_t outSize,
                    const char* def, int mode);
    // radix 2 to 36 (any other is taken as 10).
    int32_t GetInt(const char* section, const char* key, int32_t def, int radix);
    // 1 true, 0 false, 2 when neither the value nor the default text is a boolean word.
    int GetBool(const char* section, const char* key, const char* defText);

    int SetValue(const char* section, const char* key, const char* value, const char* comment,
                 int quote);
    // 1, or 0 without any change while not loaded or read only.
    int SetInt(const char* section, const char* key, int32_t value, int radix, const char* comment);
    int SetFormatted(const char* section, const char* key, const char* format, int quote,
                     const char* comment, ...) __attribute__((format(printf, 4, 7)));
    int SetFormattedV(const char* section, const char* key, const char* format, int quote,
                      const char* comment, va_list args);
    int SetBool(const char* section, const char* key, int flag, const char* comment);

    // The longest value, in bytes (512 at most), that a write of the key with comment and quote
    // can take while every line the write builds (each line of the key, or the new line when
    // there is none) is still read back as one line of INI_READ_CAPACITY bytes, its end
    // included. A longer value would come back cut, its rest a line of its own.
    size_t ValueRoom(const char* section, const char* key, const char* comment, int quote);

    ZK_List3<MEMSTR> lines;
    bool ownsFile = false;
    bool saved = true;
    bool readOnly = false;
    bool loaded = false;
    VFILE* file = nullptr;

private:
    void SetSought(const char* section, const char* key);
    bool Matches(const ParsedLine& parsed, bool withKey) const;
    // FindSection (withKey false, key "") and FindKey: the first matching line from `start`.
    int32_t FindLine(int32_t start, const char* section, const char* key, bool withKey);
    bool BuildRebuiltLine(const char* old, const char* value, const char* comment, int quote);
    void BuildNewLine(const char* key, const char* value, const char* comment, int quote);
    void RebuildLine(MEMSTR* line, const char* value, const char* comment, int quote);

    char formatted[INI_FORMATTED_SIZE] = {};
    char built[INI_LINE_SIZE] = {};
    char valueText[INI_TEXT_SIZE] = {};
    char writeSection[INI_TEXT_SIZE] = {};
    char writeKey[INI_TEXT_SIZE] = {};
    char soughtSection[INI_TEXT_SIZE] = {};
    char soughtKey[INI_TEXT_SIZE] = {};
    char currentSection[INI_TEXT_SIZE] = {};
    char work[INI_PARSE_SIZE] = {};
    char defText[INI_TEXT_SIZE] = {};
    ParsedLine parsed = {};
    std::unique_ptr<VFILE> ownedFile;
};

// The application's operations. A handle may be null: reads then give their default and writes
// return 0.

// Opens the file (flags INI_EMPTY, INI_CREATE) and loads it. 1 when opened and loaded, else 0.
// *slot must be null; it receives a settings object whenever the file could be opened. A file
// that can only be read, or that has no write permission bit, is read only.
int IniOpen(INIFILE** slot, const char* name, int flags);

// Saves when anything changed, closes the file and destroys the object; *slot becomes null.
void IniClose(INIFILE** slot);

// The value (cut to outSize - 1 characters) or the default into out; returns out.
char* IniGetString(INIFILE* ini, const char* section, const char* key, char* out, size_t outSize,
                   const char* def, int mode);
int32_t IniGetInt(INIFILE* ini, const char* section, const char* key, int32_t def, int radix);
// 1, 0 or 2; the default flag itself with a null handle.
int IniGetBool(INIFILE* ini, const char* section, const char* key, int def);
int IniSetInt(INIFILE* ini, const char* section, const char* key, int32_t value, int radix,
              const char* comment);
int IniSetFormatted(INIFILE* ini, const char* section, const char* key, const char* format,
                    int quote, const char* comment, ...) __attribute__((format(printf, 4, 7)));
int IniSetBool(INIFILE* ini, const char* section, const char* key, int flag, const char* comment);

// The longest value, in bytes, that the line a write inserts for a key of keyLength bytes
// ("key = value" and CR LF, unquoted, without a comment) keeps whole: the line is read back in
// one piece of INI_READ_CAPACITY bytes.
constexpr size_t IniNewLineRoom(size_t keyLength) {
    constexpr size_t kFixed = 5; // " = " and "\r\n"
    const auto capacity = static_cast<size_t>(INI_READ_CAPACITY);
    return keyLength + kFixed < capacity ? capacity - keyLength - kFixed : 0;
}

// What a text value keeps through the settings file: the text that a write of `value` to the
// key (unquoted, with an empty comment, as IniSetFormatted(..., "%s", 0, "", text) writes it)
// should be given so that reading the key with `mode` gives back exactly that text. It is value
// cut at its first CR or LF, then to `limit` bytes and to the key's ValueRoom (with a null
// handle, the room of a new line), never inside a UTF-8 character; then reduced as a read
// reduces it (from ";" on is a comment, blanks at either end go, runs of blanks shrink, an
// opening double quote takes the text up to the next one, mode 0 and positive modes lower the
// letters) until it reads back as itself. An empty text reads back as the key's default.
std::string IniKeptText(INIFILE* ini, const char* section, const char* key, const char* value,
                        int mode, size_t limit);
