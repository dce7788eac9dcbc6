/*
 * Prepares the computer's side of phone transfers: names from the phone are checked before they
 * become local paths, folders are made without following a link in their place, files are written
 * whole, and local files are checked and read for sending within the 0x7FFFFFFF-byte limit.
 * LocalPathProblem builds on LocalNameProblem, and ReadLocalFileWhole applies the size limit again
 * after LocalUploadProblem.
 */
#include "phonefs/LocalFiles.h"

#include "support/Texts.h"
#include "support/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string LocalNameProblem(std::string_view name) {
    if (name.empty())
        return Translated("Messages", "the name is empty");
    if (name == "." || name == "..")
        return FormatText(Translated("Messages", "the name \"%s\" is a folder's own mark"),
                          std::string(name).c_str());
    if (name.find('/') != std::string_view::npos)
        return Translated("Messages", "the name holds \"/\"");
    if (name.find('\0') != std::string_view::npos)
        return Translated("Messages", "the name holds a NUL");
    // Length is counted in bytes, not characters, so a 256-byte UTF-8 name is refused even when it
    // shows fewer letters; the checks above come first, so an empty name reports empty, not its
    // length.
    if (name.size() > kMaxLocalNameLength)
        return FormatText(Translated("Messages", "the name is longer than %zu bytes"),
                          kMaxLocalNameLength);
    return {};
}

std::string LocalPathProblem(const std::string& folder, std::string_view name, std::string& path) {
    if (std::string problem = LocalNameProblem(name); !problem.empty())
        return problem;
    // On a name problem path is left as it was; from here on it holds the joined text, even when
    // the length check then fails.
    path = folder;
    path.append(name);
    // Room for the temporary name the file is first written under, beside it, as well.
    if (std::max(path.size(), TemporaryPathBeside(path).size()) > kMaxLocalPathLength)
        return FormatText(Translated("Messages", "the local path is longer than %zu bytes"),
                          kMaxLocalPathLength);
    return {};
}

std::string CreateLocalFolder(const std::string& path) {
    std::error_code error;
    // A link standing there may lead anywhere: what goes into this folder must stay inside
    // the folder the user chose.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return Translated("Messages", "a link stands in its place");
    // An existing folder is no error here; the is_directory test below refuses anything else
    // standing at the path.
    std::filesystem::create_directories(path, error);
    if (error)
        return SystemErrorText(error.value());
    if (!std::filesystem::is_directory(path, error))
        return Translated("Messages", "it is not a folder");
    return {};
}

std::string WriteLocalFileWhole(const std::string& path, const std::uint8_t* data,
                                std::size_t size) {
    if (size > kMaxUploadSize)
        return Translated("Messages", "the file is 2 GiB or larger");
    // A link in the chosen folder is replaced, never followed out of it.
    return WriteFileWhole(path, data, size, LinkAtPath::Replace);
}

std::string LocalUploadProblem(const std::string& path, std::int32_t& size) {
    std::error_code error;
    // status follows links, so a link to a regular file is judged as that file; a missing file
    // fails here.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return FormatText(Translated("Messages", "it cannot be opened: %s"),
                          SystemErrorText(error.value()).c_str());
    if (std::filesystem::is_directory(status))
        return Translated("Messages", "it is a folder");
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error)
        return FormatText(Translated("Messages", "its size cannot be read: %s"),
                          SystemErrorText(error.value()).c_str());
    if (length > kMaxUploadSize)
        return Translated("Messages", "it is 2 GiB or larger");
    // The cast keeps every value: length was just shown to be at most 0x7FFFFFFF.
    size = static_cast<std::int32_t>(length);
    return {};
}

std::string ReadLocalFileWhole(const std::string& path, LocalFile& file) {
    // The cap is one past the limit so that a file of exactly 0x7FFFFFFF bytes still reads and
    // anything longer shows as tooLarge, even if the file grew after LocalUploadProblem looked at
    // it.
    FileRead read = ReadFileWhole(path, std::uint64_t{kMaxUploadSize} + 1);
    if (read.tooLarge)
        return Translated("Messages", "it is 2 GiB or larger");
    if (!read.error.empty())
        return FormatText(Translated("Messages", "it cannot be read: %s"), read.error.c_str());
    // The size is taken before the bytes are moved out of read.
    file.size = static_cast<std::int32_t>(read.bytes.size());
    file.data = std::move(read.bytes);
    return {};
}

std::string LocalFileName(const std::string& path) {
    // With no "/" the whole path is the name; "/p/x.jpg" gives "x.jpg", and "dir/" gives an empty
    // name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
