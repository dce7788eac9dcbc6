/*
 * Handles what the command line asks for around the window. RunCommandLine tries the verbs first,
 * then searches every word for --help or --version. After that it looks for --export-phonebook,
 * which must be the first word; the export reads and parses the phonebook and writes it in the
 * chosen format. RefuseWithoutDisplay applies when no display can be reached: it skips Qt's own
 * options with their values and refuses any other dash word. RefuseUnknownOptions refuses any dash
 * word still left. Every refusal prints the usage and returns kExitUsage.
 */
#include "program/CommandLine.h"

#include "pbe/Exporter.h"
#include "pbe/Parser.h"
#include "pbe/PhonebookFile.h"
#include "program/Verbs.h"
#include "support/Texts.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kHelpOption[] = "--help";
constexpr char kVersionOption[] = "--version";
constexpr char kExportOption[] = "--export-phonebook";

// The text is translated, so the usage follows the chosen language both in the help on `out` and
// in refusals on `err`.
const char* UsageText() {
    return Translated("CommandLine",
                      "Usage: zanfor [--export-phonebook PHONEBOOK CSV [--format FORMAT] | "
                      "--help | --version]\n"
                      "       zanfor VERB [-v] ...\n");
}

const char* TryHelpText() {
    return Translated("CommandLine", "Try 'zanfor --help'.\n");
}

const char* HelpOptionsText() {
    return Translated(
        "CommandLine",
        "\n"
        "Without an option, Zanfor opens its main window.\n"
        "\n"
        "  --export-phonebook PHONEBOOK CSV [--format FORMAT]\n"
        "        convert the phonebook file PHONEBOOK into the semicolon-separated file CSV\n"
        "        (replacing it), exactly as the window's Export does, without opening a window;\n"
        "        FORMAT csv (the default: code page 1251, as above), csv-utf8 (UTF-8 with a\n"
        "        header line, for spreadsheets) or vcard (vCard 4.0, a card per entry, for\n"
        "        address books)\n"
        "  --lang LANGUAGE\n"
        "        the language of the window and of the messages, en or ru, whatever the\n"
        "        desktop's (it may stand anywhere on the command line)\n"
        "  --help\n"
        "        show this help\n"
        "  --version\n"
        "        show the program's name and version\n"
        "\n"
        "Exit status of --export-phonebook: 0 the CSV file was written; 1 PHONEBOOK cannot be\n"
        "read; 2 the command line is wrong; 3 PHONEBOOK holds no first phonebook entry; 4 CSV\n"
        "cannot be written.\n");
}

// Qt's own options, which the application object takes out of the command line (with one
// dash or two): those that take the next word as their value, and those that stand alone.
// "-style=fusion" and "-stylesheet=file" carry their value in the word.
constexpr const char* kQtValueOptions[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowtitle",
                                           "title",
                                           "qwindowicon",
                                           "icon",
                                           "session",
                                           "style",
                                           "stylesheet",
                                           "display",
                                           "name",
                                           "visual"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "testability",
                                          "nograb",  "dograb",      "sync"};

// The option's name without its dashes, when it is one of Qt's: whether it takes the next
// word, in `takesValue`.
bool IsQtOption(const char* word, bool& takesValue) {
    // One or two leading dashes are cut, so "-style" and "--style" both become "style". A lone "-"
    // never reaches here from RefuseWithoutDisplay.
    std::string name = word;
    name.erase(0, name.rfind("--", 0) == 0 ? 2 : 1);
    takesValue = false;
    // An option that carries its value after "=" takes no next word, so takesValue stays false.
    // For example, "--stylesheet=a.qss" matches "stylesheet=", while "-style fusion" matches
    // "style" in kQtValueOptions and takes "fusion".
    for (const char* prefix : {"style=", "stylesheet=", "qmljsdebugger="}) {
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    for (const char* option : kQtFlagOptions) {
        if (name == option)
            return true;
    }
    for (const char* option : kQtValueOptions) {
        if (name == option) {
            takesValue = true;
            return true;
        }
    }
    return false;
}

// The unknown word is named, then the usage and the hint follow; the status is always kExitUsage.
int RefuseOption(const char* option, std::FILE* err) {
    std::fprintf(err, Translated("CommandLine", "zanfor: unknown option '%s'\n"), option);
    std::fputs(UsageText(), err);
    std::fputs(TryHelpText(), err);
    return kExitUsage;
}

int ExportPhonebook(const char* input, const char* output, PbeExportFormat format, std::FILE* err) {
    // This is refused before reading, since writing the CSV would replace the phonebook being
    // read.
    if (IsSameFile(input, output)) {
        std::fprintf(
            err,
            Translated("CommandLine", "zanfor: the CSV file \"%s\" is the phonebook file itself\n"),
            output);
        return kExitUsage;
    }
    const PhonebookFile file = ReadPhonebookFile(input);
    if (!file.Bytes) {
        std::fprintf(err, "zanfor: %s\n",
                     PbeOpenFailureText(input, file.Error.value_or("")).c_str());
        return kExitUnreadableInput;
    }
    const PbeParse parse = ParsePhonebook(file.Bytes.get(), static_cast<std::size_t>(file.Size));
    // Only a missing first entry stops the export here. A cut parse still exports the entries
    // read, after a warning on `err`.
    if (!parse.FirstEntryFound) {
        std::fprintf(err, "zanfor: \"%s\": %s\n", input,
                     Translated("Messages", "First PhoneBook Entry not found!"));
        return kExitNoFirstEntry;
    }
    if (parse.Cut)
        std::fprintf(err, "zanfor: \"%s\": %s\n", input, PbeCutText(*parse.Cut).c_str());
    // The export's error tests true only when writing failed.
    if (const PbeFileError error = ExportPhonebookFile(output, PbeRows(parse.Entries), format)) {
        std::fprintf(err, "zanfor: %s\n", PbeWriteFailureText(output, *error).c_str());
        return kExitUnwritableOutput;
    }
    return kExitOk;
}

} // namespace

std::optional<int> RunCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err) {
    // A verb reads its own options, its --help among them.
    if (const std::optional<int> status = RunVerb(argc, argv, out, err))
        return status;
    // --help and --version are searched for in every word before the export is considered. So
    // "zanfor --export-phonebook a b --help" shows the help, and whichever of the two comes first
    // wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kHelpOption) == 0) {
            std::fputs(UsageText(), out);
            std::fputs(HelpOptionsText(), out);
            std::fputs("\n", out);
            std::fputs(Translated("CommandLine", kVerbsHelp), out);
            return kExitOk;
        }
        if (std::strcmp(argv[i], kVersionOption) == 0) {
            std::fputs("zanfor " ZANFOR_VERSION "\n", out);
            return kExitOk;
        }
    }
    // Only the first --export-phonebook is acted on. When it is not argv[1], wrong is true at once
    // and the usage error follows.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kExportOption) != 0)
            continue;
        // The two file names, and "--format FORMAT" (or "--format=FORMAT") before, between or
        // after them.
        std::vector<const char*> names;
        const char* formatName = "csv";
        bool wrong = i != 1;
        // k starts at 2, past the option itself. For example, "a.pbe --format vcard b.vcf" gives
        // the names a.pbe and b.vcf and the format vcard. A trailing "--format" with no value
        // falls to the dash check and makes the line wrong. A lone "-" is kept as a file name.
        for (int k = 2; k < argc && !wrong; ++k) {
            if (std::strcmp(argv[k], "--format") == 0 && k + 1 < argc)
                formatName = argv[++k];
            else if (std::strncmp(argv[k], "--format=", 9) == 0)
                formatName = argv[k] + 9;
            else if (argv[k][0] == '-' && argv[k][1] != '\0')
                wrong = true;
            else
                names.push_back(argv[k]);
        }
        if (wrong || names.size() != 2) {
            std::fputs(Translated("CommandLine",
                                  "zanfor: --export-phonebook takes two file names: PHONEBOOK "
                                  "CSV, and --format csv|csv-utf8|vcard\n"),
                       err);
            std::fputs(TryHelpText(), err);
            return kExitUsage;
        }
        // The format name is resolved after the word count is checked, so a wrong count is
        // reported before a wrong format.
        const std::optional<PbeExportFormat> format = PbeExportFormatNamed(formatName);
        if (!format) {
            std::fprintf(err,
                         Translated("CommandLine",
                                    "zanfor: --format takes csv, csv-utf8 or vcard, not '%s'\n"),
                         formatName);
            std::fputs(TryHelpText(), err);
            return kExitUsage;
        }
        return ExportPhonebook(names[0], names[1], *format, err);
    }
    // No option of ours was found, so the caller opens the window.
    return std::nullopt;
}

std::optional<int> RefuseWithoutDisplay(int argc, char* argv[], std::FILE* err) {
    // An environment variable counts only when it is set and not empty.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // A platform chosen by hand (offscreen, say) needs no display of the desktop's.
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return std::nullopt;
    // A platform named as a separate word counts as chosen by hand, just like QT_QPA_PLATFORM.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return std::nullopt;
    }
    // An option nobody knows is a wrong command line, with a display or without one; Qt's own
    // options ask for the window, which has no display.
    for (int i = 1; i < argc; ++i) {
        bool takesValue = false;
        // Words without a leading dash, and a lone "-", are plain arguments and are skipped.
        if (argv[i][0] != '-' || argv[i][1] == '\0')
            continue;
        if (!IsQtOption(argv[i], takesValue))
            return RefuseOption(argv[i], err);
        // A Qt option that takes a value skips that value too, so in "-title -x" the "-x" is not
        // refused.
        i += takesValue ? 1 : 0;
    }
    // This is reached only when every dash word is one of Qt's, which means the window is wanted
    // and there is no display for it.
    std::fputs(Translated("CommandLine",
                          "zanfor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY "
                          "are not set): run it in a desktop session; 'zanfor --help' lists what "
                          "runs without one\n"),
               err);
    return kExitNoDisplay;
}

std::optional<int> RefuseUnknownOptions(int argc, char* argv[], std::FILE* err) {
    // The first word with a dash and something after it is refused. A lone "-" passes.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0')
            return RefuseOption(argv[i], err);
    }
    return std::nullopt;
}
