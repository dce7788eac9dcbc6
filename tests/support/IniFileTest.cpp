/*
 * Tests the settings-file reader and writer through its C-style calls (IniOpen, IniGet*, IniSet*,
 * IniKeptText, IniClose) and a few INIFILE members. Each test writes bytes into a temporary file,
 * opens it, reads or sets keys, then closes it and compares the saved bytes exactly. The fixture's
 * Open and Close bracket this cycle; Close is also where changes reach the disk. Together the
 * tests pin the file's rules: section and key matching without regard to case or blanks, value
 * modes, boolean words, radix integers, kept wording, comment columns and line ends on rewrite,
 * and the 512- and 1024-byte limits.
 */
#include "support/IniFile.h"

#include "tests/platform/TempDir.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

// Section name used by most tests; lookups of it also match headers that differ only in case and
// blanks.
constexpr const char* kFm = "File manager";

// Fixture: Open writes the text and opens it, and Close saves and returns the file's bytes.
// TearDown closes again for tests that never call Close; after Close the handle is null, and
// closing a null handle is accepted (see the missing-file test).
class IniFileTest : public testing::Test {
protected:
    // Opens the settings file holding contents (flags 2, as the application does).
    INIFILE* Open(const std::string& contents) {
        TempDir::Write(name, contents);
        // IniOpen returns 1 on success and fills ini.
        EXPECT_EQ(IniOpen(&ini, name.c_str(), INI_CREATE), 1);
        return ini;
    }
    // The returned text is what IniClose left on disk, so tests can compare every byte of a save,
    // and IniClose nulls the handle.
    std::string Close() {
        IniClose(&ini);
        EXPECT_EQ(ini, nullptr);
        return TempDir::Read(name);
    }
    // The default "dflt" shows up only when the key is absent or its value empty; mode picks how
    // the value is cleaned (see ValueModes).
    std::string GetString(const char* key, int mode, const char* def = "dflt") {
        char out[INI_TEXT_SIZE];
        return IniGetString(ini, kFm, key, out, sizeof out, def, mode);
    }
    void TearDown() override { IniClose(&ini); }

    // dir is declared before name because members initialise in declaration order and name is
    // built by dir.File.
    TempDir dir;
    std::string name = dir.File("Zanfor.ini");
    INIFILE* ini = nullptr;
};

} // namespace

// With INI_CREATE a missing file opens, reads give their defaults, and a close after reads only
// leaves an empty file that the owner can write.
TEST_F(IniFileTest, FirstRunCreatesTheFileAndWritesTheThreeKeys) {
    ASSERT_EQ(IniOpen(&ini, name.c_str(), INI_CREATE), 1);
    EXPECT_EQ(IniGetBool(ini, kFm, "Enable skip disks", 0), 0);
    EXPECT_EQ(GetString("Skip disks", -1, ""), "");
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 0);
    EXPECT_EQ(Close(), "");
    struct stat status {};
    ASSERT_EQ(stat(name.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IWUSR, 0u) << "a created settings file can be written";

    ASSERT_EQ(IniOpen(&ini, name.c_str(), INI_CREATE), 1);
    EXPECT_EQ(IniSetBool(ini, kFm, "Enable skip disks", 0, ""), 1);
    EXPECT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", "b"), 1);
    EXPECT_EQ(IniSetInt(ini, kFm, "Sort mode", 0, 10, ""), 1);
    // Each new key is inserted directly under its header, so the three keys appear in the reverse
    // of the order they were set; the new section follows a blank line, and false is written as
    // "No".
    EXPECT_EQ(
        Close(),
        "\r\n[File manager]\r\nSort mode = 0\r\nSkip disks = b\r\nEnable skip disks = No\r\n");

    // Read again, the values come back.
    ASSERT_EQ(IniOpen(&ini, name.c_str(), INI_CREATE), 1);
    // The defaults here (1, 5) differ from the stored values, so a pass proves the stored ones
    // were read.
    EXPECT_EQ(IniGetBool(ini, kFm, "Enable skip disks", 1), 0);
    EXPECT_EQ(GetString("Skip disks", -1), "b");
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 5, 10), 0);
}

TEST_F(IniFileTest, RewritingAKeyLineKeepsItsWordingAndItsCommentColumn) {
    struct Case {
        std::string before;
        const char* comment;
        std::string after;
    };
    // The value is padded so ';' keeps its column: "10 " took three columns, so "3" gets two
    // spaces. With fifteen digits "3" gets fourteen. "=1;c" is just room, "=;c" has none, so one
    // space pushes ';' right. A line without a comment gets a "\r\n" end; a kept comment brings
    // the old end. A new comment replaces the old text at the same column.
    const Case cases[] = {
        {"Sort mode = 10\r\n", "", "Sort mode = 3\r\n"},
        {"Sort mode=10 ; chosen column\r\n", "", "Sort mode=3  ; chosen column\r\n"},
        {"  SORT MODE\t=   10;x\r\n", "", "  SORT MODE\t=   3 ;x\r\n"},
        {"Sort mode=123456789012345;c\r\n", "", "Sort mode=3" + std::string(14, ' ') + ";c\r\n"},
        {"Sort mode=1;c\r\n", "", "Sort mode=3;c\r\n"}, // just room: no gap
        {"Sort mode = 1;c\r\n", "", "Sort mode = 3;c\r\n"},
        {"Sort mode=;c\r\n", "", "Sort mode=3 ;c\r\n"}, // no room: one space
        {"Sort mode=10;\r\n", "", "Sort mode=3 ;\r\n"},
        {"Sort mode=10", "", "Sort mode=3\r\n"},
        {"Sort mode=10 ; old\r\n", "new", "Sort mode=3  ;new\r\n"},
        {"Sort mode=10\n", "", "Sort mode=3\r\n"},
        {"Sort mode=10 ;c\r", "", "Sort mode=3  ;c\r"},
        {"Sort mode=10 ;c\n\r", "", "Sort mode=3  ;c\n\r"},
    };
    // Open rewrites the same file for each case, so no case sees another's save.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        Open("[File manager]\r\n" + c.before);
        EXPECT_EQ(IniSetInt(ini, kFm, "Sort mode", 3, 10, c.comment), 1);
        EXPECT_EQ(Close(), "[File manager]\r\n" + c.after);
    }
}

TEST_F(IniFileTest, RepeatedSavesOfOldLineEndsDoNotGrowTheFile) {
    // Each old line end must give a save that a second save reproduces byte for byte, with the
    // rewritten line neither merging with nor splitting from the "x=1" line after it.
    for (const std::string end : {"\r", "\n\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        const std::string contents =
            "[File manager]" + end + "Sort mode = 1 ;c" + end + "x=1" + end;
        Open(contents);
        IniSetInt(ini, kFm, "Sort mode", 2, 10, "");
        const std::string first = Close();
        // Flags 0 open an existing file without creating or emptying it.
        ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
        IniSetInt(ini, kFm, "Sort mode", 2, 10, "");
        EXPECT_EQ(Close(), first);
        ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
        // Three lines means the save added no extra line end that a read would split off.
        EXPECT_EQ(ini->lines.Count(), 3);
        EXPECT_EQ(IniGetInt(ini, kFm, "x", 0, 10), 1);
        Close();
    }
}

TEST_F(IniFileTest, SectionsAndKeysMatchIgnoringCaseAndBlanks) {
    // "[ FILE  MANAGER ]" matches kFm and "sortmode" matches "Sort mode": case and blanks are
    // ignored in both. The set at the end rewrites the line keeping its wording "sortmode=".
    Open("[ FILE  MANAGER ]\r\nsortmode=2\r\n[Other]\r\nSort mode = 9\r\n");
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 2);
    EXPECT_EQ(IniGetInt(ini, "other", "SORTMODE", 0, 10), 9);
    EXPECT_EQ(IniGetInt(ini, "Missing", "Sort mode", 4, 10), 4);
    EXPECT_EQ(IniSetInt(ini, kFm, "Sort mode", 1, 10, ""), 1);
    EXPECT_EQ(Close(), "[ FILE  MANAGER ]\r\nsortmode=1\r\n[Other]\r\nSort mode = 9\r\n");
}

// Sections, keys and boolean words match the same in a desktop locale whose own case rules
// differ from ASCII's.
class IniFileCaseTest : public IniFileTest, public ::testing::WithParamInterface<CaseLocale> {};

// In both locales only ASCII letters are folded: "SORT MODE" and "DISABLE" match their lower-case
// forms, but the key "\xC4" is found only by itself, not by "\xE4", even though Latin-1 lowers one
// to the other.
TEST_P(IniFileCaseTest, OnlyAsciiLettersHaveACaseInEveryLocale) {
    // The locale applies to every category until the scope ends, and is restored then.
    const ScopedLocale locale(GetParam().source, GetParam().charmap);
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    Open("[FILE MANAGER]\r\nSORT MODE = 3\r\n\xC4 = upper\r\nENABLE SKIP DISKS = DISABLE\r\n");
    EXPECT_EQ(IniGetInt(ini, kFm, "sort mode", 0, 10), 3);
    EXPECT_EQ(IniGetBool(ini, kFm, "enable skip disks", 1), 0);
    EXPECT_EQ(GetString("\xC4", -1), "upper");
    EXPECT_EQ(GetString("\xE4", -1), "dflt");
    Close();
}

// Runs the case test once for each entry of kCaseLocales.
INSTANTIATE_TEST_SUITE_P(Locales, IniFileCaseTest, ::testing::ValuesIn(kCaseLocales));

TEST_F(IniFileTest, BooleanWords) {
    struct Case {
        const char* value;
        int def;
        int expected;
    };
    // True words are yes, on, enable, true, + and 1; false are no, off, disable, false, - and 0,
    // in any case. Blanks are dropped, so "y e s" reads as yes. An empty value, "maybe" or "2"
    // gives the caller's default.
    const Case cases[] = {
        {"YES", 0, 1},    {"Off", 1, 0},  {"maybe", 1, 1}, {"maybe", 0, 0}, {"on", 0, 1},
        {"Enable", 0, 1}, {"TRUE", 0, 1}, {"+", 0, 1},     {"1", 0, 1},     {"DISABLE", 1, 0},
        {"false", 1, 0},  {"-", 1, 0},    {"no", 1, 0},    {"0", 1, 0},     {"y e s", 0, 1},
        {"", 1, 1},       {"2", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Open(std::string("[File manager]\r\nEnable skip disks = ") + c.value + "\r\n");
        EXPECT_EQ(IniGetBool(ini, kFm, "Enable skip disks", c.def), c.expected);
        Close();
    }
}

TEST_F(IniFileTest, BoolWithADefaultThatIsNoBooleanWordGivesTwo) {
    Open("[File manager]\r\nflag=perhaps\r\n");
    // This form takes its default as a word: a default that is not a boolean word gives 2, as an
    // unknown stored word does here.
    EXPECT_EQ(ini->GetBool(kFm, "flag", "unknown"), 2);
    EXPECT_EQ(ini->GetBool(kFm, "flag", "YES"), 2); // the default's letters are not lowered
    EXPECT_EQ(ini->GetBool(kFm, "flag", "yes"), 1);
}

TEST_F(IniFileTest, IntegersInARadix) {
    struct Case {
        const char* value;
        int radix;
        int32_t expected;
    };
    // Blanks are dropped ("1 2" is 12). Reading stops at the first non-digit ("0x1F" is 0, "+15kg"
    // is 15), and a present value without digits gives 0, not the default 77. "ffffffff" in radix
    // 16 gives -1, decimal overflow stops at INT32_MAX or INT32_MIN, and radix 99 reads as
    // decimal.
    const Case cases[] = {
        {"1 2", 10, 12},
        {"0x1F", 10, 0},
        {"-7", 10, -7},
        {"abc", 10, 0},
        {"+15kg", 10, 15},
        {"1f", 16, 31},
        {"FF", 16, 255},
        {"ffffffff", 16, -1},
        {"2147483648", 10, INT32_MAX},
        {"-9999999999", 10, INT32_MIN},
        {"101", 2, 5},
        {"12", 99, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Open(std::string("[File manager]\r\nSort mode = ") + c.value + "\r\n");
        EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 77, c.radix), c.expected);
        Close();
    }
}

TEST_F(IniFileTest, IntegersWrittenInARadixReadBackTheSame) {
    // The extremes and a negative value must round-trip in every radix from 2 to 36.
    const int32_t values[] = {0, 1, -1, 255, INT32_MIN, INT32_MAX, -123456};
    const int radixes[] = {2, 8, 10, 16, 36};
    Open("");
    for (int radix : radixes)
        for (int32_t value : values) {
            SCOPED_TRACE(testing::Message() << value << " radix " << radix);
            ASSERT_EQ(IniSetInt(ini, "n", "v", value, radix, ""), 1);
            EXPECT_EQ(IniGetInt(ini, "n", "v", 42, radix), value);
            // An absent key gives its default in every radix.
            EXPECT_EQ(IniGetInt(ini, "n", "absent", value, radix), value);
        }
    // Radix-16 digits are written in lower case, as "ff"; the new section "n" follows a blank
    // line.
    IniSetInt(ini, "n", "v", 255, 16, "");
    Close();
    EXPECT_EQ(TempDir::Read(name), "\r\n[n]\r\nv = ff\r\n");
}

TEST_F(IniFileTest, ValueModes) {
    struct Case {
        std::string line;
        int mode;
        const char* expected;
    };
    // Mode -1 trims the ends, turns runs of blanks into one and keeps case; 0 lowers and drops
    // every blank; 1 lowers and keeps single blanks. A ';' ends the value even inside quotes. Only
    // the first '=' separates, so "== B" gives "= B". An empty value, a comment alone, a missing
    // '=' or a leading ';' gives the default. UTF-8 bytes pass unchanged.
    const Case cases[] = {
        {"Skip disks =  Ab   c  ; note", -1, "Ab c"},
        {"Skip disks =  Ab   c  ; note", 0, "abc"},
        {"Skip disks =  Ab   c  ; note", 1, "ab c"},
        {"Skip disks =  Ab   c  ; note", -2, "Ab  c"},
        {"Skip disks =  Ab \t\t c", -2, "Ab \tc"},
        {"Skip disks = \"a;b\"", -1, "a"},
        {"Skip disks = \"a;b\"", 0, "a"},
        {"Skip disks = \" x  y \" tail", -1, " x y "},
        {"Skip disks = \" x  y \" tail", 0, "xy"},
        {"Skip disks == B", -1, "= B"},
        {"Skip disks == B", 0, "b"},
        {"Skip disks =", -1, "dflt"},
        {"Skip disks = ;only a comment", -1, "dflt"},
        {"Skip disks", -1, "dflt"},
        {";Skip disks = x", -1, "dflt"},
        {"Skip disks = \xC3\xA9t\xC3\xA9", -1, "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line) + " mode " + std::to_string(c.mode));
        Open("[File manager]\r\n" + c.line + "\r\n");
        EXPECT_EQ(GetString("Skip disks", c.mode), c.expected);
        Close();
    }
}

// The read skips the empty first match and gives "c"; the write changes every match in both "File
// manager" sections and leaves [x] alone. The empty line's wording had no blank after '=', so it
// becomes "=q".
TEST_F(IniFileTest, ReadTakesTheFirstNonEmptyValueAndWriteRewritesEveryMatch) {
    Open("[File manager]\r\nSkip disks =\r\nSkip disks = c\r\n[x]\r\nSkip disks = z\r\n"
         "[File manager]\r\nSkip disks = d\r\n");
    EXPECT_EQ(GetString("Skip disks", -1), "c");
    EXPECT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", "q"), 1);
    EXPECT_EQ(Close(), "[File manager]\r\nSkip disks =q\r\nSkip disks = q\r\n[x]\r\n"
                       "Skip disks = z\r\n[File manager]\r\nSkip disks = q\r\n");
}

// Keys above the first header belong to the section named "".
TEST_F(IniFileTest, KeysBeforeAnyHeaderBelongToTheEmptySection) {
    Open("top = 1\r\n[File manager]\r\ntop = 2\r\n");
    EXPECT_EQ(IniGetInt(ini, "", "top", 0, 10), 1);
    EXPECT_EQ(IniGetInt(ini, kFm, "top", 0, 10), 2);
}

TEST_F(IniFileTest, NewKeysGoDirectlyUnderTheirHeader) {
    Open("; settings\r\n[File manager]\r\nSort mode = 1\r\n\r\n[Other]\r\na = 1\r\n");
    // The "%s%d" format gives "a7"; the quote flag 1 writes it in quotes and the comment follows
    // as " ;disks". The new key goes above "Sort mode", and true is written as "Yes".
    EXPECT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s%d", 1, "disks", "a", 7), 1);
    EXPECT_EQ(IniSetBool(ini, "Other", "b", 1, ""), 1);
    EXPECT_EQ(Close(), "; settings\r\n[File manager]\r\nSkip disks = \"a7\" ;disks\r\n"
                       "Sort mode = 1\r\n\r\n[Other]\r\nb = Yes\r\na = 1\r\n");
    // The quotes are not part of the value read back.
    ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
    EXPECT_EQ(GetString("Skip disks", -1), "a7");
}

TEST_F(IniFileTest, ANewKeyUnderAHeaderThatEndsTheFileIsReadBack) {
    struct Case {
        std::string before;
        std::string after;
    };
    // A header without a line end gets "\r\n" before the new key, and a lone "\n" or "\r" is kept.
    // Without the header, "a=1" gets its end and the section is added after it.
    const Case cases[] = {
        {"[File manager]", "[File manager]\r\nSort mode = 4\r\n"},
        {"[File manager]\n", "[File manager]\nSort mode = 4\r\n"},
        {"[File manager]\r", "[File manager]\rSort mode = 4\r\n"},
        {"a=1", "a=1\r\n[File manager]\r\nSort mode = 4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        Open(c.before);
        EXPECT_EQ(IniSetInt(ini, kFm, "Sort mode", 4, 10, ""), 1);
        EXPECT_EQ(Close(), c.after);
        ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
        EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 4);
        // The key "a" exists only in the last case, in the section "".
        EXPECT_EQ(IniGetInt(ini, "", "a", 0, 10), c.before == "a=1" ? 1 : 0);
        Close();
    }
}

// The shorter text must replace the file whole: no old bytes and no zero bytes may follow it.
TEST_F(IniFileTest, ASaveThatShortensTheFileLeavesExactlyTheNewText) {
    Open("[File manager]\r\nSkip disks = a very long value that will shrink\r\n");
    IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", "b");
    const std::string saved = Close();
    EXPECT_EQ(saved, "[File manager]\r\nSkip disks = b\r\n");
    EXPECT_EQ(saved.find('\0'), std::string::npos);
}

// Reads alone change nothing, so the file, with its blank last line and comment, stays as it was.
TEST_F(IniFileTest, NothingChangedLeavesTheFileUntouched) {
    const std::string contents = "[File manager]\r\nSort mode = 2 ; keep me\r\n\r\n";
    Open(contents);
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 2);
    EXPECT_EQ(Close(), contents);
}

TEST_F(IniFileTest, FileWithoutWritePermissionIsReadOnly) {
    const std::string contents = "[File manager]\r\nSort mode = 2\r\n";
    TempDir::Write(name, contents);
    ASSERT_EQ(chmod(name.c_str(), 0444), 0);
    // Every flags value opens the read-only file and reads it. Every write returns 0, and even
    // INI_EMPTY leaves the contents as they were.
    for (int flags : {INI_CREATE, INI_EMPTY | INI_CREATE, 0}) {
        SCOPED_TRACE(flags);
        ASSERT_EQ(IniOpen(&ini, name.c_str(), flags), 1);
        EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 2);
        EXPECT_EQ(IniSetInt(ini, kFm, "Sort mode", 3, 10, ""), 0);
        EXPECT_EQ(IniSetBool(ini, kFm, "New", 1, ""), 0);
        EXPECT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", "x"), 0);
        EXPECT_EQ(Close(), contents);
    }
}

// INI_EMPTY discards the contents at open, so the read gives its default 5 and the closed file is
// empty.
TEST_F(IniFileTest, FlagOneEmptiesTheFile) {
    TempDir::Write(name, "[File manager]\r\nSort mode = 2\r\n");
    ASSERT_EQ(IniOpen(&ini, name.c_str(), INI_EMPTY), 1);
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 5, 10), 5);
    EXPECT_EQ(Close(), "");
}

TEST_F(IniFileTest, MissingFileWithoutCreateAndNullHandleGiveDefaults) {
    // Without INI_CREATE a missing file fails, leaves the handle null, and creates no file.
    EXPECT_EQ(IniOpen(&ini, dir.File("absent.ini").c_str(), 0), 0);
    EXPECT_EQ(ini, nullptr);
    char out[8];
    // With a null handle, reads give their defaults cut to the buffer ("default text" in 8 bytes
    // keeps 7 characters and the terminator) and writes return 0.
    EXPECT_STREQ(IniGetString(nullptr, kFm, "k", out, sizeof out, "default text", -1), "default");
    EXPECT_EQ(IniGetInt(nullptr, kFm, "k", -4, 10), -4);
    EXPECT_EQ(IniGetBool(nullptr, kFm, "k", 1), 1);
    EXPECT_EQ(IniGetBool(nullptr, kFm, "k", 0), 0);
    EXPECT_EQ(IniSetInt(nullptr, kFm, "k", 1, 10, ""), 0);
    EXPECT_EQ(IniSetBool(nullptr, kFm, "k", 1, ""), 0);
    EXPECT_EQ(IniSetFormatted(nullptr, kFm, "k", "%d", 0, "", 1), 0);
    IniClose(&ini);
    IniClose(nullptr);
    struct stat status {};
    EXPECT_NE(stat(dir.File("absent.ini").c_str(), &status), 0);
    // A file in a missing folder cannot be created.
    EXPECT_EQ(IniOpen(&ini, dir.File("no/such/folder.ini").c_str(), INI_CREATE), 0);
    EXPECT_EQ(ini, nullptr);
    // A folder cannot be opened as the settings file.
    EXPECT_EQ(IniOpen(&ini, dir.Path().c_str(), INI_CREATE), 0);
    EXPECT_EQ(ini, nullptr);
}

TEST_F(IniFileTest, OutputIsCutToTheCallersBuffer) {
    Open("[File manager]\r\nSkip disks = abcdefgh\r\n");
    char out[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold "abc" and its terminator; a one-byte buffer holds only the terminator.
    EXPECT_STREQ(IniGetString(ini, kFm, "Skip disks", out, sizeof out, "", -1), "abc");
    EXPECT_STREQ(IniGetString(ini, kFm, "Skip disks", out, 1, "", -1), "");
}

TEST_F(IniFileTest, OverLongTextsAreCutAtTheirLimits) {
    const std::string longName(700, 'k');
    const std::string longValue(3000, 'v');
    Open("");
    // Section and key are cut to 512 characters and the line to 1024 bytes: 512 'k', " = " (515),
    // 507 'v' and "\r\n".
    EXPECT_EQ(
        IniSetFormatted(ini, longName.c_str(), longName.c_str(), "%s", 0, "", longValue.c_str()),
        1);
    Close();
    const std::string saved = TempDir::Read(name);
    const std::string header = "\r\n[" + std::string(512, 'k') + "]\r\n";
    ASSERT_EQ(saved.substr(0, header.size()), header);
    const std::string line = saved.substr(header.size());
    EXPECT_EQ(line.size(), 1024u);
    EXPECT_EQ(line.substr(0, 515), std::string(512, 'k') + " = ");
    EXPECT_EQ(line.substr(1022), "\r\n");

    // The long line reads back as pieces; the key's value comes back cut, not overflowing.
    ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
    char out[INI_TEXT_SIZE];
    IniGetString(ini, longName.c_str(), longName.c_str(), out, sizeof out, "d", -1);
    EXPECT_EQ(std::string(out), "d"); // the long lines were read in pieces: nothing matches
}

// A 2000-byte value fills the 1024-byte line, which still ends in "\r\n".
TEST_F(IniFileTest, RewritingAnOverLongLineKeepsItsEnd) {
    Open("[File manager]\r\nSkip disks = x ;" + std::string(480, 'c') + "\r\n");
    const std::string longValue(2000, 'v');
    EXPECT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", longValue.c_str()), 1);
    const std::string saved = Close();
    const std::string line = saved.substr(std::string("[File manager]\r\n").size());
    EXPECT_EQ(line.size(), 1024u);
    EXPECT_EQ(line.substr(0, 13 + 10), "Skip disks = vvvvvvvvvv");
    EXPECT_EQ(line.substr(1022), "\r\n");
}

// A rewritten line cut at its limit (1,024 characters) still ends with its whole line end, the
// one that the kept comment brings from the old line.
TEST_F(IniFileTest, ALineCutAtItsLimitKeepsItsWholeEnd) {
    const std::string comment(480, 'c');
    for (const std::string end : {"\r\n", "\n\r", "\r", "\n"}) {
        // The rewritten line, "Skip disks = ", the value, " ;", the comment and the end, is
        // 495 bytes and the value and the end: these values make it fit (exactly, for a two-byte
        // end, with 527) or be cut inside its end, just before it or inside the comment.
        for (const size_t valueLength : {527, 528, 529, 600}) {
            // With a two-byte end, 495 + 527 + 2 = 1024 fits exactly; 528, 529 and 600 force a
            // cut.
            SCOPED_TRACE(testing::PrintToString(end) + " " + std::to_string(valueLength));
            Open("[File manager]" + end + "Skip disks = x ;" + comment + end + "Sort mode = 1" +
                 end);
            const std::string value(valueLength, 'v');
            ASSERT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", value.c_str()), 1);
            // The text is cut to leave room for the whole old end, whatever its length.
            const std::string body =
                ("Skip disks = " + value + " ;" + comment).substr(0, 1024 - end.size());
            EXPECT_EQ(Close(), "[File manager]" + end + body + end + "Sort mode = 1" + end);

            // Read again, the long line comes back in two pieces, neither of them a key line;
            // the next key is read as before.
            ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
            // Header, the two pieces of the long line, and "Sort mode".
            EXPECT_EQ(ini->lines.Count(), 4);
            // The first piece stops 512 bytes into the line: "Skip disks = " is 13 bytes, leaving
            // 499 bytes of value.
            EXPECT_EQ(GetString("Skip disks", -1), std::string(499, 'v'));
            EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 1);
            IniClose(&ini);
        }
    }
}

// One case of IniKeptText: a label for the test name, the text offered, the value mode, the
// caller's limit, and the text expected back.
struct KeptCase {
    const char* label;
    std::string value;
    int mode;
    size_t limit;
    std::string kept;
};

// Lets gtest name each case by its label instead of printing the long strings.
void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.label;
}

class IniKeptTextTest : public IniFileTest, public testing::WithParamInterface<KeptCase> {};

// The text kept is what a write stores and a read gives back exactly, in one line.
TEST_P(IniKeptTextTest, ReadsBackAsWritten) {
    // IniKeptText gives the same answer with a null handle here, because the empty file has no
    // line of the key to narrow the room. The save and three-line reread check that the kept text
    // fits one line and reads back unchanged.
    const KeptCase& c = GetParam();
    Open("");
    const std::string kept = IniKeptText(ini, kFm, "Skip disks", c.value.c_str(), c.mode, c.limit);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(IniKeptText(nullptr, kFm, "Skip disks", c.value.c_str(), c.mode, c.limit), kept);
    ASSERT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", kept.c_str()), 1);
    EXPECT_EQ(Close(), "\r\n[File manager]\r\nSkip disks = " + kept + "\r\n");

    ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
    EXPECT_EQ(ini->lines.Count(), 3); // the blank line, the header and the key
    EXPECT_EQ(GetString("Skip disks", c.mode), kept.empty() ? "dflt" : kept);
}

const std::string kE = "\xC3\xA9";             // é, two bytes
const std::string kSmile = "\xF0\x9F\x98\x80"; // a four-byte character

// Repeats text count times, for building multi-byte values.
std::string Times(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A ';', a line end or a closing quote ends the text; leading empty quotes leave nothing. A new
// line's room is 512 - 13 ("Skip disks = ") - 2 ("\r\n") = 497 bytes. Cuts fall only between whole
// characters: 248 two-byte characters take 496 bytes, and the next would need 498. "ab cd" at
// limit 3 gives "ab", not "ab ", since a read trims end blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniKeptTextTest,
    testing::Values(
        KeptCase{"Plain", "abc", -1, 497, "abc"}, KeptCase{"Comment", "ab;cd", -1, 497, "ab"},
        KeptCase{"BlanksAtTheEnds", "  ab \t", -1, 497, "ab"},
        KeptCase{"RunsOfBlanks", "a   b\t\tc", -1, 497, "a b\tc"},
        KeptCase{"LineEnds", "ab\ncd", -1, 497, "ab"},
        KeptCase{"CarriageReturn", "a b\rcd", -1, 497, "a b"},
        KeptCase{"OpeningQuote", "\"ab\"cd", -1, 497, "ab"},
        KeptCase{"QuotedBlank", "\" ab\"", -1, 497, "ab"},
        KeptCase{"EmptyQuotes", "\"\"ab", -1, 497, ""},
        KeptCase{"ModeZero", "A b==c;d", 0, 497, "ab=c"},
        KeptCase{"ModeOne", "A  B", 1, 497, "a b"},
        KeptCase{"Limit", std::string(600, 'a'), -1, 300, std::string(300, 'a')},
        KeptCase{"RoomOfTheLine", std::string(600, 'a'), -1, 100000, std::string(497, 'a')},
        KeptCase{"RoomOfTheLineInTwoByteCharacters", Times(kE, 300), -1, 497, Times(kE, 248)},
        KeptCase{"CutBeforeATwoByteCharacter", "a" + Times(kE, 9), -1, 10, "a" + Times(kE, 4)},
        KeptCase{"CutBeforeAFourByteCharacter", Times(kSmile, 3), -1, 7, kSmile},
        KeptCase{"CutBeforeABlank", "ab cd", -1, 3, "ab"}));

// The room is what the key's own line leaves: its wording before the value and its comment,
// for every line of the key; the comment stays.
TEST_F(IniFileTest, TheKeptTextFitsTheKeysOwnLines) {
    // The kept text is limited by the first line: 17 bytes before the value, " ;", a 37-byte note
    // and "\r\n" leave 512 - 17 - 2 - 37 - 2 = 454. The second line, "skipdisks=c", leaves more,
    // so the first one sets the room.
    const std::string first = "Skip disks   =   ";
    const std::string note = " the volumes to skip, one letter each";
    Open("[File manager]\r\n" + first + "b   ;" + note + "\r\nskipdisks=c\r\n");
    const std::string value(600, 'a');
    const size_t room = 512 - first.size() - 2 - note.size() - 2;
    const std::string kept = IniKeptText(ini, kFm, "Skip disks", value.c_str(), -1, 497);
    EXPECT_EQ(kept, std::string(room, 'a'));
    EXPECT_EQ(ini->ValueRoom(kFm, "Skip disks", "", 0), room);
    ASSERT_EQ(IniSetFormatted(ini, kFm, "Skip disks", "%s", 0, "", kept.c_str()), 1);
    // The comment stays on the first line, now one space after the value, and both matching lines
    // get the kept text.
    EXPECT_EQ(Close(),
              "[File manager]\r\n" + first + kept + " ;" + note + "\r\nskipdisks=" + kept + "\r\n");
    ASSERT_EQ(IniOpen(&ini, name.c_str(), 0), 1);
    EXPECT_EQ(ini->lines.Count(), 3);
    EXPECT_EQ(GetString("Skip disks", -1), kept);
}

TEST_F(IniFileTest, ParseLineFillsSectionKeyAndValue) {
    Open("");
    INIFILE::ParsedLine parsed;
    // A ';' ends the header, so only "Sec" is kept. The parsed section then stays in place for the
    // key lines that follow.
    ini->ParseLine("[ Sec ; tion ]\r\n", parsed, 0);
    EXPECT_STREQ(parsed.section, "Sec");
    EXPECT_STREQ(parsed.key, "");
    // Mode 0 drops the key's blanks and lowers the value; mode -3 keeps everything after the first
    // '=' up to the ';', with only the ends trimmed.
    ini->ParseLine(" Key Name == \"Va l\" ; c\r\n", parsed, 0);
    EXPECT_STREQ(parsed.section, "Sec");
    EXPECT_STREQ(parsed.key, "KeyName");
    EXPECT_STREQ(parsed.value, "val");
    ini->ParseLine(" Key Name == \"Va  l\" ; c\r\n", parsed, -3);
    EXPECT_STREQ(parsed.value, "= \"Va  l\"");
    // A line without '=' clears key and value, and a header missing its ']' still names the
    // section.
    ini->ParseLine("just text\r\n", parsed, 0);
    EXPECT_STREQ(parsed.key, "");
    EXPECT_STREQ(parsed.value, "");
    ini->ParseLine("[unclosed\r\n", parsed, 0);
    EXPECT_STREQ(parsed.section, "unclosed");
}

TEST_F(IniFileTest, ZeroBytesLeftByAnOlderSaveReadAsNothing) {
    // The five zero bytes form a third line that holds no key and does not disturb the read of
    // "Sort mode".
    Open("[File manager]\r\nSort mode = 4\r\n" + std::string(5, '\0'));
    EXPECT_EQ(IniGetInt(ini, kFm, "Sort mode", 0, 10), 4);
    EXPECT_EQ(ini->lines.Count(), 3);
}

// Each line is stored with its own end: "\n\r" is a single end, and a lone "\r" ends a line.
TEST_F(IniFileTest, LinesAreKeptExactlyAsRead) {
    const std::string contents = "a=1\n\rb=2\rc=3\r\n  [S]  \r\n";
    Open(contents);
    ASSERT_EQ(ini->lines.Count(), 4);
    EXPECT_EQ(ini->lines.Item(0)->text, "a=1\n\r");
    EXPECT_EQ(ini->lines.Item(1)->text, "b=2\r");
    EXPECT_EQ(ini->lines.Item(2)->text, "c=3\r\n");
    EXPECT_EQ(ini->lines.Item(3)->text, "  [S]  \r\n");
    EXPECT_EQ(IniGetInt(ini, "", "b", 0, 10), 2);
    // FindSection and FindKey return line indexes, or -1 when nothing matches. The header with
    // blanks around it is found by "s", and "C" is found in section "".
    EXPECT_EQ(ini->FindSection(0, "s"), 3);
    EXPECT_EQ(ini->FindKey(0, "", "C"), 2);
    EXPECT_EQ(ini->FindKey(0, "S", "c"), -1);
}
