#pragma once
// The command line's verbs: `zanfor VERB ...` runs one phone operation without a window or a
// display, through the same core functions as the window's commands, on the same phone library
// and phone image ($ZANFOR_PHONE). Nothing is written to the settings file.
//
//   zanfor ls [-l] [PHONEPATH]              zanfor rm PHONEFILE...
//   zanfor get PHONEFILE... DEST            zanfor mkdir PHONEDIR
//   zanfor put LOCALFILE... PHONEDIR        zanfor rmdir [-r] PHONEDIR
//   zanfor seem read SEEM REC FILE          zanfor seem write [--no-journal] SEEM REC FILE
//   zanfor seem history [SEEM REC]
//
// -v (with any verb) shows the phone wrapper's log lines on standard error.

#include "program/ExitStatus.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Runs the verb that argv[1] names: its exit status. Nothing when argv[1] names no verb.
std::optional<int> RunVerb(int argc, char* argv[], std::FILE* out, std::FILE* err);

// The verbs' lines of `zanfor --help`.
extern const char kVerbsHelp[];

// ---- Shared by the verbs' files ------------------------------------------------------------

// One verb's command line, once its options are taken.
struct VerbLine {
    std::string verb;               // "ls", "seem read"
    std::vector<std::string> words; // the positional arguments
    bool verbose = false;           // -v
    bool longList = false;          // -l (ls)
    std::vector<std::string> only;  // --only KEY,... (backup, restore): the categories
    bool verify = false;            // --verify (restore)
    bool listOnly = false;          // --list (restore)
    bool noJournal = false;         // --no-journal (seem write)
    bool noUndo = false;            // --no-undo (restore): go on without an undo archive
    bool recursive = false;         // -r (rmdir): a directory that holds files or directories
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// "zanfor: VERB: " and the message, on standard error.
void VerbError(const VerbLine& line, const std::string& message);

int VerbLs(const VerbLine& line);
int VerbGet(const VerbLine& line);
int VerbPut(const VerbLine& line);
int VerbRm(const VerbLine& line);
int VerbMkdir(const VerbLine& line);
int VerbRmdir(const VerbLine& line);
int VerbBackup(const VerbLine& line);
int VerbRestore(const VerbLine& line);
int VerbSeemRead(const VerbLine& line);
int VerbSeemWrite(const VerbLine& line);
int VerbSeemHistory(const VerbLine& line);
