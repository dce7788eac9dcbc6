#pragma once
// The exit statuses of `zanfor` without a window: the command line's own (the help, the version,
// the phonebook export) and the verbs'. Scripts act on them, so their numbers stay as they are.

// The command line's own.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadableInput = 1;  // the phonebook file cannot be read
inline constexpr int kExitUsage = 2;            // the command line is wrong
inline constexpr int kExitNoFirstEntry = 3;     // the phonebook file holds no first entry
inline constexpr int kExitUnwritableOutput = 4; // the CSV file cannot be written
inline constexpr int kExitNoDisplay = 1;        // the window has no display to open on

// The verbs' (2, a wrong command line, is the command line's own).
inline constexpr int kExitFailed = 1;  // an item failed; each is named on standard error
inline constexpr int kExitNoPhone = 3; // the phone library cannot be loaded, or no phone came
// Ctrl+C stopped it between two chunks. A verb returns it for any stopping signal; RunVerb
// answers 128 and the signal's number (PhoneSession::StoppedStatus): 130 for Ctrl+C, 143 for
// SIGTERM, 129 for SIGHUP.
inline constexpr int kExitStopped = 130;
