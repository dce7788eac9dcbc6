#include "program/CommandLine.h"

#include "pbe/Exporter.h"
#include "pbe/Parser.h"
#include "pbe/PhonebookFile.h"
#include "program/Verbs.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kHelpOption[] = "--help";
constexpr char kVersionOption[] = "--version";
constexpr char kExportOption[] = "--export-phonebook";

constexpr char kHelp[] =
    "Usage: zanfor [--export-phonebook PHONEBOOK CSV | --help | --version]\n"
    "       zanfor VERB [-v] ...\n"
    "\n"
    "Without an option, Zanfor opens its main window.\n"
    "\n"
    "  --export-phonebook PHONEBOOK CSV\n"
    "        convert the phonebook file PHONEBOOK into the semicolon-separated file CSV\n"
    "        (replacing it), exactly as the window's Export does, without opening a window\n"
    "  --help\n"
    "        show this help\n"
    "  --version\n"
    "        show the program's name and version\n"
    "\n"
    "Exit status of --export-phonebook: 0 the CSV file was written; 1 PHONEBOOK cannot be\n"
    "read; 2 the command line is wrong; 3 PHONEBOOK holds no first phonebook entry; 4 CSV\n"
    "cannot be written.\n";

int ExportPhonebook(const char* input, const char* output, std::FILE* err) {
    if (IsSameFile(input, output)) {
        std::fprintf(err, "zanfor: the CSV file \"%s\" is the phonebook file itself\n", output);
        return kExitUsage;
    }
    const PhonebookFile file = ReadPhonebookFile(input);
    if (!file.Bytes) {
        std::fprintf(err, "zanfor: %s\n",
                     PbeOpenFailureText(input, file.Error.value_or("")).c_str());
        return kExitUnreadableInput;
    }
    const PbeParse parse = ParsePhonebook(file.Bytes.get(), static_cast<std::size_t>(file.Size));
    if (!parse.FirstEntryFound) {
        std::fprintf(err, "zanfor: \"%s\": %s\n", input, kPbeNoFirstEntry);
        return kExitNoFirstEntry;
    }
    if (parse.Cut)
        std::fprintf(err, "zanfor: \"%s\": %s\n", input, PbeCutText(*parse.Cut).c_str());
    if (const PbeFileError error = ExportPhonebookFile(output, PbeRows(parse.Entries))) {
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kHelpOption) == 0) {
            std::fputs(kHelp, out);
            std::fputs("\n", out);
            std::fputs(kVerbsHelp, out);
            return kExitOk;
        }
        if (std::strcmp(argv[i], kVersionOption) == 0) {
            std::fputs("zanfor " ZANFOR_VERSION "\n", out);
            return kExitOk;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kExportOption) != 0)
            continue;
        if (i != 1 || argc != 4) {
            std::fprintf(err, "zanfor: --export-phonebook takes two file names: PHONEBOOK CSV\n"
                              "Try 'zanfor --help'.\n");
            return kExitUsage;
        }
        return ExportPhonebook(argv[2], argv[3], err);
    }
    return std::nullopt;
}

std::optional<int> RefuseWithoutDisplay(int argc, char* argv[], std::FILE* err) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // A platform chosen by hand (offscreen, say) needs no display of the desktop's.
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return std::nullopt;
    }
    std::fputs("zanfor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
               "set): run it in a desktop session; 'zanfor --help' lists what runs without one\n",
               err);
    return kExitNoDisplay;
}

std::optional<int> RefuseUnknownOptions(int argc, char* argv[], std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(err, "zanfor: unknown option '%s'\nTry 'zanfor --help'.\n", argv[i]);
            return kExitUsage;
        }
    }
    return std::nullopt;
}
