#pragma once
// The phonebook's semicolon-separated export: four category lines, then one "PHONE" line per
// entry, each ending with CR LF, nothing quoted; names go out as their code-page 1251 bytes.
// The window exports its list and the command line the parsed file through the same rows.

#include "pbe/Parser.h"

#include <optional>
#include <string>
#include <vector>

class VFILE;

// One exported entry: the list's "#", "Name" (code page 1251) and "Phone".
struct PbeRow {
    std::string Number;
    std::string Name;
    std::string Phone;
};

// The rows of parsed entries, as the list shows them.
[[nodiscard]] std::vector<PbeRow> PbeRows(const std::vector<PbeEntry>& entries);

// Writes the export to an open file, one formatted write per line. True when every line was
// written whole.
[[nodiscard]] bool WritePbeExport(VFILE& file, const std::vector<PbeRow>& rows);

// Why a file could not be read or written, in the system's words ("No such file or
// directory"); nothing when it succeeded.
using PbeFileError = std::optional<std::string>;

// Writes the export to the named file, whole or not at all (the file a link names, when the
// name is a link): a failure never destroys an older file of that name, and no temporary file
// stays behind. A file without write permission, a folder or a device is refused.
[[nodiscard]] PbeFileError ExportPhonebookFile(const std::string& path,
                                               const std::vector<PbeRow>& rows);

// The message that a file could not be written (or opened), naming it and the reason.
[[nodiscard]] std::string PbeWriteFailureText(const std::string& path, const std::string& reason);
[[nodiscard]] std::string PbeOpenFailureText(const std::string& path, const std::string& reason);
