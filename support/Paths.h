#pragma once
// Local paths and directories. The separator is "/". Every text is cut to its buffer; a path
// that does not fit the helpers' own buffers (ZK_PATH_SIZE) is not entered or created at all.

#include "support/ZK_List3.h"

#include <cstddef>
#include <string>

inline constexpr size_t ZK_PATH_SIZE = 4096; // a local path: 4,095 characters

// One level of a directory path being created.
struct ZK_PATH {
    char text[ZK_PATH_SIZE];
};

// Appends "/" in place unless the text is empty or ends with "/" already, or the buffer (of
// size bytes) has no room for it.
void AddSlash(char* path, size_t size);

// Copies source into target (cut to targetSize - 1 characters), then AddSlash.
void AddSlashCopy(char* target, size_t targetSize, const char* source);

// The executable's folder with a trailing "/" into out (cut to outSize - 1); returns out.
char* ExeDirectory(char* out, size_t outSize);

// Makes ExeDirectory the current directory; non-zero on success.
int EnterExeDirectory();

// Makes the directory (with "/" appended when missing) current; non-zero on success.
int EnterDirectory(const char* directory);

// Creates the directory and every missing one above it. Reports nothing: callers find out
// when they write into it.
void CreatePath(const char* path);

// Tests and test harnesses: makes ExeDirectory answer path (a "/" is appended when missing)
// instead of the executable's real folder. An empty text or null restores the real folder.
void SetExeDirectoryForTests(const char* path);

// Zanfor's folder in the user's data home: $XDG_DATA_HOME/zanfor (an absolute path), else
// $HOME/.local/share/zanfor; empty when neither is set. The seem journal and the restores' undo
// archives live in it.
[[nodiscard]] std::string ZanforDataFolder();
