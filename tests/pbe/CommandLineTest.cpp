// The command line, run as the built program: --help, and --export-phonebook giving the very
// bytes the window's Export gives.

#include "Harness.h"
#include "PhonebookBytes.h"
#include "tests/ProgramRun.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

using namespace pbe_test;
using platform::ui::ScriptedInteraction;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder, and every file a test makes goes there, so the files
// are removed when the fixture is destroyed at the end of the test.
class CommandLine : public testing::Test {
protected:
    // Runs the program with the arguments, in this process's environment less the variables
    // named in `unset`.
    ProgramRun Zanfor(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& unset = {}) {
        // The unset names are passed as the first part of the environment change, and the run's
        // standard output is sent through a file in the test's own folder, so parallel tests never
        // share it.
        return RunProgram(ZANFOR_EXECUTABLE, arguments, {unset, {}, {}},
                          (folder / "stdout.txt").string());
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Writes the bytes under the given name in the test folder and returns the full path, ready to
    // pass to the program as an argument.
    std::string File(const std::string& name, const Bytes& bytes) const {
        WriteAll(folder / name, bytes);
        return Path(name);
    }

    // Two entries, one with a Cyrillic name (Ёлка) and a semicolon.
    static Bytes TwoEntries() {
        // The first marker sits at offset 8250, one of the three offsets the parser accepts. Type
        // 0x91 puts a plus before the digits, and each byte gives its low nibble first, so 0x94
        // 0x03 0x21 reads as +493012. In the second entry, 0xBA gives *#.
        return Header(8250, 0x07) +
               Entry(Text("Anna"), NumberField(0x91, {0x94, 0x03, 0x21}), Tail(false)) +
               Entry(Bytes{0x81, 0xBB, 0xBA, 0xB0, ';'}, NumberField(0x81, {0xBA}), Tail(false));
    }

    // temp must stay declared before folder: members are built in declaration order, and folder
    // reads temp's path while it is built.
    QTemporaryDir temp;
    fs::path folder{temp.path().toStdString()};
};

} // namespace

TEST_F(CommandLine, HelpListsTheExport) {
    // Help must print to standard output and exit 0 with nothing on standard error, so a script
    // can tell it apart from a usage error.
    const ProgramRun run = Zanfor({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--export-phonebook PHONEBOOK CSV"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--help"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLine, ExportGivesTheBytesOfTheWindowsExport) {
    const std::string book = File("book.db", TwoEntries());
    // A successful export is silent on both streams, and its only result is the CSV file.
    const ProgramRun run = Zanfor({"--export-phonebook", book, Path("cli.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    const std::string cli = ReadAll(folder / "cli.csv");
    // Four fixed category lines, then one PHONE line per entry, each ending in CRLF. The name
    // stays in its code-page bytes. The second name ends in a semicolon, which is written
    // unquoted, so an empty field appears before *#.
    EXPECT_EQ(cli, "CATEGORY;1;General;255;255\r\n"
                   "CATEGORY;2;Business;255;255\r\n"
                   "CATEGORY;3;Personal;255;255\r\n"
                   "CATEGORY;4;VIPs;255;255\r\n"
                   "PHONE;1;Anna;+493012;0;0;255;0;1;1;255;255;0\r\n"
                   "PHONE;2;\xA8\xEB\xEA\xE0;;*#;0;0;255;0;1;1;255;255;0\r\n");

    // The same book goes through the window: the scripted answers are queued before each action is
    // triggered, so the Open answer is waiting when the open action asks for a file, and the
    // SaveAs answer is waiting when the save action asks for one.
    WindowHarness harness;
    TMainForm& form = harness.Create();
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(book)}));
    form.aOpenPBE->trigger();
    form.UpdateCommandState();
    harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(Path("window.csv"))));
    form.aSavePBE->trigger();
    EXPECT_EQ(ReadAll(folder / "window.csv"), cli);
}

// --format chooses the export, before the file names, between them or after them; csv is the
// default and gives the window's bytes.
TEST_F(CommandLine, FormatChoosesTheExport) {
    const std::string book = File("book.db", TwoEntries());
    // Written without --format, so it is the default output, which is compared with an explicit
    // csv export below.
    ASSERT_EQ(Zanfor({"--export-phonebook", book, Path("default.csv")}).status, 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
        std::string starts; // what the file begins with
    };
    // The option appears after both file names, before them in the --format=value form, and
    // between them, so its position never changes which word is taken as the phonebook and which
    // as the output.
    const Case cases[] = {
        {{"--export-phonebook", book, Path("a.csv"), "--format", "csv"}, "a.csv", "CATEGORY;1;"},
        {{"--export-phonebook", "--format=csv-utf8", book, Path("b.csv")},
         "b.csv",
         "#;Name;Phone\r\n1;Anna;+493012\r\n2;\"Ёлка;\";*#\r\n"},
        {{"--export-phonebook", book, "--format", "vcard", Path("c.vcf")},
         "c.vcf",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\r\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Zanfor(c.arguments);
        EXPECT_EQ(run.status, 0) << c.file << ": " << run.err;
        EXPECT_EQ(run.err, "");
        // rfind from position 0 checks only whether the file begins with the expected text.
        EXPECT_EQ(ReadAll(folder / c.file).rfind(c.starts, 0), 0u)
            << c.file << ": " << ReadAll(folder / c.file);
    }
    EXPECT_EQ(ReadAll(folder / "a.csv"), ReadAll(folder / "default.csv"));
    // In vCard the semicolon in a name is escaped with a backslash in FN and in N, where the rest
    // of N's fields are empty.
    EXPECT_NE(ReadAll(folder / "c.vcf").find("FN:Ёлка\\;\r\nN:Ёлка\\;;;;;\r\nTEL:*#\r\n"),
              std::string::npos);
}

TEST_F(CommandLine, ACutFileIsExportedAsFarAsItGoesWithAWarning) {
    const Bytes bytes = TwoEntries();
    // Dropping the last two bytes cuts the file in the tail after entry 2's number, so the name
    // and number have already been read.
    const std::string book = File("cut.db", Bytes(bytes.begin(), bytes.end() - 2));
    const ProgramRun run = Zanfor({"--export-phonebook", book, Path("cut.csv")});
    // A cut file is still a success: status 0, with the warning on standard error. The offset is
    // where entry 2's marker starts, the first marker's 8250 plus the length of the first entry.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zanfor: \"" + book +
                           "\": The phonebook file ends inside entry 2 at offset 8275, after its "
                           "number; the entries up to it are listed.\n");
    // The entry broke off after its number: it is listed with what was read of it.
    EXPECT_EQ(ReadAll(folder / "cut.csv"),
              "CATEGORY;1;General;255;255\r\n"
              "CATEGORY;2;Business;255;255\r\n"
              "CATEGORY;3;Personal;255;255\r\n"
              "CATEGORY;4;VIPs;255;255\r\n"
              "PHONE;1;Anna;+493012;0;0;255;0;1;1;255;255;0\r\n"
              "PHONE;2;\xA8\xEB\xEA\xE0;;*#;0;0;255;0;1;1;255;255;0\r\n");
}

TEST_F(CommandLine, FailuresAreToldOnStandardErrorWithTheirStatus) {
    const std::string book = File("book.db", TwoEntries());
    // 9000 zero bytes contain no marker at any accepted offset, which gives status 3.
    const std::string none = File("none.db", Bytes(9000, 0x00));
    // A folder where the output file should go makes the write fail with status 4.
    fs::create_directories(folder / "taken.csv");
    // A FIFO stands in the place of a file. Opening a FIFO for reading would wait for a writer, so
    // the expected messages show that the program rejects it by its type, as input and as output,
    // and does not open it.
    ASSERT_EQ(::mkfifo(Path("pipe.csv").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Statuses by kind: 1 when the phonebook cannot be opened, 2 for bad usage, 3 when there is no
    // first entry, and 4 when the CSV cannot be written.
    const Case cases[] = {
        {{"--export-phonebook", Path("missing.db"), Path("out.csv")},
         1,
         "zanfor: Cannot open file \"" + Path("missing.db") + "\": No such file or directory.\n"},
        {{"--export-phonebook", none, Path("out.csv")},
         3,
         "zanfor: \"" + none + "\": First PhoneBook Entry not found!\n"},
        {{"--export-phonebook", book, Path("missing/out.csv")},
         4,
         "zanfor: Cannot write file \"" + Path("missing/out.csv") +
             "\": No such file or directory.\n"},
        {{"--export-phonebook", book, Path("taken.csv")},
         4,
         "zanfor: Cannot write file \"" + Path("taken.csv") + "\": Is a directory.\n"},
        {{"--export-phonebook", Path("pipe.csv"), Path("out.csv")},
         1,
         "zanfor: Cannot open file \"" + Path("pipe.csv") + "\": not a regular file.\n"},
        {{"--export-phonebook", book, Path("pipe.csv")},
         4,
         "zanfor: Cannot write file \"" + Path("pipe.csv") + "\": not a regular file.\n"},
        {{"--export-phonebook", book, book},
         2,
         "zanfor: the CSV file \"" + book + "\" is the phonebook file itself\n"},
        {{"--export-phonebook", book},
         2,
         "zanfor: --export-phonebook takes two file names: PHONEBOOK CSV, and --format "
         "csv|csv-utf8|vcard\nTry 'zanfor --help'.\n"},
        {{"--export-phonebook", book, Path("out.csv"), "--format"},
         2,
         "zanfor: --export-phonebook takes two file names: PHONEBOOK CSV, and --format "
         "csv|csv-utf8|vcard\nTry 'zanfor --help'.\n"},
        {{"--export-phonebook", book, Path("out.csv"), "--colour"},
         2,
         "zanfor: --export-phonebook takes two file names: PHONEBOOK CSV, and --format "
         "csv|csv-utf8|vcard\nTry 'zanfor --help'.\n"},
        {{"--export-phonebook", "--format", "vcf", book, Path("out.csv")},
         2,
         "zanfor: --format takes csv, csv-utf8 or vcard, not 'vcf'\nTry 'zanfor --help'.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Zanfor(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        // No failure prints anything on standard output; every message goes to standard error.
        EXPECT_EQ(run.out, "");
    }
    // None of the failing runs leaves an output file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(folder / "out.csv"));
    const Bytes original = TwoEntries();
    // This includes the run that named the book as its own output, which must be refused before
    // anything is written.
    EXPECT_EQ(ReadAll(book), std::string(original.begin(), original.end())); // untouched
}

// An option nobody knows is refused instead of opening the window; Qt's own options are still
// taken. The application object may write its own notices first, so only the end is compared.
TEST_F(CommandLine, AnUnknownOptionIsRefusedAfterQtTookItsOwn) {
    const std::string book = File("book.db", TwoEntries());
    // -platform is Qt's own option and must be consumed without complaint; the misspelled export
    // option must then be reported, and no window opened.
    const ProgramRun run = Zanfor({"-platform", "offscreen", "--export-phonebok", book, "x.csv"});
    EXPECT_EQ(run.status, 2);
    // Compared only at the end, because the application object may write its own notices before
    // this message.
    EXPECT_THAT(run.err,
                testing::EndsWith(
                    "zanfor: unknown option '--export-phonebok'\n"
                    "Usage: zanfor [--export-phonebook PHONEBOOK CSV [--format FORMAT] | --help | "
                    "--version]\n       zanfor VERB [-v] ...\n"
                    "Try 'zanfor --help'.\n"));
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder / "x.csv"));
}

// Without a display the window cannot open: one clear line instead of Qt's abort, and status 1.
// What runs without a display still runs.
TEST_F(CommandLine, WithoutADisplayTheWindowIsRefusedWithOneLine) {
    // All three are removed, so neither an X11 nor a Wayland display is set, and no platform is
    // forced.
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const ProgramRun run = Zanfor({}, noDisplay);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                       "not set): run it in a desktop session; 'zanfor --help' lists what runs "
                       "without one\n");
    EXPECT_EQ(run.out, "");

    // Help and export use no window, so they must still succeed when there is no display at all.
    EXPECT_EQ(Zanfor({"--help"}, noDisplay).status, 0);
    const std::string book = File("book.db", TwoEntries());
    EXPECT_EQ(Zanfor({"--export-phonebook", book, Path("out.csv")}, noDisplay).status, 0);
    EXPECT_TRUE(fs::exists(folder / "out.csv"));
}
