// The file verbs: ls, get, put, rm, mkdir and rmdir, each over the file manager's core as the
// window's commands use it. Every item is tried; a failed one is named on standard error and
// the others are still done.

#include "phonefs/AttributeBits.h"
#include "phonefs/LocalFiles.h"
#include "phonefs/Model.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "phonefs/VolumeListing.h"
#include "program/CommandLine.h"
#include "program/PhoneSession.h"
#include "program/Verbs.h"
#include "support/Texts.h"

#include <sys/stat.h>

namespace {

// An empty path becomes "/".
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Every trailing slash is stripped, but one character is always left. So "/" stays "/", and "/a//"
// becomes "/a".
std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The directory a path lies in (ending with "/") and its last name.
std::string ParentOf(const std::string& path) {
    // With no slash at all, rfind gives npos, and npos + 1 is 0, so the parent is empty. "/a/b/c"
    // gives "/a/b/".
    const std::string bare = WithoutSlash(path);
    return bare.substr(0, bare.rfind('/') + 1);
}
std::string NameOf(const std::string& path) {
    const std::string bare = WithoutSlash(path);
    // "/a/b/c/" gives "c". A path with no slash is its own name, because npos + 1 is 0.
    return bare.substr(bare.rfind('/') + 1);
}

bool IsVolumePath(const std::string& path) {
    // True when the path, with a slash added, equals the volume PhoneVolumeOf gives for it, so it
    // names the volume itself and nothing under it.
    return WithSlash(path) == PhoneVolumeOf(path);
}

// A volume named without its last slash ("/a", as a shell's user types a folder) is the volume
// "/a/", as ls prints it; every other path stays as it is.
std::string VolumeWithSlash(std::string path) {
    // Only a path that starts with '/' and has no other slash changes. "/a" becomes "/a/", while
    // "/a/b", "/" and "a" stay as they are.
    if (path.size() > 1 && path.front() == '/' && path.find('/', 1) == std::string::npos)
        path += '/';
    return path;
}

// Every phone path the phone can hold, and a file's path does not end with "/"; otherwise the
// command line is refused before any call.
std::optional<int> RefuseBadPaths(const VerbLine& line, const std::vector<std::string>& paths,
                                  bool files) {
    for (const std::string& given : paths) {
        // Each path is checked in its volume form, while the message names it as the user gave it.
        // The first bad path ends the check.
        const std::string path = VolumeWithSlash(given);
        std::string problem = PhonePathProblem(path);
        // With `files` set, a path ending in "/" is refused. So is a volume, which catches "/a"
        // once it has become "/a/".
        if (problem.empty() && files && (path.back() == '/' || IsVolumePath(path)))
            problem = Translated("CommandLine", "it names a directory, not a file");
        if (!problem.empty()) {
            VerbError(line, given + ": " + problem);
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The model's record of the phone file; null when the listing holds none.
P2KFILE* FindPhoneFile(const std::string& path) {
    // Null as well when the model has no listing of the parent directory.
    ZK_List3<P2KFILE>* files = FindFiles(ParentOf(path));
    return files ? FindFileRecord(*files, path) : nullptr;
}

void Print(std::FILE* out, const std::string& bytes) {
    // fwrite writes every byte of the name, including any NUL inside it, which fputs would stop
    // at.
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fputc('\n', out);
}

void PrintFile(const VerbLine& line, const P2KFILE& file) {
    // A long listing puts the size and the attribute text, each followed by a tab, before the
    // name.
    if (line.longList)
        std::fprintf(line.out, "%u\t%s\t", file.Size, AttributeText(file.Attributes).c_str());
    Print(line.out, file.Name);
}

// Lists the volumes of the paths; false, said on standard error, when the phone could not be
// listed: a verb then cannot tell what the phone holds and touches nothing.
bool Listed(const VerbLine& line, PhoneSession& session, const std::vector<std::string>& paths) {
    // Only the volumes the paths lie on are listed, once for the whole verb, before any item is
    // touched.
    const PhoneListing listed = session.ListVolumesOf(paths);
    if (listed.Whole())
        return true;
    VerbError(line, FormatText(Translated("CommandLine", "the phone could not be listed: %s"),
                               listed.Problem().c_str()));
    return false;
}

// What the model's directory (ending with "/") holds besides its marker file, as a list of
// the first few names (a subdirectory's with "/") and how many more; empty when nothing.
std::string HeldText(const std::string& directory) {
    // A cap on how many names are spelled out. With seven names the text reads "a, b, c, d, e and
    // 2 more".
    constexpr std::size_t kNamed = 5;
    std::vector<std::string> names;
    // Subdirectories come first, each with "/", and then the files without the marker file. So a
    // directory holding only its marker gives an empty text.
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
        text = FormatText(Translated("CommandLine", "%s and %zu more"), text.c_str(),
                          names.size() - kNamed);
    return text;
}

// The status at the end: stopped, an item failed, or all done.
int Status(bool failed) {
    // A stop outranks a failed item: a run that was interrupted returns kExitStopped even if
    // something also failed.
    if (PhoneSession::Interrupted())
        return kExitStopped;
    return failed ? kExitFailed : kExitOk;
}

// `undone` says what was not done, translated.
void SayStopped(const VerbLine& line, const std::string& path, const char* undone) {
    VerbError(line,
              FormatText(Translated("CommandLine", "stopped at %s: %s"), path.c_str(), undone));
}

std::string SendProblem(const std::string& localPath, const SendOutcome& sent) {
    // Problems on the local side lead with the local path. The phone-side ones name the phone path
    // or its volume. Sent gives an empty text.
    switch (sent.result) {
    case SendResult::LocalProblem:
    case SendResult::NameProblem:
    case SendResult::NotReadable:
        return localPath + ": " + sent.problem;
    case SendResult::PathTooLong:
        return FormatText(
            Translated("CommandLine", "%s: the phone path %s is longer than %zu characters"),
            localPath.c_str(), sent.phonePath.c_str(), kMaxPhonePathLength);
    case SendResult::FreeSpaceUnknown:
        return FormatText(
            Translated("CommandLine", "%s: the phone did not tell the free space of %s"),
            localPath.c_str(), PhoneVolumeOf(sent.phonePath).c_str());
    case SendResult::NoRoom:
        return FormatText(Translated("CommandLine", "%s: %d bytes, and %s has %d bytes free"),
                          localPath.c_str(), int(sent.size), PhoneVolumeOf(sent.phonePath).c_str(),
                          int(sent.freeSpace));
    case SendResult::NotCreated:
        return FormatText(Translated("CommandLine", "%s: the phone did not create it"),
                          sent.phonePath.c_str());
    case SendResult::NotTaken:
        return FormatText(
            sent.partDeleted
                ? Translated("CommandLine", "%s: the phone did not take all of it; its part was "
                                            "deleted")
                : Translated("CommandLine", "%s: the phone did not take all of it; its part stays "
                                            "on the phone (it could not be deleted)"),
            sent.phonePath.c_str());
    case SendResult::Sent:
        break;
    }
    return {};
}

} // namespace

// With no words it prints the phone's volume names. With a path it lists that path's volume and
// prints a directory (its subdirectories with "/", then its files) or else the single file.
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
        // The volume names come straight from the phone, with no listing into the model.
        const std::optional<std::vector<std::string>> volumes = ReadVolumeNames(session.Phone());
        if (!volumes) {
            VerbError(line, Translated("CommandLine", "the phone did not name its volumes"));
            return kExitFailed;
        }
        for (const std::string& volume : *volumes)
            Print(line.out, volume);
        return kExitOk;
    }
    if (!Listed(line, session, {path}))
        return kExitFailed;
    const std::string directory = WithSlash(path);
    // A file list in the model means the path is a listed directory. Its subdirectory list may be
    // null, and then only the files are printed.
    if (ZK_List3<P2KFILE>* files = FindFiles(directory)) {
        if (const ZK_List3<P2KDIR>* dirs = FindDirs(directory)) {
            for (const P2KDIR& dir : *dirs)
                Print(line.out, dir.Name + "/");
        }
        for (const P2KFILE& file : *files)
            PrintFile(line, file);
        return kExitOk;
    }
    // A path ending in "/" can only be a directory, so no file record is looked for.
    if (const P2KFILE* file = path.back() == '/' ? nullptr : FindPhoneFile(path)) {
        PrintFile(line, *file);
        return kExitOk;
    }
    VerbError(line,
              FormatText(Translated("CommandLine", "%s: no such file or directory on the phone"),
                         path.c_str()));
    return kExitFailed;
}

int VerbGet(const VerbLine& line) {
    // The last word is the destination DEST, and every word before it is a phone file.
    const std::vector<std::string> paths(line.words.begin(), line.words.end() - 1);
    const std::string& dest = line.words.back();
    if (const std::optional<int> refused = RefuseBadPaths(line, paths, true))
        return *refused;
    struct stat st {};
    // DEST counts as a folder only when stat succeeds and reports a directory. Otherwise it is
    // taken as the name of the one local file.
    const bool toFolder = ::stat(dest.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!toFolder && paths.size() > 1) {
        VerbError(line, FormatText(Translated("CommandLine",
                                              "%s: not a folder; several files go into a folder"),
                                   dest.c_str()));
        return kExitUsage;
    }
    // An empty DEST fails stat, so it reaches here with toFolder false.
    if (dest.empty()) {
        VerbError(line, Translated("CommandLine", "DEST is empty"));
        return kExitUsage;
    }
    // Into a folder, a later file of an earlier one's name would replace it: refused before
    // the first read, the earlier one copied. A file named twice is copied once.
    std::vector<bool> skipped(paths.size(), false);
    bool failed = false;
    // Each path is compared with the earlier paths not skipped, and the first one with the same
    // last name decides. For "/a/x", "/b/x", "/a/x": the second is refused and counts as failed,
    // and the third only gets the "named twice" notice.
    for (std::size_t i = 0; toFolder && i < paths.size(); ++i) {
        for (std::size_t first = 0; first < i && !skipped[i]; ++first) {
            if (skipped[first] || NameOf(paths[first]) != NameOf(paths[i]))
                continue;
            skipped[i] = true;
            if (paths[first] == paths[i]) {
                VerbError(line,
                          FormatText(Translated("CommandLine", "%s: named twice; copied once"),
                                     paths[i].c_str()));
            } else {
                const std::string target = WithSlash(dest) + NameOf(paths[i]);
                VerbError(line,
                          FormatText(Translated("CommandLine",
                                                "%s: not copied: %s has its name and goes to %s"),
                                     paths[i].c_str(), paths[first].c_str(), target.c_str()));
                failed = true;
            }
        }
    }
    // The phone is connected only after every local check is done, so a refused command line never
    // waits for a phone.
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, paths))
        return kExitFailed;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        // The stop is checked before each file, so the file being copied ends first. Skipped files
        // after it go uncounted as well.
        if (PhoneSession::Interrupted()) {
            SayStopped(line, path,
                       Translated("CommandLine", "it and the files after it were not copied"));
            break;
        }
        if (skipped[i])
            continue;
        // The record gives the size for the read and the progress line, and the name used inside a
        // folder.
        const P2KFILE* file = FindPhoneFile(path);
        if (!file) {
            VerbError(line, FormatText(Translated("CommandLine", "%s: no such file on the phone"),
                                       path.c_str()));
            failed = true;
            continue;
        }
        // Into a file, DEST is the local path itself. Into a folder, LocalPathProblem fills
        // `localPath` from the folder and the phone file's name.
        std::string localPath = dest;
        if (toFolder) {
            if (std::string problem = LocalPathProblem(WithSlash(dest), file->Name, localPath);
                !problem.empty()) {
                VerbError(line, path + ": " + problem);
                failed = true;
                continue;
            }
        }
        // The progress line covers only the read. EndTransfer clears it before any message is
        // written.
        session.BeginTransfer(path, file->Size);
        const SaveOutcome saved = SavePhoneFile(session.Phone(), path, file->Size, localPath);
        session.EndTransfer();
        // A failed read while a stop is pending counts as the stop, not a failure: the loop ends
        // and Status returns the stopped status.
        if (saved.read == PhoneRead::ReadFailed && PhoneSession::Interrupted()) {
            SayStopped(line, path,
                       Translated("CommandLine", "nothing of it was written, and the files after "
                                                 "it were not copied"));
            break;
        }
        if (!saved.Saved()) {
            // A file not read whole writes nothing; the older local file stays.
            if (saved.read == PhoneRead::ReadFailed)
                VerbError(line,
                          FormatText(Translated("CommandLine", "%s: %s; nothing was written"),
                                     path.c_str(), ShownPhoneReadProblem(saved.read).c_str()));
            else if (saved.read != PhoneRead::Read)
                VerbError(line, path + ": " + ShownPhoneReadProblem(saved.read));
            else
                VerbError(line, localPath + ": " + saved.writeProblem);
            failed = true;
        }
    }
    return Status(failed);
}

int VerbPut(const VerbLine& line) {
    // The last word is the phone directory, given a trailing "/"; every word before it is a local
    // file sent into it.
    const std::vector<std::string> locals(line.words.begin(), line.words.end() - 1);
    const std::string directory = WithSlash(line.words.back());
    if (const std::optional<int> refused = RefuseBadPaths(line, {directory}, false))
        return *refused;
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {directory}))
        return kExitFailed;
    // The same model file list of the directory is handed to every send.
    ZK_List3<P2KFILE>* files = FindFiles(directory);
    if (!files) {
        VerbError(line,
                  FormatText(Translated("CommandLine",
                                        "%s: no such directory on the phone; nothing was sent"),
                             directory.c_str()));
        return kExitFailed;
    }
    bool failed = false;
    for (const std::string& local : locals) {
        if (PhoneSession::Interrupted()) {
            SayStopped(line, local,
                       Translated("CommandLine", "it and the files after it were not sent"));
            break;
        }
        std::int32_t size = 0;
        // Progress starts only when the local file passes LocalUploadProblem, which also gives its
        // size. Otherwise SendLocalFile's outcome carries the problem, and EndTransfer still runs.
        if (LocalUploadProblem(local, size).empty())
            session.BeginTransfer(directory + LocalFileName(local), size);
        const SendOutcome sent = SendLocalFile(session.Phone(), local, directory, files);
        session.EndTransfer();
        if (sent.result == SendResult::Sent)
            continue;
        // An upload cut short by a stop ends the loop. The message says whether the partial file
        // was removed.
        if (sent.result == SendResult::NotTaken && PhoneSession::Interrupted()) {
            SayStopped(line, sent.phonePath,
                       sent.partDeleted
                           ? Translated("CommandLine",
                                        "its part was deleted; the files after it were not sent")
                           : Translated("CommandLine", "its part stays on the phone; the files "
                                                       "after it were not sent"));
            break;
        }
        VerbError(line, SendProblem(local, sent));
        failed = true;
    }
    return Status(failed);
}

int VerbRm(const VerbLine& line) {
    // Every word is a phone file. A directory path or a volume refuses the whole command line
    // before connecting.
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
            SayStopped(line, path,
                       Translated("CommandLine", "it and the files after it were not deleted"));
            break;
        }
        // The model is checked first, so a missing file gets its own message rather than a phone
        // failure.
        if (!FindPhoneFile(path)) {
            VerbError(line, FormatText(Translated("CommandLine", "%s: no such file on the phone"),
                                       path.c_str()));
            failed = true;
        } else if (!DeletePhoneFile(session.Phone(), path, FindFiles(ParentOf(path)))) {
            VerbError(line, FormatText(Translated("CommandLine", "%s: the phone did not delete it"),
                                       path.c_str()));
            failed = true;
        }
    }
    return Status(failed);
}

int VerbMkdir(const VerbLine& line) {
    // For example, "/a/b/new" becomes "/a/b/new/", with parent "/a/b/" and name "new".
    const std::string path = WithSlash(line.words.front());
    if (const std::optional<int> refused = RefuseBadPaths(line, {path}, false))
        return *refused;
    if (IsVolumePath(path)) {
        VerbError(line, FormatText(Translated("CommandLine",
                                              "%s: a volume is the phone's own; it is not made"),
                                   path.c_str()));
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {path}))
        return kExitFailed;
    const std::string parent = ParentOf(path);
    // The parent must be a directory known in the listed model, or nothing is asked of the phone.
    if (!FindDirs(parent)) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: no such directory on the phone"),
                                   parent.c_str()));
        return kExitFailed;
    }
    const CreateDirOutcome made = CreatePhoneDir(session.Phone(), parent, NameOf(path));
    // Only Created gives kExitOk; Exists and NotCreated each print their message and fall to
    // kExitFailed.
    switch (made.result) {
    case CreateDirResult::Created:
        return kExitOk;
    case CreateDirResult::Exists:
        VerbError(line, FormatText(Translated("CommandLine", "%s: it exists already"),
                                   made.path.c_str()));
        break;
    case CreateDirResult::NotCreated:
        VerbError(line, FormatText(Translated("CommandLine", "%s: the phone did not create it"),
                                   made.path.c_str()));
        break;
    }
    return kExitFailed;
}

int VerbRmdir(const VerbLine& line) {
    // The same checks as mkdir. The directory must then exist in the listing, and its contents
    // decide whether -r is needed.
    const std::string path = WithSlash(line.words.front());
    if (const std::optional<int> refused = RefuseBadPaths(line, {path}, false))
        return *refused;
    if (IsVolumePath(path)) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: a volume is never deleted"),
                                   path.c_str()));
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    if (!Listed(line, session, {path}))
        return kExitFailed;
    if (!DirExists(Disks, path)) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: no such directory on the phone"),
                                   path.c_str()));
        return kExitFailed;
    }
    // Without -r, a directory holding anything but its marker file is kept. The message shows up
    // to five of its names.
    if (const std::string held = HeldText(path); !held.empty() && !line.recursive) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: it is not empty: it holds %s; -r "
                                                             "deletes it with everything in it"),
                                   path.c_str(), held.c_str()));
        return kExitFailed;
    }
    // Unknown means the phone was lost before it answered, so whether the directory is gone is not
    // known.
    switch (DeletePhoneDir(session.Phone(), path).result) {
    case DeleteDirResult::Deleted:
        return kExitOk;
    case DeleteDirResult::Kept:
        VerbError(line,
                  FormatText(Translated("CommandLine", "%s: the phone kept it"), path.c_str()));
        break;
    case DeleteDirResult::Unknown:
        VerbError(line, FormatText(Translated("CommandLine", "%s: the phone went away before it "
                                                             "told whether it was deleted"),
                                   path.c_str()));
        break;
    }
    return kExitFailed;
}
