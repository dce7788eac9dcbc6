// The backup's parts without a phone: the categories file and its patterns, the manifest, and
// the archive's check, which refuses a whole archive for any fault of one member.

#include "backup/BackupArchive.h"

#include "backup/BackupCategories.h"
#include "support/Sha256.h"
#include "support/WholeFile.h"
#include "tests/platform/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;

// Hex SHA-256 of a member's bytes, so that a manifest entry made from the same string agrees with
// its member. A member whose bytes change afterwards, as in the changed-byte case, no longer
// matches its entry.
std::string Sum(const std::string& bytes) {
    return Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A member as a test writes it: a name and bytes.
struct Member {
    // The name as it goes into the archive: relative, so the manifest's "/a/..." path appears here
    // without its leading slash.
    std::string name;
    // The member's content. Its length also becomes the size in the member's header.
    std::string bytes;
};

// Writes a pax archive of the members, in order.
void WriteArchive(const std::string& path, const std::vector<Member>& members) {
    // Each call writes a fresh archive at path, replacing what the previous case left there.
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    // An ASSERT fails only WriteArchive, which is void. The failure is still recorded against the
    // running test.
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    // Members go in exactly the order given. This lets a case move the manifest out of first place
    // or add and drop members.
    for (const Member& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        // The header declares the size before any data is written, so it is taken from the bytes'
        // length rather than counted as they go.
        archive_entry_set_size(entry, la_int64_t(member.bytes.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // A name that is not UTF-8 is written with a warning, as raw bytes.
        ASSERT_GE(archive_write_header(a, entry), ARCHIVE_WARN);
        archive_write_data(a, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes the archive's end blocks. Without them the file would read as cut short.
    archive_write_close(a);
    archive_write_free(a);
}

// A manifest of two files (one of them with a name that is not UTF-8) and one missing.
BackupManifest TwoFiles() {
    // The created time and categories are fixed, so a round trip can compare them as they were
    // written.
    BackupManifest manifest;
    manifest.created = "2026-12-13T03:30:00Z";
    manifest.categories = {"images", "java"};
    // Fields in order are path, category, size, attributes, check sum, missing and reason. The
    // sizes 5 and 3 are the lengths of "rose!" and "jar". The third entry is missing with a reason
    // and no sum, so no member stands for it.
    manifest.files = {
        {"/a/mobile/picture/flower.png", "images", 5, 0, Sum("rose!"), false, {}},
        {"/a/mobile/kjava/g\xff.jar", "java", 3, 0x21, Sum("jar"), false, {}},
        {"/a/mobile/picture/gone.png", "images", 9, 0, {}, true, "the phone did not open it"},
    };
    return manifest;
}

// The manifest comes first under kManifestName, followed by one member per held file. The missing
// gone.png gets none. The fault cases below start from this list and change one thing.
std::vector<Member> GoodMembers(const BackupManifest& manifest) {
    return {{kManifestName, ManifestJson(manifest)},
            {"a/mobile/picture/flower.png", "rose!"},
            {"a/mobile/kjava/g\xff.jar", "jar"}};
}

TEST(BackupCategories, PatternsMatchOneNameOrAWholeDirectory) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    for (const Case& c : {
             Case{"/a/mobile/picture/", "/a/mobile/picture/flower.png", true},
             Case{"/a/mobile/picture/", "/a/mobile/picture/old/x.png", true},
             Case{"/a/mobile/picture/", "/a/mobile/pictures/x.png", false},
             Case{"/a/mobile/picture/", "/a/mobile/picture", false},
             Case{"/a/mobile/system/*.prm", "/a/mobile/system/sound.prm", true},
             Case{"/a/mobile/system/*.prm", "/a/mobile/system/deep/sound.prm", false},
             Case{"/a/mobile/system/*.prm", "/a/mobile/system/sound.prf", false},
             Case{"/a/*/system/dnp.prf", "/a/mobile/system/dnp.prf", true},
             Case{"/a/mobile/system/dnp.prf", "/a/mobile/system/dnp.prf", true},
             Case{"/a/mobile/system/dnp.prf", "/b/mobile/system/dnp.prf", false},
             Case{"/a/mobile/s*d*.prm", "/a/mobile/sound.prm", true},
         })
        EXPECT_EQ(MatchesBackupPattern(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

TEST(BackupCategories, TheShippedFileHoldsEveryKeyAndABrokenOneNoneWithTheReason) {
    // ZANFOR_BACKUP_CATEGORIES names the categories file that ships. It must load with no problem
    // and give twelve categories, java first and phonebook last.
    const BackupCategories shipped = LoadBackupCategories(ZANFOR_BACKUP_CATEGORIES);
    ASSERT_EQ(shipped.problem, "");
    ASSERT_EQ(shipped.list.size(), 12u);
    EXPECT_EQ(shipped.list.front().key, "java");
    EXPECT_EQ(shipped.list.back().key, "phonebook");
    EXPECT_EQ(shipped.list.back().patterns, std::vector<std::string>{"/a/mobile/phonebook/"});
    // The tenth category, counting from java at index 0.
    EXPECT_EQ(shipped.list[9].caption, "Image files");

    TempDir folder;
    // The shipped text, from which each broken variant below is cut or extended.
    const std::string full = TempDir::Read(ZANFOR_BACKUP_CATEGORIES);
    struct Case {
        std::string content;
        const char* problem;
    };
    // Drops the whole "images;" line. The text before that line's start is joined to the text
    // after its next newline. For "...\nimages;Image files;...\nnext" this leaves "...\nnext".
    const std::string noImages = full.substr(0, full.find("images;")) +
                                 full.substr(full.find('\n', full.find("images;")) + 1);
    // Each case breaks the file one way: a required key dropped, an unknown key, a key twice, or a
    // pattern without its leading slash. The last case swaps the header line and cuts one "/" from
    // "/a/mobile/kjava/" (16 characters). Its replace offset is the pattern's position in full,
    // less the first line's length and its newline. This is needed because replace works on the
    // text after that line.
    for (const Case& c : {
             Case{noImages, "the category images is missing"},
             Case{full + "photos;Photos;/a/photos/\n", "unknown category \"photos\""},
             Case{full + "java;Again;/a/x/\n", "the category java is there twice"},
             Case{"Key;Caption;Patterns\n" +
                      full.substr(full.find('\n') + 1)
                          .replace(full.find("/a/mobile/kjava/") - full.find('\n') - 1, 16,
                                   "a/mobile/kjava/"),
                  "which is no phone path"},
         }) {
        // The same c.csv is overwritten for each case.
        TempDir::Write(folder.File("c.csv"), c.content);
        const BackupCategories broken = LoadBackupCategories(folder.File("c.csv"));
        // A file with any fault yields no categories at all, not the ones before the fault.
        EXPECT_TRUE(broken.list.empty()) << c.problem;
        EXPECT_THAT(broken.problem, HasSubstr(c.problem));
    }
    // A file that is not there reports the system's error text in the problem.
    EXPECT_THAT(LoadBackupCategories(folder.File("none.csv")).problem,
                HasSubstr("No such file or directory"));
}

TEST(BackupManifest, ReadsBackWhatItWroteAlsoPathsThatAreNotUtf8) {
    const BackupManifest written = TwoFiles();
    std::string problem;
    // On failure ParseManifest returns no value and fills problem. Here problem is only printed if
    // the round trip fails.
    const std::optional<BackupManifest> read = ParseManifest(ManifestJson(written), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->created, written.created);
    EXPECT_EQ(read->categories, written.categories);
    ASSERT_EQ(read->files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->files[i].path, written.files[i].path);
        EXPECT_EQ(read->files[i].size, written.files[i].size);
        EXPECT_EQ(read->files[i].attributes, written.files[i].attributes);
        EXPECT_EQ(read->files[i].sha256, written.files[i].sha256);
        EXPECT_EQ(read->files[i].missing, written.files[i].missing);
        EXPECT_EQ(read->files[i].reason, written.files[i].reason);
    }
    // Empty text, an unclosed object, an array, a foreign format and an unknown version 9 are each
    // refused with a problem set.
    for (const char* broken : {"", "{", "[]", "{\"format\": \"other\", \"version\": 1}",
                               "{\"format\": \"zanfor-backup\", \"version\": 9, \"files\": []}"}) {
        EXPECT_FALSE(ParseManifest(broken, problem)) << broken;
        EXPECT_FALSE(problem.empty());
    }
}

TEST(BackupArchive, ASoundArchiveIsTakenWhole) {
    TempDir folder;
    WriteArchive(folder.File("b.tar"), GoodMembers(TwoFiles()));
    const ArchiveCheck check = CheckBackupArchive(folder.File("b.tar"));
    // The missing entry has no member and still counts among the manifest's three files.
    ASSERT_TRUE(check.manifest) << check.problem;
    EXPECT_EQ(check.manifest->files.size(), 3u);

    // An undo archive's: a file and a directory listed as absent, without members.
    BackupManifest undo = TwoFiles();
    // The trailing true marks the entry absent. The path ending in "/" makes it a directory.
    undo.files.push_back({"/a/mobile/new/", "images", 0, 0, {}, false, {}, true});
    undo.files.push_back({"/a/mobile/new/n.png", "images", 0, 0, {}, false, {}, true});
    WriteArchive(folder.File("u.tar"), GoodMembers(undo));
    const ArchiveCheck undoCheck = CheckBackupArchive(folder.File("u.tar"));
    ASSERT_TRUE(undoCheck.manifest) << undoCheck.problem;
    EXPECT_EQ(undoCheck.manifest->files, undo.files);
    // The order lists 0 and 1 only, the two held files that have members. The missing entry 2 and
    // the absent entries 3 and 4 have none.
    EXPECT_EQ(undoCheck.order, (std::vector<std::size_t>{0, 1}));
}

// One fault anywhere refuses the whole archive, and the problem names the member.
TEST(BackupArchive, AnyFaultRefusesTheWholeArchive) {
    TempDir folder;
    const BackupManifest manifest = TwoFiles();
    struct Case {
        const char* what;
        std::vector<Member> members;
        const char* problem;
    };
    std::vector<Member> changed = GoodMembers(manifest);
    // Index 1 is the flower member, since the manifest is index 0. "rose!" becomes "rosE!", with
    // the same length, so only the SHA-256 can tell.
    changed[1].bytes = "rosE!";
    std::vector<Member> extra = GoodMembers(manifest);
    extra.push_back({"a/mobile/picture/extra.png", "x"});
    std::vector<Member> lacking = GoodMembers(manifest);
    // Drops the last member, the jar, which the manifest still lists as held.
    lacking.pop_back();
    std::vector<Member> dotted = GoodMembers(manifest);
    // The name begins inside a/mobile, so it is refused for its ".." part alone.
    dotted.push_back({"a/mobile/../../etc/passwd", "x"});
    std::vector<Member> absolute = GoodMembers(manifest);
    absolute.push_back({"/etc/passwd", "x"});
    BackupManifest escaping = manifest;
    // The member names follow the manifest paths, so this archive is consistent apart from the
    // ".." in a listed path.
    escaping.files[0].path = "/a/../b/flower.png";
    std::vector<Member> escapingMembers = GoodMembers(escaping);
    // An undo archive lists what was not on the phone: a directory only so, never a volume, and
    // never with a member.
    BackupManifest heldDirectory = manifest;
    // Marked missing (not absent) while naming a directory by its trailing "/".
    heldDirectory.files[2] = {"/a/mobile/new/", "images", 0, 0, {}, true, "gone"};
    BackupManifest absentVolume = manifest;
    absentVolume.files[2] = {"/a/", "images", 0, 0, {}, false, {}, true};
    BackupManifest absentFile = manifest;
    absentFile.files[2] = {"/a/mobile/picture/gone.png", "images", 0, 0, {}, false, {}, true};
    std::vector<Member> absentWithMember = GoodMembers(absentFile);
    absentWithMember.push_back({"a/mobile/picture/gone.png", ""});
    std::vector<Member> manifestLast = GoodMembers(manifest);
    // Rotating by one gives flower, jar, manifest, so the first member is no longer the manifest.
    std::rotate(manifestLast.begin(), manifestLast.begin() + 1, manifestLast.end());
    // Each case rewrites b.tar. The whole check must then give no manifest and a problem naming
    // the fault.
    for (const Case& c : {
             Case{"a changed byte", changed, "does not match its SHA-256"},
             Case{"a member the manifest does not list", extra, "extra.png is not in the manifest"},
             Case{"a listed file the archive lacks", lacking, "which the archive does not hold"},
             Case{"a \"..\" member", dotted, "\"..\" part"},
             Case{"an absolute member", absolute, "its name is absolute"},
             Case{"a manifest path leading out", escapingMembers, "\".\" or \"..\" name"},
             Case{"the manifest not first", manifestLast, "first member is not zanfor-backup.json"},
             Case{"a directory listed as missing", GoodMembers(heldDirectory),
                  "/a/mobile/new/: it names a directory"},
             Case{"a volume listed as absent", GoodMembers(absentVolume), "/a/: it names a volume"},
             Case{"an absent file with a member", absentWithMember,
                  "gone.png is not in the manifest"},
         }) {
        WriteArchive(folder.File("b.tar"), c.members);
        const ArchiveCheck check = CheckBackupArchive(folder.File("b.tar"));
        EXPECT_FALSE(check.manifest) << c.what;
        EXPECT_THAT(check.problem, HasSubstr(c.problem)) << c.what;
    }

    // Cut short, and no archive at all.
    WriteArchive(folder.File("b.tar"), GoodMembers(manifest));
    // Three members with their headers and data blocks take more than 1700 bytes, so truncating to
    // 1700 cuts the archive partway through.
    std::filesystem::resize_file(folder.File("b.tar"), 1700);
    EXPECT_FALSE(CheckBackupArchive(folder.File("b.tar")).manifest);
    // Plain words, with no archive header at all.
    TempDir::Write(folder.File("b.tar"), "this is no archive at all, just some words");
    const ArchiveCheck notAnArchive = CheckBackupArchive(folder.File("b.tar"));
    EXPECT_FALSE(notAnArchive.manifest);
    EXPECT_FALSE(notAnArchive.problem.empty());
}

// The archive goes into a new file of our own beside the target: a link planted under the names
// the writer will try is never followed, and the file it names stays as it was.
TEST(BackupArchive, TheArchiveIsNeverWrittenThroughALinkBesideIt) {
    TempDir folder;
    const std::string target = folder.File("b.tar");
    TempDir::Write(folder.File("victim"), "keep me");
    // The names beside the target that this process will use next.
    const std::string next = TemporaryPathBeside(target);
    // For a name ending in "-7.part", stem keeps everything up to and including the "-". stoi then
    // reads 7 and stops at the ".".
    const std::string stem = next.substr(0, next.rfind('-') + 1);
    const int counter = std::stoi(next.substr(stem.size()));
    // Links go under the five counters after the one just taken, where the writer's own tries
    // start. All of them point at victim.
    for (int n = counter + 1; n <= counter + 5; ++n)
        std::filesystem::create_symlink(folder.File("victim"), stem + std::to_string(n) + ".part");
    const BackupManifest manifest = TwoFiles();
    TempDir spool;
    TempDir::Write(spool.File("0"), "rose!");
    TempDir::Write(spool.File("1"), "jar");
    // The callback gives, for a file's index in the manifest, the spool file holding its bytes.
    // Spool 0 holds "rose!" and spool 1 holds "jar", matching the manifest's sums. An empty result
    // means success.
    ASSERT_EQ(WriteBackupArchive(target, manifest,
                                 [&spool](std::size_t i) { return spool.File(std::to_string(i)); }),
              "");
    // Had any planted link been followed, victim would hold archive bytes instead.
    EXPECT_EQ(TempDir::Read(folder.File("victim")), "keep me");
    const ArchiveCheck check = CheckBackupArchive(target);
    EXPECT_TRUE(check.manifest) << check.problem;
}

// What is read after the check is the archive that was checked: one put in its place under the
// same name meanwhile is never read.
TEST(BackupArchive, TheMembersAreReadFromTheArchiveThatWasChecked) {
    TempDir folder;
    const BackupManifest manifest = TwoFiles();
    WriteArchive(folder.File("b.tar"), GoodMembers(manifest));
    // The archive is opened once. Both the check and the reading below go through this object.
    const OpenedArchive archive(folder.File("b.tar"));
    const ArchiveCheck check = CheckBackupArchive(archive);
    ASSERT_TRUE(check.manifest) << check.problem;
    EXPECT_EQ(check.order, (std::vector<std::size_t>{0, 1}));

    // A second, well-formed archive whose flower member holds "thorn" instead of "rose!".
    WriteArchive(folder.File("other.tar"), {{kManifestName, ManifestJson(manifest)},
                                            {"a/mobile/picture/flower.png", "thorn"}});
    // The rename puts the other archive under the checked archive's name after the check has run.
    std::filesystem::rename(folder.File("other.tar"), folder.File("b.tar"));
    std::vector<std::string> read;
    // The first callback takes every index. The second receives each member's bytes and returns
    // true to go on.
    const std::string problem = ReadBackupMembers(
        archive, *check.manifest, [](std::size_t) { return true; },
        [&read](std::size_t, std::vector<std::uint8_t>& bytes) {
            read.emplace_back(bytes.begin(), bytes.end());
            return true;
        });
    EXPECT_EQ(problem, "");
    // "rose!" rather than "thorn" shows that the bytes came from the file opened before the
    // rename.
    EXPECT_EQ(read, (std::vector<std::string>{"rose!", "jar"}));
}

} // namespace
