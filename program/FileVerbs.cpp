// The file verbs: ls, get, put, rm, mkdir and rmdir, each over the file manager's core as the
// window's commands use it. Every item is tried; a failed one is named on standard error and
// the others are still done.

#include "fm/FileKinds.h"
#include "fm/LocalFiles.h"
#include "fm/Model.h"
#include "fm/ModelEdits.h"
#include "fm/PhoneCore.h"
#include "fm/VolumeListing.h"
#include "program/CommandLine.h"
#include "program/PhoneSession.h"
#include "program/Verbs.h"

#include <sys/stat.h>

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The directory a path lies in (ending with "/") and its last name.
std::string ParentOf(const std::string& path) {
    const std::string bare = WithoutSlash(path);
    return bare.substr(0, bare.rfind('/') + 1);
}
std::string NameOf(const std::string& path) {
    const std::string bare = WithoutSlash(path);
    return bare.substr(bare.rfind('/') + 1);
}

bool IsVolumePath(const std::string& path) {
    return WithSlash(path) == PhoneVolumeOf(path);
}

// A volume named without its last slash ("/a", as a shell's user types a folder) is the volume
// "/a/", as ls prints it; every other path stays as it is.
std::string VolumeWithSlash(std::string path) {
    if (path.size() > 1 && path.front() == '/' && path.find('/', 1) == std::string::npos)
        path += '/';
    return path;
}

// Every phone path the phone can hold, and a file's path does not end with "/"; otherwise the
// command line is refused before any call.
std::optional<int> RefuseBadPaths(const VerbLine& line, const std::vector<std::string>& paths,
                                  bool files) {
    for (const std::string& given : paths) {
        const std::string path = VolumeWithSlash(given);
        std::string problem = PhonePathProblem(path);
        if (problem.empty() && files && (path.back() == '/' || IsVolumePath(path)))
            problem = "it names a directory, not a file";
        if (!problem.empty()) {
            VerbError(line, given + ": " + problem);
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The model's record of the phone file; null when the listing holds none.
P2KFILE* FindPhoneFile(const std::string& path) {
    ZK_List3<P2KFILE>* files = FindFiles(ParentOf(path));
    return files ? FindFileRecord(*files, path) : nullptr;
}

void Print(std::FILE* out, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fputc('\n', out);
}

void PrintFile(const VerbLine& line, const P2KFILE& file) {
    if (line.longList)
        std::fprintf(line.out, "%u\t%s\t", file.Size, AttributeText(file.Attributes).c_str());
    Print(line.out, file.Name);
}

// Lists the volumes of the paths; false, said on standard error, when the phone could not be
// listed: a verb then cannot tell what the phone holds and touches nothing.
bool Listed(const VerbLine& line, PhoneSession& session, const std::vector<std::string>& paths) {
    const PhoneListing listed = session.ListVolumesOf(paths);
    if (listed.Whole())
        return true;
    VerbError(line, "the phone could not be listed: " + listed.Problem());
    return false;
}

// What the model's directory (ending with "/") holds besides its marker file, as a list of
// the first few names (a subdirectory's with "/") and how many more; empty when nothing.
std::string HeldText(const std::string& directory) {
    constexpr std::size_t kNamed = 5;
    std::vector<std::string> names;
    if (const ZK_List3<P2KDIR>* dirs = FindDirs(directory)) {
        for (const P2KDIR& dir : *dirs)
            names.push_back(dir.Name + "/");
    }
    if (const ZK_List3<P2KFILE>* files = FindFiles(directory)) {
        for (const P2KFILE& file : *files) {
            if (file.Name != kMarkerFileName)
                names.push_back(file.Name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
        text += (i > 0 ? ", " : "") + names[i];
    if (names.size() > kNamed)
        text += " and " + std::to_string(names.size() - kNamed) + " more";
    return text;
}

// The status at the end: stopped, an item failed, or all done.
int Status(bool failed) {
    if (PhoneSession::Interrupted())
        return kExitStopped;
    return failed ? kExitFailed : kExitOk;
}

void SayStopped(const VerbLine& line, const std::string& path, const char* undone) {
    VerbError(line, "stopped at " + path + ": " + undone);
}

std::string SendProblem(const std::string& localPath, const SendOutcome& sent) {
    switch (sent.result) {
    case SendResult::LocalProblem:
    case SendResult::NameProblem:
    case SendResult::NotReadable:
        return localPath + ": " + sent.problem;
    case SendResult::PathTooLong:
        return localPath + ": the phone path " + sent.phonePath + " is longer than " +
               std::to_string(kMaxPhonePathLength) + " characters";
    case SendResult::FreeSpaceUnknown:
        return localPath + ": the phone did not tell the free space of " +
               PhoneVolumeOf(sent.phonePath);
    case SendResult::NoRoom:
        return localPath + ": " + std::to_string(sent.size) + " bytes, and " +
               PhoneVolumeOf(sent.phonePath) + " has " + std::to_string(sent.freeSpace) +
               " bytes free";
    case SendResult::NotCreated:
        return sent.phonePath + ": the phone did not create it";
    case SendResult::NotTaken:
        return sent.phonePath + ": the phone did not take all of it; " +
               (sent.partDeleted ? "its part was deleted"
                                 : "its part stays on the phone (it could not be deleted)");
    case SendResult::Sent:
        break;
    }
    return {};
}

} // namespace

int VerbLs(const VerbLine& line) {
    const std::string path =
        line.words.empty() ? std::string() : VolumeWithSlash(line.words.front());
    if (!line.words.empty()) {
        if (const std::optional<int> refused = RefuseBadPaths(line, {path}, false))
            return *refused;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (line.words.empty()) {
        const std::optional<std::vector<std::string>> volumes = ReadVolumeNames(session.Phone());
        if (!volumes) {
            VerbError(line, "the phone did not name its volumes");
            return kExitFailed;
        }
        for (const std::string& volume : *volumes)
            Print(line.out, volume);
        return kExitOk;
    }
    if (!Listed(line, session, {path}))
        return kExitFailed;
    const std::string directory = WithSlash(path);
    if (ZK_List3<P2KFILE>* files = FindFiles(directory)) {
        if (const ZK_List3<P2KDIR>* dirs = FindDirs(directory)) {
            for (const P2KDIR& dir : *dirs)
                Print(line.out, dir.Name + "/");
        }
        for (const P2KFILE& file : *files)
            PrintFile(line, file);
        return kExitOk;
    }
    if (const P2KFILE* file = path.back() == '/' ? nullptr : FindPhoneFile(path)) {
        PrintFile(line, *file);
        return kExitOk;
    }
    VerbError(line, path + ": no such file or directory on the phone");
    return kExitFailed;
}

int VerbGet(const VerbLine& line) {
    const std::vector<std::string> paths(line.words.begin(), line.words.end() - 1);
    const std::string& dest = line.words.back();
    if (const std::optional<int> refused = RefuseBadPaths(line, paths, true))
        return *refused;
    struct stat st {};
    const bool toFolder = ::stat(dest.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!toFolder && paths.size() > 1) {
        VerbError(line, dest + ": not a folder; several files go into a folder");
        return kExitUsage;
    }
    if (dest.empty()) {
        VerbError(line, "DEST is empty");
        return kExitUsage;
    }
    // Into a folder, a later file of an earlier one's name would replace it: refused before
    // the first read, the earlier one copied. A file named twice is copied once.
    std::vector<bool> skipped(paths.size(), false);
    bool failed = false;
    for (std::size_t i = 0; toFolder && i < paths.size(); ++i) {
        for (std::size_t first = 0; first < i && !skipped[i]; ++first) {
            if (skipped[first] || NameOf(paths[first]) != NameOf(paths[i]))
                continue;
            skipped[i] = true;
            if (paths[first] == paths[i]) {
                VerbError(line, paths[i] + ": named twice; copied once");
            } else {
                VerbError(line, paths[i] + ": not copied: " + paths[first] +
                                    " has its name and goes to " + WithSlash(dest) +
                                    NameOf(paths[i]));
                failed = true;
            }
        }
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, paths))
        return kExitFailed;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (PhoneSession::Interrupted()) {
            SayStopped(line, path, "it and the files after it were not copied");
            break;
        }
        if (skipped[i])
            continue;
        const P2KFILE* file = FindPhoneFile(path);
        if (!file) {
            VerbError(line, path + ": no such file on the phone");
            failed = true;
            continue;
        }
        std::string localPath = dest;
        if (toFolder) {
            if (std::string problem = LocalPathProblem(WithSlash(dest), file->Name, localPath);
                !problem.empty()) {
                VerbError(line, path + ": " + problem);
                failed = true;
                continue;
            }
        }
        session.BeginTransfer(path, file->Size);
        const SaveOutcome saved = SavePhoneFile(session.Phone(), path, file->Size, localPath);
        session.EndTransfer();
        if (saved.read == PhoneRead::ReadFailed && PhoneSession::Interrupted()) {
            SayStopped(line, path,
                       "nothing of it was written, and the files after it were not "
                       "copied");
            break;
        }
        if (!saved.Saved()) {
            // A file not read whole writes nothing; the older local file stays.
            const char* nothing =
                saved.read == PhoneRead::ReadFailed ? "; nothing was written" : "";
            VerbError(line, saved.read != PhoneRead::Read
                                ? path + ": " + PhoneReadProblem(saved.read) + nothing
                                : localPath + ": " + saved.writeProblem);
            failed = true;
        }
    }
    return Status(failed);
}

int VerbPut(const VerbLine& line) {
    const std::vector<std::string> locals(line.words.begin(), line.words.end() - 1);
    const std::string directory = WithSlash(line.words.back());
    if (const std::optional<int> refused = RefuseBadPaths(line, {directory}, false))
        return *refused;
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {directory}))
        return kExitFailed;
    ZK_List3<P2KFILE>* files = FindFiles(directory);
    if (!files) {
        VerbError(line, directory + ": no such directory on the phone; nothing was sent");
        return kExitFailed;
    }
    bool failed = false;
    for (const std::string& local : locals) {
        if (PhoneSession::Interrupted()) {
            SayStopped(line, local, "it and the files after it were not sent");
            break;
        }
        std::int32_t size = 0;
        if (LocalUploadProblem(local, size).empty())
            session.BeginTransfer(directory + LocalFileName(local), size);
        const SendOutcome sent = SendLocalFile(session.Phone(), local, directory, files);
        session.EndTransfer();
        if (sent.result == SendResult::Sent)
            continue;
        if (sent.result == SendResult::NotTaken && PhoneSession::Interrupted()) {
            SayStopped(line, sent.phonePath,
                       sent.partDeleted ? "its part was deleted; the files after it were not sent"
                                        : "its part stays on the phone; the files after it were "
                                          "not sent");
            break;
        }
        VerbError(line, SendProblem(local, sent));
        failed = true;
    }
    return Status(failed);
}

int VerbRm(const VerbLine& line) {
    if (const std::optional<int> refused = RefuseBadPaths(line, line.words, true))
        return *refused;
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, line.words))
        return kExitFailed;
    bool failed = false;
    for (const std::string& path : line.words) {
        if (PhoneSession::Interrupted()) {
            SayStopped(line, path, "it and the files after it were not deleted");
            break;
        }
        if (!FindPhoneFile(path)) {
            VerbError(line, path + ": no such file on the phone");
            failed = true;
        } else if (!DeletePhoneFile(session.Phone(), path, FindFiles(ParentOf(path)))) {
            VerbError(line, path + ": the phone did not delete it");
            failed = true;
        }
    }
    return Status(failed);
}

int VerbMkdir(const VerbLine& line) {
    const std::string path = WithSlash(line.words.front());
    if (const std::optional<int> refused = RefuseBadPaths(line, {path}, false))
        return *refused;
    if (IsVolumePath(path)) {
        VerbError(line, path + ": a volume is the phone's own; it is not made");
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {path}))
        return kExitFailed;
    const std::string parent = ParentOf(path);
    if (!FindDirs(parent)) {
        VerbError(line, parent + ": no such directory on the phone");
        return kExitFailed;
    }
    const CreateDirOutcome made = CreatePhoneDir(session.Phone(), parent, NameOf(path));
    switch (made.result) {
    case CreateDirResult::Created:
        return kExitOk;
    case CreateDirResult::Exists:
        VerbError(line, made.path + ": it exists already");
        break;
    case CreateDirResult::NotCreated:
        VerbError(line, made.path + ": the phone did not create it");
        break;
    }
    return kExitFailed;
}

int VerbRmdir(const VerbLine& line) {
    const std::string path = WithSlash(line.words.front());
    if (const std::optional<int> refused = RefuseBadPaths(line, {path}, false))
        return *refused;
    if (IsVolumePath(path)) {
        VerbError(line, path + ": a volume is never deleted");
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {path}))
        return kExitFailed;
    if (!DirExists(Disks, path)) {
        VerbError(line, path + ": no such directory on the phone");
        return kExitFailed;
    }
    if (const std::string held = HeldText(path); !held.empty() && !line.recursive) {
        VerbError(line, path + ": it is not empty: it holds " + held +
                            "; -r deletes it with everything in it");
        return kExitFailed;
    }
    switch (DeletePhoneDir(session.Phone(), path).result) {
    case DeleteDirResult::Deleted:
        return kExitOk;
    case DeleteDirResult::Kept:
        VerbError(line, path + ": the phone kept it");
        break;
    case DeleteDirResult::Unknown:
        VerbError(line, path + ": the phone went away before it told whether it was deleted");
        break;
    }
    return kExitFailed;
}
