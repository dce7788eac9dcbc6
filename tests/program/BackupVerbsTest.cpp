// backup and restore on the command line, at their edges: a backup never claims files it does
// not hold, and a restore finds everything that would stop it part-way before the first send.

#include "VerbsFixture.h"
#include "backup/BackupArchive.h"
#include "support/Sha256.h"

#include <clocale>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

// A file of an archive made by the test: its phone path, bytes and the manifest's category.
struct Member {
    std::string path;
    std::string bytes;
    std::string category = "images";
};

// Writes a sound archive of the members, in their order, as a backup writes one.
void WriteArchive(const std::string& target, const std::vector<Member>& members) {
    TempDir spool;
    BackupManifest manifest;
    manifest.created = "2026-12-13T10:00:00Z";
    manifest.categories = {"images"};
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        TempDir::Write(spool.File(std::to_string(i)), member.bytes);
        ManifestFile file;
        file.path = member.path;
        file.category = member.category;
        file.size = member.bytes.size();
        file.sha256 = Sha256Hex(reinterpret_cast<const std::uint8_t*>(member.bytes.data()),
                                member.bytes.size());
        manifest.files.push_back(file);
    }
    ASSERT_EQ(WriteBackupArchive(target, manifest,
                                 [&spool](std::size_t i) { return spool.File(std::to_string(i)); }),
              "");
}

// The bytes used on the phone image's volume folder.
std::uintmax_t UsedBytes(const std::string& folder) {
    std::uintmax_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            used += entry.file_size();
    }
    return used;
}

// The phone path of `size` characters: names of 98 characters under /a/, the last one shorter.
std::string PathOfLength(std::size_t size) {
    std::string path = "/a/";
    while (size - path.size() > 99)
        path += std::string(98, 'd') + "/";
    return path + std::string(size - path.size(), 'f');
}

} // namespace

// A listing that failed (the phone's answer to any of its calls, or the phone pulled after any
// of them) writes no archive, says which volume and why, exits 1, and leaves an older archive of
// the name exactly as it was.
TEST_F(Verbs, ABackupOfAListingThatFailedWritesNothing) {
    PhoneBytes("a/mobile/picture/p.png", "snapshot");
    PhoneBytes("b/mobile/picture/q.png", "second");
    const std::string archive = Local("b.tar");
    ProgramRun run = Zanfor({"backup", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string complete = TempDir::Read(archive);

    struct Case {
        std::string variable;
        std::string value;
        std::string said;
    };
    std::vector<Case> cases = {
        {"ZANFOR_VPHONE_FAIL", "File_VolInfo", "the phone did not name its volumes"},
        {"ZANFOR_VPHONE_FAIL", "File_CountEx", "/a/: the phone did not count its files"},
        {"ZANFOR_VPHONE_FAIL", "File_ListEx", "/a/: the phone did not list its files"},
    };
    // The phone pulled after each call of the listing (the volume list, then free space, count
    // and list of /a/ and of /b/) and after the first read.
    for (int call = 1; call <= 8; ++call)
        cases.push_back({"ZANFOR_VPHONE_UNPLUG_AFTER", std::to_string(call), ""});
    for (const Case& c : cases) {
        const std::string label = c.variable + "=" + c.value;
        run = Zanfor({"backup", archive}, {{c.variable, c.value}});
        EXPECT_EQ(run.status, 1) << label << ": " << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.said)) << label;
        EXPECT_THAT(run.err, HasSubstr("no archive was written")) << label;
        EXPECT_EQ(TempDir::Read(archive), complete) << label;
        EXPECT_EQ(LocalNames(), std::vector<std::string>{"b.tar"}) << label;
    }

    // ls of a listing that failed is a failure too, never an empty directory.
    run = Zanfor({"ls", "/a/mobile/"}, {{"ZANFOR_VPHONE_FAIL", "File_CountEx"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err,
        "zanfor: ls: the phone could not be listed: /a/: the phone did not count its files\n");
    run = Zanfor({"ls"}, {{"ZANFOR_VPHONE_FAIL", "File_VolInfo"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: ls: the phone did not name its volumes\n");
}

// An archive that cannot be written is refused before the phone is asked for anything.
TEST_F(Verbs, ABackupTargetThatCannotBeWrittenIsRefusedBeforeAnyRead) {
    fs::create_directories(Local("folder"));
    std::vector<std::string> targets = {Local("folder"), Local("none/b.tar"), "/dev/null"};
    if (::geteuid() != 0) { // root writes in a folder without write permission
        fs::create_directories(Local("locked"));
        fs::permissions(Local("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        targets.push_back(Local("locked/b.tar"));
    }
    for (const std::string& target : targets) {
        const ProgramRun run = Zanfor({"-v", "backup", target});
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_THAT(run.err, HasSubstr("zanfor: backup: " + target + ": ")) << target;
        EXPECT_THAT(run.err, HasSubstr("nothing was read")) << target;
        EXPECT_THAT(run.err, testing::Not(HasSubstr("linkcore."))) << target;
    }
    EXPECT_TRUE(fs::is_empty(Local("folder")));
}

// Everything that would stop a restore part-way is found before the first file is sent: the
// archive's first file, which the phone could take, is not sent either.
TEST_F(Verbs, ARestoreThatWouldStopPartWaySendsNothing) {
    struct Case {
        const char* label;
        std::vector<Member> after; // the archive's files after its first
        std::string said;
        std::function<void()> phone = {};
    };
    const std::string tooLong = PathOfLength(504);
    const std::vector<Case> cases = {
        {"a volume the phone does not have",
         {{"/d/x.txt", "x"}},
         "/d/x.txt: the phone has no volume /d/"},
        {"a volume of another letter case", {{"/A/x.txt", "x"}}, "the phone has no volume /A/"},
        {"a path of 504 characters",
         {{tooLong, "x"}},
         "it is longer than the 503 characters of a phone path"},
        {"a path naming a directory",
         {{"/a/x", "x"}},
         "/a/x: the phone has a directory of that name"},
        {"a path under a file",
         {{"/a/x/README/in.txt", "x"}},
         "it lies under the file /a/x/README"},
        {"a path under a file of the archive",
         {{"/a/n.txt", "n"}, {"/a/n.txt/m.txt", "m"}},
         "/a/n.txt/m.txt: it lies under the file /a/n.txt"},
        {"a file that grows before one that shrinks on a volume with little room",
         {{"/b/grow.bin", Pattern(3000)}, {"/b/shrink.bin", "s"}},
         "/b/grow.bin: 3000 bytes, and /b/ will have 1100 bytes free for it",
         [this] {
             PhoneBytes("b/grow.bin", Pattern(100));
             PhoneBytes("b/shrink.bin", Pattern(3000));
             TempDir::Write(Phone("capacity"),
                            "b " + std::to_string(UsedBytes(Phone("b")) + 1000) + "\n");
         }},
    };
    for (const Case& c : cases) {
        std::vector<Member> members = {{"/a/first.txt", "first"}};
        members.insert(members.end(), c.after.begin(), c.after.end());
        WriteArchive(Local("r.tar"), members);
        if (c.phone)
            c.phone();
        const ProgramRun run = Zanfor({"restore", Local("r.tar")});
        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_THAT(run.err, HasSubstr(c.said)) << c.label;
        EXPECT_THAT(run.err, HasSubstr("nothing was sent")) << c.label;
        EXPECT_FALSE(fs::exists(Phone("a/first.txt"))) << c.label;
        EXPECT_FALSE(fs::exists(Phone("a/n.txt"))) << c.label;
    }

    // The longest path the phone holds goes, in directories the phone lists (by a file in them).
    const std::string longest = PathOfLength(503);
    PhoneBytes(fs::path(longest.substr(1)).parent_path().string() + "/x", "x");
    WriteArchive(Local("r.tar"), {{"/a/first.txt", "first"}, {longest, "long"}});
    const ProgramRun run = Zanfor({"restore", Local("r.tar")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone(longest.substr(1))), "long");
}

// --only chooses files by the patterns of their paths, as a backup does; the manifest's word for
// a file's category chooses nothing, and without --only every file of the archive goes back.
TEST_F(Verbs, RestoreChoosesFilesByTheirPathsNotTheirLabels) {
    WriteArchive(Local("r.tar"), {{"/a/mobile/kjava/g.jar", "game", "images"},
                                  {"/a/mobile/system/sys.bin", "system", "java"},
                                  {"/a/mobile/picture/p.png", "picture", "no such category"},
                                  {"/a/notes/n.txt", "note", ""}});
    ProgramRun run = Zanfor({"restore", "--only", "java", Local("r.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/kjava/g.jar")), "game");
    EXPECT_FALSE(fs::exists(Phone("a/mobile/system/sys.bin")));
    EXPECT_FALSE(fs::exists(Phone("a/mobile/picture/p.png")));

    run = Zanfor({"restore", Local("r.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/system/sys.bin")), "system");
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/picture/p.png")), "picture");
    EXPECT_EQ(TempDir::Read(Phone("a/notes/n.txt")), "note");
}

// Member names are bytes: an archive written in a UTF-8 locale (the window's) reads on the
// command line (which runs in "C"), and one the command line wrote reads back in UTF-8.
TEST_F(Verbs, NamesBeyondAsciiGoFromTheWindowToTheCommandLineAndBack) {
    const std::string photo = "/a/mobile/picture/\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE.jpg"; // Фото.jpg
    {
        const char* before = std::setlocale(LC_ALL, nullptr);
        const std::string previous = before ? before : "C";
        if (!std::setlocale(LC_ALL, "C.UTF-8"))
            GTEST_SKIP() << "no C.UTF-8 locale";
        WriteArchive(Local("w.tar"), {{photo, "photo"}});
        std::setlocale(LC_ALL, previous.c_str());
    }
    ProgramRun run = Zanfor({"restore", "--list", Local("w.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "5\timages\t" + photo + "\n");
    run = Zanfor({"restore", Local("w.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone(photo.substr(1))), "photo");

    run = Zanfor({"backup", "--only", "images", Local("c.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::setlocale(LC_ALL, "C.UTF-8");
    const ArchiveCheck check = CheckBackupArchive(Local("c.tar"));
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(check.manifest) << check.problem;
    // The photo, beside the marker of the directory the restore made for it.
    const auto& files = check.manifest->files;
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [&](const ManifestFile& file) { return file.path == photo; }),
              1);
}

// An archive that comes through a pipe is read once, checked, then restored from that copy.
TEST_F(Verbs, ARestoreReadsAnArchiveFromAPipe) {
    WriteArchive(Local("r.tar"), {{"/a/mobile/picture/p.png", "picture"}});
    const std::string bytes = TempDir::Read(Local("r.tar"));
    std::signal(SIGPIPE, SIG_IGN); // a reader that ends early fails the write, not the test
    const std::string fifo = root.File("archive.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"restore", "--list", fifo}, {"restore", fifo}}) {
        std::thread writer([&] {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
                const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (put <= 0)
                    break;
                done += std::size_t(put);
            }
            if (fd >= 0)
                ::close(fd);
        });
        const ProgramRun run = Zanfor(arguments);
        // A program that never opened the pipe leaves the writer waiting: open it to end that.
        const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        if (unblock >= 0)
            ::close(unblock);
        EXPECT_EQ(run.status, 0) << arguments[1] << ": " << run.err;
    }
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/picture/p.png")), "picture");
}

// Each verb with each phone call failing, and with the phone pulled after each of its first
// calls: an exit status of 0 must mean the verb did all of it (its output, its copy, its archive
// as a clean run gives them); any other status names the failure and leaves nothing part-way.
TEST_F(Verbs, AnExitStatusOfZeroMeansEverythingWasDone) {
    PhoneBytes("a/mobile/picture/p.png", "snapshot");
    PhoneBytes("b/mobile/picture/q.png", "second");
    struct Verb {
        std::vector<std::string> arguments;
        std::string result; // the local file the verb writes; empty: its standard output
    };
    const std::vector<Verb> verbs = {
        {{"ls", "-l", "/a/x/"}, ""},
        {{"get", "/a/x/README", Local("README")}, Local("README")},
        {{"backup", "--only", "images", Local("b.tar")}, Local("b.tar")},
    };
    std::vector<std::pair<std::string, std::string>> faults;
    for (const char* entry : {"File_VolInfo", "File_GetFreeSpace", "File_CountEx", "File_ListEx",
                              "File_Create", "File_Read", "File_Close"})
        faults.emplace_back("ZANFOR_VPHONE_FAIL", entry);
    for (int call = 1; call <= 9; ++call)
        faults.emplace_back("ZANFOR_VPHONE_UNPLUG_AFTER", std::to_string(call));
    for (const Verb& verb : verbs) {
        const ProgramRun clean = Zanfor(verb.arguments);
        ASSERT_EQ(clean.status, 0) << verb.arguments[0] << ": " << clean.err;
        const std::string expected = verb.result.empty() ? clean.out : TempDir::Read(verb.result);
        const ArchiveCheck cleanArchive = CheckBackupArchive(Local("b.tar"));
        for (const auto& fault : faults) {
            const std::string label = verb.arguments[0] + ", " + fault.first + "=" + fault.second;
            if (!verb.result.empty())
                fs::remove(verb.result);
            const ProgramRun run = Zanfor(verb.arguments, {fault});
            if (run.status != 0) {
                EXPECT_EQ(run.status, 1) << label << ": " << run.err;
                EXPECT_THAT(run.err, HasSubstr("zanfor: " + verb.arguments[0] + ": ")) << label;
                if (verb.result.empty() || !fs::exists(verb.result))
                    continue;
                // Only a backup writes when something failed: a sound archive that lists what
                // it could not read as missing, each file named.
                ASSERT_EQ(verb.arguments[0], "backup") << label;
                const ArchiveCheck check = CheckBackupArchive(verb.result);
                ASSERT_TRUE(check.manifest) << label << ": " << check.problem;
                for (const ManifestFile& file : check.manifest->files) {
                    if (file.missing) {
                        EXPECT_THAT(run.err, HasSubstr("not in the backup: " + file.path)) << label;
                    }
                }
                continue;
            }
            EXPECT_EQ(run.err, "") << label;
            if (verb.arguments[0] != "backup") {
                EXPECT_EQ(verb.result.empty() ? run.out : TempDir::Read(verb.result), expected)
                    << label;
                continue;
            }
            // The archive holds the files of the clean run's, none missing.
            const ArchiveCheck check = CheckBackupArchive(verb.result);
            ASSERT_TRUE(check.manifest && cleanArchive.manifest) << label << ": " << check.problem;
            ASSERT_EQ(check.manifest->files.size(), cleanArchive.manifest->files.size()) << label;
            for (std::size_t i = 0; i < check.manifest->files.size(); ++i) {
                EXPECT_FALSE(check.manifest->files[i].missing) << label;
                EXPECT_EQ(check.manifest->files[i].sha256, cleanArchive.manifest->files[i].sha256)
                    << label;
            }
        }
    }
}

// A replacement the phone did not take (it empties the file at the first write) gets the
// phone's own bytes back, and the failure says so; a file the restore would have made says
// nothing more.
TEST_F(Verbs, AFailedReplacementIsPutBack) {
    WriteArchive(Local("r.tar"), {{"/a/x/README", "restored"}});
    ProgramRun run = Zanfor({"restore", Local("r.tar")}, {{"ZANFOR_VPHONE_FAIL", "File_Write"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("zanfor: restore: not restored: /a/x/README: the phone did not "
                                   "take it; the file the phone had there was put back\n"));
    EXPECT_EQ(TempDir::Read(Phone("a/x/README")), "hello");

    WriteArchive(Local("r.tar"), {{"/a/x/NEW", "new"}});
    run = Zanfor({"restore", Local("r.tar")}, {{"ZANFOR_VPHONE_FAIL", "File_Write"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr("zanfor: restore: not restored: /a/x/NEW: the phone did not take it\n"));
    EXPECT_FALSE(fs::exists(Phone("a/x/NEW")));
}

namespace {

// The phone image's files with their attribute words: "path word bytes" a line, sorted (the
// seem records and the image's own files left out).
std::string PhoneState(const std::string& folder) {
    std::map<std::string, std::string> words;
    std::istringstream lines(TempDir::Read(folder + "/attributes"));
    for (std::string word, second, path; lines >> word >> second >> path;)
        words[path] = word;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = "/" + fs::relative(entry.path(), folder).string();
        if (!entry.is_regular_file() || path.size() < 4 || path[2] != '/' ||
            path.rfind("/seems/", 0) == 0)
            continue;
        const std::string word = words.count(path) ? words[path] : "0000";
        files.insert(path + " " + word + " " + TempDir::Read(entry.path().string()));
    }
    std::string state;
    for (const std::string& file : files)
        state += file + "\n";
    return state;
}

// The undo archive that `zanfor restore` printed.
std::string UndoArchiveOf(const ProgramRun& run) {
    const std::string head = "undo archive: ";
    const std::size_t at = run.out.find(head);
    if (at == std::string::npos)
        return {};
    return run.out.substr(at + head.size(), run.out.find('\n', at) - at - head.size());
}

} // namespace

// A restore keeps what it replaces in an undo archive under the data folder, whose own restore
// gives the phone back byte for byte, attribute words among it: the files it replaced come back,
// the files and directories it made are deleted, a file emptied is filled again.
TEST_F(Verbs, ARestoreIsUndoneByRestoringItsUndoArchive) {
    const std::string java = "a/mobile/kjava/";
    PhoneBytes(java + "README", "hello");
    PhoneBytes(java + "a.jpg", "abc");
    PhoneBytes(java + "empty.txt", "");
    PhoneBytes(java + "sub/s.txt", "s");
    PhoneBytes("a/mobile/picture/p.png", "picture");
    TempDir::Write(Phone("attributes"), "0020 0000 /a/mobile/kjava/README\n");
    ASSERT_EQ(Zanfor({"backup", "--only", "java,images", Local("b.tar")}).status, 0);
    // The phone changed since: a file of another size, one of the same size with other bytes,
    // the empty one filled, another word, a picture and its directory gone, a file added.
    PhoneBytes(java + "README", "a longer README");
    PhoneBytes(java + "a.jpg", "xyz");
    PhoneBytes(java + "empty.txt", "full");
    TempDir::Write(Phone("attributes"), "0004 0000 /a/mobile/kjava/sub/s.txt\n");
    fs::remove_all(Phone("a/mobile/picture"));
    PhoneBytes(java + "added.txt", "added");
    const std::string before = PhoneState(Phone(""));

    ProgramRun run = Zanfor({"restore", "--verify", Local("b.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string undo = UndoArchiveOf(run);
    EXPECT_EQ(fs::path(undo).parent_path(), root.File("data/zanfor/restore-undo"));
    EXPECT_THAT(fs::path(undo).filename().string(),
                testing::MatchesRegex("restore-[0-9]{8}-[0-9]{6}-[0-9]{3}\\.tar"));
    EXPECT_EQ(TempDir::Read(Phone(java + "empty.txt")), "");
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/picture/p.png")), "picture");
    EXPECT_NE(PhoneState(Phone("")), before);
    // The undo archive, listed: the files as they were, and what the restore made as absent.
    run = Zanfor({"restore", "--list", undo});
    EXPECT_THAT(run.out, HasSubstr("15\tjava\t/a/mobile/kjava/README\n"));
    EXPECT_THAT(run.out, HasSubstr("0\timages\t/a/mobile/picture/p.png\tabsent\n"));
    EXPECT_THAT(run.out, HasSubstr("0\timages\t/a/mobile/picture/\tabsent\n"));

    run = Zanfor({"restore", undo});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PhoneState(Phone("")), before);
    EXPECT_FALSE(fs::exists(Phone("a/mobile/picture")));
    // The undo of the undo is an undo archive of its own; nothing was ever deleted.
    EXPECT_NE(UndoArchiveOf(run), undo);
    EXPECT_TRUE(fs::exists(undo));
}

// A file the phone holds byte for byte is not sent; a restore that changes nothing sends
// nothing and keeps no undo archive.
TEST_F(Verbs, FilesThePhoneHoldsAlreadyAreNotSent) {
    PhoneBytes("a/mobile/kjava/a.jpg", "abc");
    PhoneBytes("a/mobile/kjava/g.jar", "game");
    ASSERT_EQ(Zanfor({"backup", "--only", "java", Local("b.tar")}).status, 0);
    // Any write fails: a run that sends nothing still ends with 0.
    ProgramRun run =
        Zanfor({"restore", "--verify", Local("b.tar")}, {{"ZANFOR_VPHONE_FAIL", "File_Write"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(root.File("data/zanfor/restore-undo")) &&
                 !fs::is_empty(root.File("data/zanfor/restore-undo")));

    // Of a file of the same size, the bytes decide: one write, of a.jpg alone.
    PhoneBytes("a/mobile/kjava/a.jpg", "xyz");
    run = Zanfor({"-v", "restore", Local("b.tar")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/kjava/a.jpg")), "abc");
    std::size_t writes = 0;
    for (std::size_t at = run.err.find("linkcore.FileWrite: 0x"); at != std::string::npos;
         at = run.err.find("linkcore.FileWrite: 0x", at + 1))
        ++writes;
    EXPECT_EQ(writes, 1u) << run.err;
}

// When no undo archive can keep what the phone has (here the folder cannot be made), the restore
// sends nothing unless --no-undo says to go on without it.
TEST_F(Verbs, WithoutAnUndoArchiveNothingIsSentUnlessTold) {
    PhoneBytes("a/mobile/kjava/README", "hello");
    ASSERT_EQ(Zanfor({"backup", "--only", "java", Local("b.tar")}).status, 0);
    PhoneBytes("a/mobile/kjava/README", "changed");
    fs::create_directories(root.File("data/zanfor"));
    TempDir::Write(root.File("data/zanfor/restore-undo"), "a file where the folder belongs");
    ProgramRun run = Zanfor({"restore", Local("b.tar")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("zanfor: restore: no undo archive can keep what the phone has "
                                   "now ("));
    EXPECT_THAT(run.err, HasSubstr("nothing was sent ('--no-undo' restores without it)"));
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/kjava/README")), "changed");

    run = Zanfor({"restore", "--no-undo", Local("b.tar")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("restoring without it"));
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/kjava/README")), "hello");
}

// SIGTERM while a file is being replaced: the file is finished, not left part-way, and the
// restore ends before the next one, saying which is left as it was.
TEST_F(Verbs, ASignalWaitsForTheFileBeingReplaced) {
    PhoneBytes("a/x/z.bin", "z");
    WriteArchive(Local("r.tar"), {{"/a/big.bin", Pattern(40 * 1024 - 1)}, {"/a/x/z.bin", "new z"}});
    bool sent = false;
    const ProgramRun run =
        Zanfor({"-v", "restore", Local("r.tar")}, {}, [&sent](const std::string& err, pid_t child) {
            if (!sent && err.find("linkcore.FileWrite") != std::string::npos) {
                ::kill(child, SIGTERM);
                sent = true;
            }
        });
    ASSERT_TRUE(sent);
    EXPECT_EQ(run.status, 143) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/big.bin")), Pattern(40 * 1024 - 1));
    EXPECT_EQ(TempDir::Read(Phone("a/x/z.bin")), "z");
    EXPECT_THAT(run.err, HasSubstr("zanfor: restore: stopped: 1 files were put back before it; "
                                   "/a/x/z.bin and the files after it are as they were"));
}
