#pragma once
// What the program does from its command line before any window exists: the help, the version,
// and the phonebook export without a window (the reader's parser and export, as the window uses
// them).
//
//   zanfor --export-phonebook PHONEBOOK CSV
//   zanfor --help
//   zanfor --version      "zanfor" and the version of the CMake project, which the package
//                         carries too

#include "program/ExitStatus.h"

#include <cstdio>
#include <optional>

// Runs what the command line asks for when it names one of the options above: the exit status.
// Nothing when the program is to open its window (no option of ours; Qt's own options such as
// -platform pass through). The first of --help and --version wins over everything else. Help and
// version go to `out`, messages to `err`.
std::optional<int> RunCommandLine(int argc, char* argv[], std::FILE* out = stdout,
                                  std::FILE* err = stderr);

// Before the application object exists: when no display can be reached (none named in the
// environment, no platform chosen by hand), an option that is none of Qt's is refused as
// RefuseUnknownOptions refuses it (a mistyped option is told so, display or not); otherwise one
// line on `err` says how to run the window and that --help lists what runs without one, and
// the exit status is kExitNoDisplay. Qt itself would abort with a core dump instead.
std::optional<int> RefuseWithoutDisplay(int argc, char* argv[], std::FILE* err = stderr);

// Once the application object has taken Qt's own options out of the command line: an option
// left over is one nobody knows (a mistyped "--export-phonebok", say). It is named on `err`
// with the usage and the exit status is kExitUsage, instead of a window opening as if nothing
// had been asked.
std::optional<int> RefuseUnknownOptions(int argc, char* argv[], std::FILE* err = stderr);
