/*
 * Writes and checks the backup archive through libarchive. Writing streams the manifest, then each
 * held file's spooled local copy, into a new file beside the target, which is committed only once
 * every member went. Reading goes through one OpenedArchive descriptor, rewound for each pass, so
 * the check and a later ReadBackupMembers see the same bytes. The check maps member names to
 * manifest indexes, tests each member's name, type, size and SHA-256, and records the archive's
 * order; ReadBackupMembers relies on that check and tests only the hashes again. Every pass runs
 * under Utf8Names, so names convert the same in any locale.
 */
#include "backup/BackupArchive.h"

#include "phonefs/PhoneCore.h"
#include "support/Sha256.h"
#include "support/Texts.h"
#include "support/WholeFile.h"

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <locale.h>
#include <map>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deleters for the unique_ptr aliases below, so each libarchive object is freed on every return
// path, the early error returns included.
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Writer = std::unique_ptr<archive, WriterFree>;
using Reader = std::unique_ptr<archive, ReaderFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

// 64 KiB (65536 bytes): the buffer for local reads and copies, and the block size libarchive reads
// the descriptor with.
constexpr std::size_t kBlock = 64 * 1024;

// Member names are bytes, whatever the process's locale: libarchive converts them between the
// archive's UTF-8 and the locale's character set, and in "C" it takes every name beyond ASCII
// for one it cannot convert. Every archive object is made and used in C.UTF-8 on this thread;
// a name that is not UTF-8 goes as its bytes either way.
class Utf8Names {
public:
    // uselocale changes only the calling thread's locale, so the switch lasts as long as this
    // object and touches no other thread.
    Utf8Names() {
        // Made once per process and kept; where C.UTF-8 cannot be made, nothing is switched and
        // previous stays null, so the destructor restores nothing.
        static const locale_t utf8 = ::newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        if (utf8)
            previous = ::uselocale(utf8);
    }
    ~Utf8Names() {
        if (previous)
            ::uselocale(previous);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t previous = locale_t(nullptr);
};

// libarchive's reason, with the system's where there is one ("Write error: No space left on
// device").
std::string Error(archive* a) {
    const char* text = archive_error_string(a);
    std::string reason = text ? text : Translated("Messages", "the archive library gave no reason");
    // The system's text is added only when libarchive's own text does not already hold strerror's
    // words, so a reason is never doubled.
    if (const int error = archive_errno(a);
        error > 0 && reason.find(std::strerror(error)) == std::string::npos)
        reason += std::string(": ") + SystemErrorText(error);
    return reason;
}

std::string DamagedArchive(archive* a) {
    return FormatText(Translated("Messages", "the archive is damaged: %s"), Error(a).c_str());
}

// One member's header: a regular file of `size` bytes.
bool WriteHeader(archive* a, const std::string& name, std::uint64_t size, std::time_t when) {
    // The entry is freed when this returns, after archive_write_header has used it.
    const Entry entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_size(entry.get(), la_int64_t(size));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_mtime(entry.get(), when, 0);
    // A name that is not UTF-8 comes with a warning: it is kept as its bytes.
    return archive_write_header(a, entry.get()) >= ARCHIVE_WARN;
}

// A zero-length member makes no data call at all; otherwise a short count from archive_write_data
// counts as failure.
bool WriteBytes(archive* a, const void* data, std::size_t size) {
    return size == 0 || archive_write_data(a, data, size) == la_ssize_t(size);
}

// The local file's bytes as the member's data; why not, empty when written.
std::string WriteSpooled(archive* a, const std::string& path, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return path + ": " + SystemErrorText(errno);
    std::vector<char> block(kBlock);
    std::uint64_t done = 0;
    std::string problem;
    // The manifest's size decides how much is read, in kBlock pieces, stopping at the first
    // problem.
    while (problem.empty() && done < size) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        // A read error and an early end of the spool are reported alike; the header already
        // promised `size` bytes, so a short spool cannot be passed over.
        if (got <= 0)
            problem = FormatText(Translated("Messages", "%s: it ended early"), path.c_str());
        else if (!WriteBytes(a, block.data(), std::size_t(got)))
            problem = Error(a);
        else
            done += std::uint64_t(got);
    }
    ::close(fd);
    return problem;
}

// The first problem met, or empty once the manifest and every held file were written; on failure
// the archive is left unfinished for the caller to drop.
std::string WriteMembers(archive* a, const BackupManifest& manifest,
                         const std::function<std::string(std::size_t)>& spooled) {
    // One timestamp for the manifest and every member of this archive.
    const std::time_t now = std::time(nullptr);
    const std::string json = ManifestJson(manifest);
    // The manifest always goes first: the reader refuses an archive whose first member is not
    // kManifestName.
    if (!WriteHeader(a, kManifestName, json.size(), now) ||
        !WriteBytes(a, json.data(), json.size()))
        return Error(a);
    for (std::size_t i = 0; i < manifest.files.size(); ++i) {
        const ManifestFile& file = manifest.files[i];
        // A file without a held copy has no member, yet i still counts it, so spooled gets the
        // manifest index, not a member count.
        if (!file.Held())
            continue;
        if (!WriteHeader(a, MemberName(file.path), file.size, now))
            return Error(a);
        if (std::string problem = WriteSpooled(a, spooled(i), file.size); !problem.empty())
            return problem;
    }
    return {};
}

// Why a member's name may not be used; empty when it may.
std::string NameProblem(const std::string& name) {
    // An empty name is refused as absolute too.
    if (name.empty() || name.front() == '/')
        return Translated("Messages", "its name is absolute");
    std::size_t from = 0;
    // Each '/'-separated part is tested; the <= lets a trailing slash yield a last empty part, so
    // "a/b/" gives "a", "b", "" and is refused, as is "a//b".
    while (from <= name.size()) {
        const std::size_t slash = name.find('/', from);
        // When slash is npos, slash - from exceeds what is left and substr takes the rest.
        const std::string part = name.substr(from, slash - from);
        if (part.empty() || part == "." || part == "..")
            return Translated("Messages", "its name holds an empty, \".\" or \"..\" part");
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return {};
}

// The archive read from its start, through its descriptor.
Reader OpenArchive(const OpenedArchive& archive, std::string& problem) {
    if (!archive.Problem().empty()) {
        problem = archive.Problem();
        return nullptr;
    }
    // Each pass starts at offset 0 of the shared descriptor, so the check and every later read see
    // the archive from its first byte.
    if (::lseek(archive.Descriptor(), 0, SEEK_SET) != 0) {
        problem = archive.Name() + ": " + SystemErrorText(errno);
        return nullptr;
    }
    Reader a(archive_read_new());
    // Only the tar reader is enabled, which covers the pax archives this file writes.
    archive_read_support_format_tar(a.get());
    if (archive_read_open_fd(a.get(), archive.Descriptor(), kBlock) != ARCHIVE_OK) {
        problem = archive.Name() + ": " + Error(a.get());
        return nullptr;
    }
    return a;
}

// A file of our own that no other process can open by name: for an archive that comes through
// a pipe. -1 when none can be made.
int UnnamedTemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    const std::string dir = folder && *folder ? folder : "/tmp";
    // O_TMPFILE makes a file that never has a name; where it is refused, a named file is made
    // instead and its name removed at once.
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    std::string pattern = dir + "/.zanfor-archive-XXXXXX";
    const int made = ::mkostemp(pattern.data(), O_CLOEXEC);
    // After unlink only the descriptor reaches the file, which goes away when it is closed.
    if (made >= 0)
        ::unlink(pattern.c_str());
    return made;
}

// Copies everything `from` gives into `to`; the error, 0 at the end.
int CopyAll(int from, int to) {
    std::vector<char> block(kBlock);
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        // A got of 0 is the end of the source and returns 0; a negative one returns errno before
        // anything else can change it.
        if (got <= 0)
            return got < 0 ? errno : 0;
        if (const int error = WriteAll(to, block.data(), std::size_t(got)); error != 0)
            return error;
    }
}

// The member's data: hashed (and kept when `keep` is given) as it is read. False with the
// problem when the archive breaks off.
bool ReadData(archive* a, Sha256& sum, std::uint64_t& size, std::vector<std::uint8_t>* keep,
              std::string& problem) {
    const void* block = nullptr;
    std::size_t length = 0;
    la_int64_t offset = 0;
    for (;;) {
        // Blocks are added to the sum and size in the order libarchive gives them; offset is not
        // used.
        const int status = archive_read_data_block(a, &block, &length, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK) {
            problem = DamagedArchive(a);
            return false;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(block);
        sum.Add(bytes, length);
        size += length;
        if (keep)
            keep->insert(keep->end(), bytes, bytes + length);
    }
}

std::optional<BackupManifest> ReadManifest(archive* a, std::string& problem) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a, &entry);
    if (status != ARCHIVE_OK) {
        // ARCHIVE_EOF on the first header means a tar with no members; any other failure means it
        // is no readable tar.
        problem = status == ARCHIVE_EOF
                      ? std::string(Translated("Messages", "the archive is empty"))
                      : FormatText(Translated("Messages", "it is no backup archive: %s"),
                                   Error(a).c_str());
        return std::nullopt;
    }
    // A null pathname is compared as an empty string, so strcmp never gets null.
    if (std::strcmp(archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "",
                    kManifestName) != 0) {
        problem = FormatText(Translated("Messages", "its first member is not %s"), kManifestName);
        return std::nullopt;
    }
    // The manifest is held whole in memory, so its declared size is tested before reading: above
    // 64 MiB (67108864 bytes) it is refused.
    if (archive_entry_size(entry) > 64 * 1024 * 1024) {
        problem = FormatText(Translated("Messages", "%s is too large"), kManifestName);
        return std::nullopt;
    }
    std::vector<std::uint8_t> text;
    // ReadData always hashes; the manifest's own sum is not needed and is dropped.
    Sha256 unused;
    std::uint64_t size = 0;
    if (!ReadData(a, unused, size, &text, problem))
        return std::nullopt;
    return ParseManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                         problem);
}

// The manifest's own paths: each one the phone can hold, and each once.
std::string CheckManifestPaths(const BackupManifest& manifest,
                               std::map<std::string, std::size_t>& byMember) {
    for (std::size_t i = 0; i < manifest.files.size(); ++i) {
        const std::string& path = manifest.files[i].path;
        std::string problem = PhonePathProblem(path);
        // Only an undo archive's absent directory, which it deletes, is named by its path.
        const bool directory = manifest.files[i].IsDirectory();
        // A directory entry passes only when marked absent, and never when it names a whole
        // volume.
        if (problem.empty() && directory && !manifest.files[i].absent)
            problem = Translated("Messages", "it names a directory");
        if (problem.empty() && directory && path == PhoneVolumeOf(path))
            problem = Translated("Messages", "it names a volume");
        // A directory path has its last character dropped first, so its trailing '/' is not taken
        // for an empty part.
        if (problem.empty())
            problem = NameProblem(MemberName(directory ? path.substr(0, path.size() - 1) : path));
        if (!problem.empty())
            return FormatText(Translated("Messages", "the manifest lists %s: %s"), path.c_str(),
                              problem.c_str());
        // Two manifest paths giving one member name are refused, so each member maps to exactly
        // one index.
        if (!byMember.emplace(MemberName(path), i).second)
            return FormatText(Translated("Messages", "the manifest lists %s twice"), path.c_str());
    }
    return {};
}

// One member after the manifest, checked against it.
std::string CheckMember(archive* a, archive_entry* entry, const BackupManifest& manifest,
                        const std::map<std::string, std::size_t>& byMember, std::vector<bool>& seen,
                        std::size_t& index) {
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw ? raw : "";
    if (std::string problem = NameProblem(name); !problem.empty())
        return FormatText(Translated("Messages", "the member \"%s\" is refused: %s"), name.c_str(),
                          problem.c_str());
    const auto found = byMember.find(name);
    // A name whose entry is not held is refused like an unknown name.
    if (found == byMember.end() || !manifest.files[found->second].Held())
        return FormatText(Translated("Messages", "the member %s is not in the manifest"),
                          name.c_str());
    // seen is indexed like manifest.files; a second member of one name is refused.
    if (seen[found->second])
        return FormatText(Translated("Messages", "the member %s is there twice"), name.c_str());
    seen[found->second] = true;
    // index is set before the type test, so the caller may use it only when the returned problem
    // is empty, as CheckBackupArchive does.
    index = found->second;
    if (archive_entry_filetype(entry) != AE_IFREG)
        return FormatText(Translated("Messages", "the member %s is not a file"), name.c_str());
    const ManifestFile& file = manifest.files[found->second];
    Sha256 sum;
    std::uint64_t size = 0;
    std::string problem;
    // The data is hashed as it is read and not kept, so a large member costs no memory.
    if (!ReadData(a, sum, size, nullptr, problem))
        return FormatText(Translated("Messages", "%s (in %s)"), problem.c_str(), name.c_str());
    // The size is compared before the hash, giving the plainer reason when both differ.
    if (size != file.size)
        return FormatText(
            Translated("Messages", "the member %s holds %llu bytes, the manifest says %llu"),
            name.c_str(), static_cast<unsigned long long>(size),
            static_cast<unsigned long long>(file.size));
    if (sum.Hex() != file.sha256)
        return FormatText(
            Translated("Messages", "the member %s does not match its SHA-256 in the manifest"),
            name.c_str());
    return {};
}

} // namespace

// ---- Writing -------------------------------------------------------------------------------

struct BackupArchiveWriter::File {
    // FileBeside makes the new file beside the target at construction; its Problem() is the
    // writer's.
    File(const std::string& target, LinkAtPath link) : beside(target, link) {}
    FileBeside beside;
};

BackupArchiveWriter::BackupArchiveWriter(const std::string& target, LinkAtPath link)
    : file(std::make_unique<File>(target, link)) {}

BackupArchiveWriter::~BackupArchiveWriter() = default;

const std::string& BackupArchiveWriter::Problem() const {
    return file->beside.Problem();
}

std::string BackupArchiveWriter::Write(const BackupManifest& manifest,
                                       const std::function<std::string(std::size_t)>& spooled) {
    // A writer whose new file could not be made writes nothing.
    if (!Problem().empty())
        return Problem();
    std::string problem;
    {
        // The block ends the libarchive writer and the locale switch before Commit, so everything
        // is flushed and freed before the file is put in place.
        const Utf8Names names;
        Writer a(archive_write_new());
        // pax_restricted writes plain ustar headers and adds pax extended headers only for a
        // member that needs them, such as a long or non-ASCII name.
        archive_write_set_format_pax_restricted(a.get());
        // Written through the descriptor of the file made beside the target: libarchive opens
        // nothing by name (a link planted under a guessed name is never followed).
        if (archive_write_open_fd(a.get(), file->beside.Descriptor()) != ARCHIVE_OK)
            problem = Error(a.get());
        else
            problem = WriteMembers(a.get(), manifest, spooled);
        // archive_write_close writes the last blocks and the tar end marker; its failure, on a
        // full disk say, fails the whole write too.
        if (problem.empty() && archive_write_close(a.get()) != ARCHIVE_OK)
            problem = Error(a.get());
    }
    if (!problem.empty())
        return problem; // the new file goes with the writer
    // Only after every member went does the new file replace the target; Commit's reason, if any,
    // is the result.
    return file->beside.Commit();
}

std::string BackupTargetProblem(const std::string& target) {
    // A writer made and dropped at once: the new file is tried, its problem read, and the file
    // goes with the writer.
    return BackupArchiveWriter(target).Problem();
}

std::string WriteBackupArchive(const std::string& target, const BackupManifest& manifest,
                               const std::function<std::string(std::size_t)>& spooled) {
    BackupArchiveWriter writer(target);
    return writer.Write(manifest, spooled);
}

// ---- Reading -------------------------------------------------------------------------------

OpenedArchive::OpenedArchive(const std::string& path) : name(path) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        problem = path + ": " + SystemErrorText(errno);
        return;
    }
    struct stat st {};
    // st starts zeroed, so after a failed fstat S_ISDIR is false and errno is reported; a
    // directory is reported as EISDIR.
    if (::fstat(opened, &st) != 0 || S_ISDIR(st.st_mode)) {
        problem = path + ": " + SystemErrorText(S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(opened);
        return;
    }
    // A regular file is kept as is, since its descriptor can be rewound for each pass.
    if (S_ISREG(st.st_mode)) {
        fd = opened;
        return;
    }
    // A pipe is read once: the check and the restore then read the copy.
    fd = UnnamedTemporaryFile();
    // errno is taken before close can change it; a temporary file that cannot be made leaves fd at
    // -1 with the reason in problem.
    const int error = fd < 0 ? errno : CopyAll(opened, fd);
    ::close(opened);
    if (error != 0)
        problem =
            FormatText(Translated("Messages", "%s: it could not be read into a temporary file: %s"),
                       path.c_str(), SystemErrorText(error).c_str());
}

OpenedArchive::OpenedArchive(const void* data, std::size_t size)
    : name(Translated("Messages", "the archive")) {
    // memfd_create gives an anonymous file in memory that, like a regular file, can be rewound for
    // each pass.
    fd = ::memfd_create("zanfor-archive", MFD_CLOEXEC);
    const int error = fd < 0 ? errno : WriteAll(fd, data, size);
    if (error != 0)
        problem = name + ": " + SystemErrorText(error);
}

// Closes whichever descriptor was kept: the source, the temporary copy or the memfd.
OpenedArchive::~OpenedArchive() {
    if (fd >= 0)
        ::close(fd);
}

ArchiveCheck CheckBackupArchive(const std::string& path) {
    // The descriptor closes when this returns; a restore that reads members afterwards needs its
    // own OpenedArchive and the other overload.
    const OpenedArchive archive(path);
    return CheckBackupArchive(archive);
}

ArchiveCheck CheckBackupArchive(const OpenedArchive& opened) {
    const Utf8Names names;
    ArchiveCheck check;
    // check.manifest stays empty on every early return; it is set only after every test passed.
    const Reader a = OpenArchive(opened, check.problem);
    if (!a)
        return check;
    std::optional<BackupManifest> manifest = ReadManifest(a.get(), check.problem);
    if (!manifest)
        return check;
    std::map<std::string, std::size_t> byMember;
    if (check.problem = CheckManifestPaths(*manifest, byMember); !check.problem.empty())
        return check;
    // seen marks which manifest entries had their member, for the duplicate test and the
    // completeness test at the end.
    std::vector<bool> seen(manifest->files.size(), false);
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK) {
            check.problem = DamagedArchive(a.get());
            return check;
        }
        std::size_t index = 0;
        check.problem = CheckMember(a.get(), entry, *manifest, byMember, seen, index);
        if (!check.problem.empty())
            return check;
        // order lists manifest indexes as members appear: with entries 0 and 2 held and 1 not,
        // written in that order, it ends as [0, 2].
        check.order.push_back(index);
    }
    // Entries that are not held need no member; every held one must have been seen.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i] && manifest->files[i].Held()) {
            check.problem = FormatText(
                Translated("Messages", "the manifest lists %s, which the archive does not hold"),
                manifest->files[i].path.c_str());
            return check;
        }
    }
    // Moved only now, so a set manifest tells the caller the whole archive passed.
    check.manifest = std::move(manifest);
    return check;
}

std::string
ReadBackupMembers(const OpenedArchive& opened, const BackupManifest& manifest,
                  const std::function<bool(std::size_t)>& wanted,
                  const std::function<bool(std::size_t, std::vector<std::uint8_t>&)>& take) {
    const Utf8Names names;
    std::string problem;
    const Reader a = OpenArchive(opened, problem);
    if (!a)
        return problem;
    // Built without the check's tests: the manifest is expected to come from a passed
    // CheckBackupArchive of this same archive.
    std::map<std::string, std::size_t> byMember;
    for (std::size_t i = 0; i < manifest.files.size(); ++i)
        byMember.emplace(MemberName(manifest.files[i].path), i);
    // The manifest comes first; the check read it already.
    archive_entry* entry = nullptr;
    // The manifest's header is read and its data left unread; libarchive skips unread data when
    // the next header is asked for.
    if (archive_read_next_header(a.get(), &entry) != ARCHIVE_OK)
        return DamagedArchive(a.get());
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            return {};
        if (status != ARCHIVE_OK)
            return DamagedArchive(a.get());
        const char* raw = archive_entry_pathname(entry);
        const auto found = byMember.find(raw ? raw : "");
        // A name the manifest does not give means the bytes differ from what was checked, and the
        // reading stops.
        if (found == byMember.end())
            return FormatText(Translated("Messages", "the member %s is not in the manifest: the "
                                                     "archive changed since it was checked"),
                              raw ? raw : "");
        // An unwanted member's data is left unread and skipped by the next header call.
        if (!wanted(found->second))
            continue;
        std::vector<std::uint8_t> bytes;
        Sha256 sum;
        std::uint64_t size = 0;
        // The member is kept whole and hashed as it is read; its bytes reach take only once the
        // hash matches the manifest again.
        if (!ReadData(a.get(), sum, size, &bytes, problem))
            return problem;
        // The file may have been changed in place since it was checked.
        if (sum.Hex() != manifest.files[found->second].sha256)
            return FormatText(
                Translated("Messages", "the member %s changed since the archive was checked"),
                found->first.c_str());
        // take answering false ends the reading as a success, with an empty result.
        if (!take(found->second, bytes))
            return {};
    }
}
