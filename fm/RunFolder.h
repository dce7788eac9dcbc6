#pragma once
// Where Run puts its copies of phone files: a folder only the user can reach. A fixed name in
// the shared temporary folder could be planted by another user (a link there would make the
// program overwrite a file of theirs), so the copies go to "zanfor" in the user's runtime
// folder, or else to "zanfor-<uid>" in the temporary folder, made with mode 0700 and checked to
// be the user's own real folder, closed to everyone else.

#include <string>
#include <string_view>
#include <sys/types.h>

// The file name prefix of Run's copies.
inline constexpr std::string_view kRunCopyPrefix = "kx_temp_file_";

struct RunFolder {
    std::string path;    // without a trailing "/"; empty when refused
    std::string problem; // why it was refused: "a link stands in its place"
};

// The folder for Run's copies, made when missing. runtimeFolder ($XDG_RUNTIME_DIR) is used
// when it is an absolute path of an existing folder; otherwise tempFolder. What stands at the
// folder's place is refused when it is a link, not a folder, not owned by owner, or open to
// the group or others.
[[nodiscard]] RunFolder PrepareRunFolder(const std::string& runtimeFolder,
                                         const std::string& tempFolder, uid_t owner);

// The copy's path in the folder: "kx_temp_file_" and the item name (photo.jpg gives
// folder/kx_temp_file_photo.jpg). Empty when the name could lead out of the folder or name no
// file (empty, "." or "..", holding a "/" or a NUL), or the name or path is too long.
[[nodiscard]] std::string RunCopyPath(const std::string& folder, std::string_view itemName);
