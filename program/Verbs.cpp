// The verbs' table: their names, their usage and help, how many words each takes, and the
// reading of their options.

#include "program/Verbs.h"

#include "program/PhoneSession.h"
#include "support/BackupKeys.h"
#include "support/Texts.h"

#include <algorithm>
#include <cstring>

// Marks a text of a table for lupdate where it is written; the text is looked up with
// Translated("CommandLine", ...) where it is shown, in the language spoken then.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

// One row of the command-line table. Rows are initialised by position, so the three trailing flags
// are set only by rows that spell them out, as rmdir does for -r and backup and restore do for
// their options.
struct Verb {
    const char* name;  // one word, or "seem read"
    const char* usage; // after "zanfor "
    const char* help;  // what it does, lines of two spaces' indent (in English: translated where
                       // shown)
    std::size_t minWords;
    std::size_t maxWords; // 0: no limit
    bool longOption;      // takes -l
    bool journalOption;   // takes --no-journal
    // run receives the VerbLine filled from the options and words and returns the process exit
    // status.
    int (*run)(const VerbLine&);
    bool backupOptions = false;   // takes --only KEY,...
    bool restoreOptions = false;  // takes --verify and --list
    bool recursiveOption = false; // takes -r
};

// clang-format off
constexpr Verb kVerbs[] = {
    {"ls", "ls [-l] [PHONEPATH]", QT_TRANSLATE_NOOP("CommandLine",
     "  Without PHONEPATH, the phone's volumes, one a line (\"/a/\"). With a volume or a\n"
     "  directory, its subdirectories (name and \"/\") then its files, one a line; with a file,\n"
     "  that file. -l puts the size in bytes and the attributes before each file's name,\n"
     "  separated by tabs.\n"),
     0, 1, true, false, VerbLs},
    {"get", "get PHONEFILE... DEST", QT_TRANSLATE_NOOP("CommandLine",
     "  Reads each phone file whole. DEST is a folder, where the files keep their names, or,\n"
     "  for one file, the local file's name. A file is written whole or not at all.\n"),
     2, 0, false, false, VerbGet},
    {"put", "put LOCALFILE... PHONEDIR", QT_TRANSLATE_NOOP("CommandLine",
     "  Sends each local file into the phone directory under its own name, after the checks\n"
     "  of the window's Upload (the volume's free space among them). A file the phone did not\n"
     "  take whole is deleted from it again.\n"),
     2, 0, false, false, VerbPut},
    {"rm", "rm PHONEFILE...", QT_TRANSLATE_NOOP("CommandLine",
     "  Deletes the phone files.\n"), 1, 0, false, false, VerbRm},
    {"mkdir", "mkdir PHONEDIR", QT_TRANSLATE_NOOP("CommandLine",
     "  Makes the phone directory, with the marker file \"kx_newfolder.txt\" in it by which\n"
     "  later listings find it.\n"),
     1, 1, false, false, VerbMkdir},
    {"rmdir", "rmdir [-r] PHONEDIR", QT_TRANSLATE_NOOP("CommandLine",
     "  Deletes the phone directory when it holds nothing but its marker file\n"
     "  \"kx_newfolder.txt\"; one that holds files or directories is refused, and named with\n"
     "  what it holds, unless -r says to delete it with everything in it. Whether it is gone\n"
     "  is tried by making its marker file in it again.\n"),
     1, 1, false, false, VerbRmdir, false, false, true},
    {"backup", "backup [--only KEY,...] ARCHIVE", QT_TRANSLATE_NOOP("CommandLine",
     "  Backs up the phone's files of the categories named (every category without --only) into\n"
     "  the tar archive ARCHIVE, written whole or not at all. Its first member, "
     "zanfor-backup.json,\n"
     "  lists every file with its size, attributes and SHA-256; a file that could not be read is\n"
     "  listed as missing and named here. Keys: java, sound, web, itap, language, alarms, menus,\n"
     "  video, audio, images, finlight, phonebook.\n"),
     1, 1, false, false, VerbBackup, true, false},
    {"restore", "restore [--only KEY,...] [--verify] [--no-undo] ARCHIVE | restore --list ARCHIVE",
     QT_TRANSLATE_NOOP("CommandLine",
     "  Checks the whole archive first (every member listed, of its size and SHA-256, every name\n"
     "  one the phone can hold) and what the phone can take (its volumes, the paths, the room\n"
     "  in the order the files go): any fault sends nothing. Then reads whole every phone file\n"
     "  it replaces; a file the phone holds already, byte for byte, is skipped. What the phone\n"
     "  has is kept in an undo archive, printed as 'undo archive: PATH', in\n"
     "  $XDG_DATA_HOME/zanfor/restore-undo; when it cannot be kept, nothing is sent, unless\n"
     "  --no-undo says to go on without it. Then puts the archive's files back on the phone\n"
     "  (every file without --only; with it, those whose paths are of the categories named),\n"
     "  replacing files of the same path, with their attributes; missing directories are\n"
     "  made. A replacement the phone did not take is put back as it was. 'zanfor restore\n"
     "  PATH' of the undo archive undoes the restore: the files replaced come back, the files\n"
     "  and directories it made are deleted. --verify reads every file back and compares it\n"
     "  with the archive. --list lists the archive's files without a phone (an undo\n"
     "  archive's files to delete as 'absent'). ARCHIVE may be a pipe (/dev/stdin).\n"),
     1, 1, false, false, VerbRestore, true, true},
    {"seem read", "seem read SEEM REC FILE", QT_TRANSLATE_NOOP("CommandLine",
     "  Reads record REC of seem SEEM (hexadecimal, as in the seem editor) into the .seem\n"
     "  file FILE, written whole or not at all.\n"),
     3, 3, false, false, VerbSeemRead},
    {"seem write", "seem write [--no-journal] SEEM REC FILE", QT_TRANSLATE_NOOP("CommandLine",
     "  Sends the .seem file FILE (at most 65,536 bytes) as record REC of seem SEEM. First the\n"
     "  record as the phone has it is kept in the seem journal\n"
     "  ($XDG_DATA_HOME/zanfor/seem-journal); when it cannot be kept, nothing is sent, unless\n"
     "  --no-journal says to send it without a copy.\n"),
     3, 3, false, true, VerbSeemWrite},
    {"seem history", "seem history [SEEM REC]", QT_TRANSLATE_NOOP("CommandLine",
     "  Lists the seem journal's copies, newest first, one a line: seem, record, the local time\n"
     "  it was kept, its size in bytes and its file, separated by tabs; with SEEM and REC, that\n"
     "  record's only. A copy goes back with 'zanfor seem write SEEM REC FILE'.\n"),
     0, 2, false, false, VerbSeemHistory},
};
// clang-format on

// The verb that the command line names, and how many of its words the name takes.
const Verb* FindVerb(int argc, char* argv[], int& nameWords) {
    // Rows are tried in table order, and the first match wins. A one-word name must equal argv[1]
    // whole; a two-word name needs argv[1] to equal the part before the space and argv[2] the part
    // after it.
    for (const Verb& verb : kVerbs) {
        const char* space = std::strchr(verb.name, ' ');
        if (!space && std::strcmp(argv[1], verb.name) == 0) {
            nameWords = 1;
            return &verb;
        }
        // For "seem read" the space is at offset 4, so argv[1] must match "seem" and end at index
        // 4; "seemx read" therefore fails. The check argc > 2 ensures argv[2] exists.
        if (space && argc > 2 && std::strncmp(argv[1], verb.name, space - verb.name) == 0 &&
            argv[1][space - verb.name] == '\0' && std::strcmp(argv[2], space + 1) == 0) {
            nameWords = 2;
            return &verb;
        }
    }
    return nullptr;
}

// "images,audio" into its keys.
void SplitKeys(const std::string& text, std::vector<std::string>& keys) {
    // Splits at every comma and keeps empty pieces. "images,,audio" gives images, an empty key and
    // audio, and an empty text gives one empty key. ReadOptions then looks each key up in the
    // category list.
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = text.find(',', from);
        // When no comma is left, comma is npos and substr takes the rest of the text.
        keys.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
}

bool IsSeemWord(const char* word) {
    return std::strcmp(word, "seem") == 0;
}

// "Usage: zanfor USAGE", its line: the usage itself (options and placeholders) stays as it is.
void PrintUsage(const char* usage, std::FILE* file) {
    // Only the "Usage: zanfor" frame is translated. The usage is passed as an argument, so
    // placeholders such as PHONEPATH stay as written.
    std::fprintf(file, Translated("CommandLine", "Usage: zanfor %s\n"), usage);
}

void VerbHelp(const Verb& verb, std::FILE* out) {
    PrintUsage(verb.usage, out);
    std::fputc('\n', out);
    // The English help stored in the table is the lookup key; it is translated only here, into the
    // language spoken when the help is printed.
    std::fputs(Translated("CommandLine", verb.help), out);
}

// Writes the message, the verb's usage and the hint to err, then returns kExitUsage, so callers
// can return this call's result directly.
int Usage(const char* verbUsage, const std::string& message, std::FILE* err) {
    std::fprintf(err, "zanfor: %s\n", message.c_str());
    PrintUsage(verbUsage, err);
    std::fputs(Translated("CommandLine", "Try 'zanfor --help'.\n"), err);
    return kExitUsage;
}

// Takes the options (-v, -l and -r where the verb has them, --help) out of the words after the
// verb's name; "--" ends them. A word "-" alone is no option. Nothing when the command line is
// complete; otherwise the exit status.
std::optional<int> ReadOptions(const Verb& verb, const std::vector<std::string>& words,
                               VerbLine& line) {
    // options turns false at "--"; after that every word, even one starting with "-", is kept as
    // an argument.
    bool options = true;
    bool pendingOnly = false; // the word after --only is its keys
    for (const std::string& word : words) {
        // The word after a bare --only is always taken as its keys, even when it is "--" or looks
        // like an option.
        if (pendingOnly) {
            SplitKeys(word, line.only);
            pendingOnly = false;
        } else if (options && word == "--") {
            options = false;
        } else if (options && word == "--help") {
            VerbHelp(verb, line.out);
            return kExitOk;
        } else if (options && word == "-v") {
            line.verbose = true;
        } else if (options && word == "-l" && verb.longOption) {
            line.longList = true;
        } else if (options && word == "-r" && verb.recursiveOption) {
            line.recursive = true;
        } else if (options && verb.backupOptions &&
                   (word == "--only" || word.rfind("--only=", 0) == 0)) {
            // Both "--only KEY,..." and "--only=KEY,..." are accepted. For "--only=images", the
            // seven characters of "--only=" are dropped, leaving "images". Repeated --only options
            // add to the same list.
            pendingOnly = word == "--only";
            if (!pendingOnly)
                SplitKeys(word.substr(7), line.only);
        } else if (options && verb.restoreOptions && word == "--verify") {
            line.verify = true;
        } else if (options && verb.restoreOptions && word == "--list") {
            line.listOnly = true;
        } else if (options && verb.restoreOptions && word == "--no-undo") {
            line.noUndo = true;
        } else if (options && word == "--no-journal" && verb.journalOption) {
            line.noJournal = true;
        } else if (options && word.size() > 1 && word[0] == '-') {
            return Usage(verb.usage,
                         FormatText(Translated("CommandLine", "%s: unknown option '%s'"), verb.name,
                                    word.c_str()),
                         line.err);
        } else {
            line.words.push_back(word);
        }
    }
    // A trailing --only with nothing after it is a usage error, not an empty key list.
    if (pendingOnly)
        return Usage(verb.usage,
                     FormatText(Translated("CommandLine", "%s: --only takes the keys"), verb.name),
                     line.err);
    // Keys are checked only after all words are read, so the first unknown key in command-line
    // order is the one named.
    for (const std::string& key : line.only) {
        if (std::find(std::begin(kBackupKeys), std::end(kBackupKeys), key) == std::end(kBackupKeys))
            return Usage(verb.usage,
                         FormatText(Translated("CommandLine", "%s: unknown category '%s'"),
                                    verb.name, key.c_str()),
                         line.err);
    }
    // Word counts are checked last, on the words left after options; a maxWords of 0 sets no upper
    // limit.
    if (line.words.size() < verb.minWords ||
        (verb.maxWords != 0 && line.words.size() > verb.maxWords))
        return Usage(
            verb.usage,
            FormatText(Translated("CommandLine", "%s: wrong number of arguments"), verb.name),
            line.err);
    return std::nullopt;
}

} // namespace

// The English; `zanfor --help` shows it in the language spoken (Translated).
// clang-format off
const char kVerbsHelp[] = QT_TRANSLATE_NOOP("CommandLine",
    "Without a window (no display needed), each on the phone of the phone library:\n"
    "  ls [-l] [PHONEPATH]        list the volumes, a directory or a file\n"
    "  get PHONEFILE... DEST      copy phone files to the computer\n"
    "  put LOCALFILE... PHONEDIR  copy local files to the phone\n"
    "  rm PHONEFILE...            delete phone files\n"
    "  mkdir PHONEDIR             make a phone directory\n"
    "  rmdir [-r] PHONEDIR        delete an empty phone directory (-r: a full one)\n"
    "  backup [--only KEY,...] ARCHIVE\n"
    "                             back up the phone's files of the categories into a tar file\n"
    "  restore [--only KEY,...] [--verify] [--no-undo] ARCHIVE\n"
    "                             put a backup's files back on the phone, what it replaces\n"
    "                             kept in an undo archive first (restore that to undo it);\n"
    "                             --list lists them\n"
    "  seem read SEEM REC FILE    save a seem record in a .seem file\n"
    "  seem write [--no-journal] SEEM REC FILE\n"
    "                             send a .seem file as a seem record, the phone's record\n"
    "                             kept in the seem journal first (--no-journal: sent even\n"
    "                             when no copy can be kept)\n"
    "  seem history [SEEM REC]    list the seem journal's copies of records overwritten\n"
    "A phone path is absolute (\"/a/mobile/picture/flower.png\"); a volume is \"/a/\" or \"/a\".\n"
    "-v shows the phone's log lines on standard error; 'zanfor VERB --help' tells one verb.\n"
    "Exit status: 0 every item was done; 1 an item failed (each is named); 2 the command\n"
    "line is wrong; 3 the phone library cannot be loaded or no phone is connected; 130\n"
    "stopped by Ctrl+C (143 by SIGTERM, 129 by SIGHUP) with nothing part-way left. A second\n"
    "Ctrl+C ends a verb at once, when a phone call does not come back.\n");
// clang-format on

void VerbError(const VerbLine& line, const std::string& message) {
    // Each error line starts with the program and verb names, such as "zanfor: rm: " followed by
    // the message.
    std::fprintf(line.err, "zanfor: %s: %s\n", line.verb.c_str(), message.c_str());
}

std::optional<int> RunVerb(int argc, char* argv[], std::FILE* out, std::FILE* err) {
    // -v may also come before the verb ("zanfor -v get ...").
    int first = 1;
    // Any number of leading -v words are skipped, each matched only as a whole word. Verbosity is
    // set when at least one was seen.
    while (first < argc && std::strcmp(argv[first], "-v") == 0)
        ++first;
    // A command line of nothing but -v, or of no words at all, names no verb and returns nullopt.
    if (first >= argc)
        return std::nullopt;
    int nameWords = 0;
    // argc and argv are shifted so that argv[1] inside FindVerb is the first word after the
    // leading -v words. For "zanfor -v seem read 12 1 f", first is 2, and FindVerb sees seem and
    // read as argv[1] and argv[2].
    const Verb* verb = FindVerb(argc - first + 1, argv + first - 1, nameWords);
    if (!verb) {
        if (argv[first][0] == '-')
            return std::nullopt; // an option of the window's, or one refused with its name
        // A bare "seem", or "seem" followed by anything but read, write or history, gets seem's
        // own usage instead of the unknown-verb message.
        if (!IsSeemWord(argv[first])) {
            // A word that is no option is a verb misspelt: the window takes no such word, and a
            // script is better told so than shown the window, or told there is no display.
            std::fprintf(err, Translated("CommandLine", "zanfor: unknown verb '%s'\n"),
                         argv[first]);
            std::fputs(Translated("CommandLine", "Try 'zanfor --help'.\n"), err);
            return kExitUsage;
        }
        // "seem" without read or write.
        return Usage("seem read|write SEEM REC FILE | seem history [SEEM REC]",
                     Translated("CommandLine", "seem: read, write or history?"), err);
    }
    VerbLine line;
    line.verb = verb->name;
    line.out = out;
    line.err = err;
    // verbose starts true when -v came before the verb; ReadOptions can still set it from a -v
    // after the verb.
    line.verbose = first > 1;
    // The words handed to ReadOptions start after the verb's one or two name words.
    const std::vector<std::string> words(argv + first + nameWords, argv + argc);
    if (const std::optional<int> status = ReadOptions(*verb, words, line))
        return status;
    const int status = verb->run(line);
    // kExitStopped from a verb is replaced by PhoneSession::StoppedStatus(); every other status
    // passes through unchanged.
    return status == kExitStopped ? PhoneSession::StoppedStatus() : status;
}
