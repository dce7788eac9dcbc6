// The file, seem and backup verbs on the test's phone: their outputs, failures, Ctrl+C and
// their exit statuses.

#include "VerbsFixture.h"

TEST_F(Verbs, LsListsVolumesDirectoriesAndFiles) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    for (const Case& c : {
             Case{{"ls"}, "/a/\n/b/\n"},
             Case{{"ls", "/a/"}, "x/\nbig.bin\n"},
             // The model's order: the phone's.
             Case{{"ls", "/a/x"}, "sub/\nREADME\na.jpg\n"},
             Case{{"ls", "-l", "/a/x/"}, "sub/\n5\tUser file\tREADME\n3\tUser file\ta.jpg\n"},
             Case{{"ls", "-l", "/a/x/README"}, "5\tUser file\tREADME\n"},
         }) {
        const ProgramRun run = Zanfor(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments.back() << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.arguments.back();
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(Verbs, GetAndPutGiveBackTheSameBytes) {
    // One file under a name of its own, then both ways through a folder.
    ProgramRun run = Zanfor({"get", "/a/big.bin", Local("copy.bin")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Local("copy.bin")), Pattern(40 * 1024));

    run = Zanfor({"put", Local("copy.bin"), "/b/k"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("b/k/copy.bin")), Pattern(40 * 1024));

    fs::create_directories(Local("back"));
    run = Zanfor({"get", "/b/k/copy.bin", "/a/x/README", Local("back")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Local("back/copy.bin")), Pattern(40 * 1024));
    EXPECT_EQ(TempDir::Read(Local("back/README")), "hello");
    EXPECT_EQ(Zanfor({"ls", "/b/k/"}).out, "b.txt\ncopy.bin\n");
}

// A missing phone path fails alone: it is named, the others are still done, the status is 1.
TEST_F(Verbs, AMissingPathIsNamedAndTheOthersAreDone) {
    fs::create_directories(Local("in"));
    ProgramRun run = Zanfor({"get", "/a/x/a.jpg", "/a/x/none.txt", "/a/x/README", Local("in")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: get: /a/x/none.txt: no such file on the phone\n");
    EXPECT_EQ(TempDir::Read(Local("in/a.jpg")), "abc");
    EXPECT_EQ(TempDir::Read(Local("in/README")), "hello");

    run = Zanfor({"rm", "/a/x/none.txt", "/a/x/a.jpg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: rm: /a/x/none.txt: no such file on the phone\n");
    EXPECT_FALSE(fs::exists(Phone("a/x/a.jpg")));

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"ls", "/a/nothing/"},
                                                      {"put", Local("in/a.jpg"), "/a/nope/"},
                                                      {"rmdir", "/a/nope/"},
                                                      {"mkdir", "/a/nope/deeper"}}) {
        run = Zanfor(arguments);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_THAT(run.err, HasSubstr("no such")) << arguments[0];
    }
    EXPECT_FALSE(fs::exists(Phone("a/nope")));
}

TEST_F(Verbs, MkdirMakesTheMarkerAndRmdirDeletesEverything) {
    ProgramRun run = Zanfor({"mkdir", "/a/x/New"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/x/New/kx_newfolder.txt")), "/a/x/New/");
    EXPECT_EQ(Zanfor({"ls", "/a/x/New"}).out, "kx_newfolder.txt\n");

    run = Zanfor({"mkdir", "/a/x/New/"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: mkdir: /a/x/New/: it exists already\n");

    run = Zanfor({"rmdir", "-r", "/a/x"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(Phone("a/x")));
    EXPECT_EQ(Zanfor({"ls", "/a/"}).out, "big.bin\n");
    run = Zanfor({"rmdir", "/b/"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(fs::exists(Phone("b/k/b.txt")));
}

// rmdir deletes a directory that holds nothing but its marker file; one that holds files or
// directories is refused, named with what it holds, unless -r is given.
TEST_F(Verbs, RmdirRefusesADirectoryThatIsNotEmptyWithoutR) {
    PhoneBytes("b/only/inner/f.txt", "f");
    PhoneBytes("b/new/kx_newfolder.txt", "/b/new/");
    PhoneBytes("b/many/kx_newfolder.txt", "/b/many/");
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7"})
        PhoneBytes(std::string("b/many/") + name, name);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
        std::string folder; // below the image
        bool kept;
    };
    for (const Case& c : {
             Case{{"rmdir", "/a/x"},
                  1,
                  "zanfor: rmdir: /a/x/: it is not empty: it holds sub/, README, a.jpg; -r "
                  "deletes it with everything in it\n",
                  "a/x",
                  true},
             Case{{"rmdir", "/b/only/"},
                  1,
                  "zanfor: rmdir: /b/only/: it is not empty: it holds inner/; -r deletes it "
                  "with everything in it\n",
                  "b/only",
                  true},
             Case{{"rmdir", "/b/many"},
                  1,
                  "zanfor: rmdir: /b/many/: it is not empty: it holds 1, 2, 3, 4, 5 and 2 "
                  "more; -r deletes it with everything in it\n",
                  "b/many",
                  true},
             Case{{"rmdir", "/b/new"}, 0, "", "b/new", false},
             Case{{"rmdir", "-r", "/b/only"}, 0, "", "b/only", false},
             Case{{"rmdir", "/a/x/sub/", "-r"}, 0, "", "a/x/sub", false},
         }) {
        const ProgramRun run = Zanfor(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.folder;
        EXPECT_EQ(run.err, c.err) << c.folder;
        EXPECT_EQ(fs::exists(Phone(c.folder)), c.kept) << c.folder;
    }
    EXPECT_EQ(TempDir::Read(Phone("a/x/README")), "hello");

    const ProgramRun help = Zanfor({"rmdir", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: zanfor rmdir [-r] PHONEDIR"));
    EXPECT_THAT(help.out, HasSubstr("unless -r says"));
    EXPECT_EQ(Zanfor({"mkdir", "-r", "/a/y"}).status, 2); // -r is rmdir's alone
}

// A volume named without its last slash is the volume, for every verb that takes a phone
// directory; a file's verbs refuse it as a directory.
TEST_F(Verbs, AVolumeIsNamedWithOrWithoutItsLastSlash) {
    TempDir::Write(Local("up.txt"), "up");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err; // a part of standard error
    };
    for (const Case& c : {
             Case{{"ls", "/a"}, 0, "x/\nbig.bin\n", ""},
             Case{{"ls", "-l", "/b"}, 0, "k/\n", ""},
             Case{{"put", Local("up.txt"), "/b"}, 0, "", ""},
             Case{{"mkdir", "/a"}, 1, "", "zanfor: mkdir: /a/: a volume is the phone's own"},
             Case{{"rmdir", "-r", "/b"}, 1, "", "zanfor: rmdir: /b/: a volume is never deleted"},
             Case{{"rm", "/a"}, 2, "", "zanfor: rm: /a: it names a directory, not a file"},
             Case{{"get", "/b", Local("")}, 2, "", "zanfor: get: /b: it names a directory"},
             Case{{"ls", "/"}, 2, "", "zanfor: ls: /: it names no volume"},
             Case{{"ls", "/ab"}, 2, "", "it names no volume"},
             Case{{"ls", "a"}, 2, "", "a phone path starts with"},
         }) {
        const ProgramRun run = Zanfor(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments.back();
        EXPECT_EQ(run.out, c.out) << c.arguments[0] << " " << c.arguments.back();
        EXPECT_THAT(run.err, HasSubstr(c.err)) << c.arguments[0] << " " << c.arguments.back();
    }
    EXPECT_EQ(TempDir::Read(Phone("b/up.txt")), "up");
    EXPECT_TRUE(fs::exists(Phone("b/k/b.txt")));
}

TEST_F(Verbs, SeemRecordsGoToAndFromSeemFiles) {
    ProgramRun run = Zanfor({"seem", "read", "0032", "1", Local("r.seem")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Local("r.seem")), "\x01\x02\x03\x04\x05\x06\x07\x08");

    TempDir::Write(Local("w.seem"), "\xAA\xBB");
    run = Zanfor({"seem", "write", "32", "0001", Local("w.seem")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\xAA\xBB");

    // A file larger than a record sends nothing; a record the phone does not have writes no
    // file.
    TempDir::Write(Local("big.seem"), std::string(65537, 'x'));
    run = Zanfor({"seem", "write", "32", "1", Local("big.seem")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("no more than 65536 bytes"));
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\xAA\xBB");
    run = Zanfor({"seem", "read", "0099", "0001", Local("none.seem")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(Local("none.seem")));
}

// `seem write` keeps the record as the phone had it in the seem journal first; `seem history`
// lists the copies, newest first; without a copy nothing is sent unless --no-journal says so.
TEST_F(Verbs, SeemWriteKeepsThePhonesRecordInTheJournalFirst) {
    const std::string journal = root.File("data/zanfor/seem-journal");
    TempDir::Write(Local("w.seem"), "\xAA\xBB");
    ProgramRun run = Zanfor({"seem", "write", "32", "1", Local("w.seem")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\xAA\xBB");
    run = Zanfor({"seem", "history", "0032", "0001"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string first = run.out;
    EXPECT_THAT(first, testing::MatchesRegex("0032\t0001\t[-0-9]+ [:0-9]+\t8\t" + journal +
                                             "/0032_0001_[-0-9]+\\.seem\n"));
    const std::string copy =
        first.substr(first.rfind('\t') + 1, first.size() - first.rfind('\t') - 2);
    EXPECT_EQ(TempDir::Read(copy), "\x01\x02\x03\x04\x05\x06\x07\x08");

    // The phone's record fails to read: refused, nothing sent; --no-journal sends it.
    TempDir::Write(Local("x.seem"), "\x11");
    run = Zanfor({"seem", "write", "32", "1", Local("x.seem")},
                 {{"ZANFOR_VPHONE_FAIL", "Seem_Read"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("seem 0032, record 0001: no journal copy (the phone did not "
                                   "give the record as it is now); nothing was sent"));
    EXPECT_THAT(run.err, HasSubstr("--no-journal"));
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\xAA\xBB");
    run = Zanfor({"seem", "write", "--no-journal", "32", "1", Local("x.seem")},
                 {{"ZANFOR_VPHONE_FAIL", "Seem_Read"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\x11");
    EXPECT_EQ(Zanfor({"seem", "history", "32", "1"}).out, first); // no copy was kept

    // A journal folder that cannot be made: refused with the reason.
    fs::rename(journal, root.File("journal-aside"));
    TempDir::Write(journal, "a file where the folder belongs");
    run = Zanfor({"seem", "write", "32", "1", Local("w.seem")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("the journal cannot keep it: " + journal + ": "));
    EXPECT_EQ(TempDir::Read(Phone("seems/0032_0001.seem")), "\x11");
    fs::remove(journal);
    fs::rename(root.File("journal-aside"), journal);

    // Written again: the copy of \x11 is the newest; the whole journal lists both records' copies.
    PhoneBytes("seems/0032_0002.seem", "two");
    ASSERT_EQ(Zanfor({"seem", "write", "32", "1", Local("w.seem")}).status, 0);
    ASSERT_EQ(Zanfor({"seem", "write", "32", "2", Local("w.seem")}).status, 0);
    run = Zanfor({"seem", "history", "32", "1"});
    EXPECT_THAT(run.out, testing::StartsWith("0032\t0001\t"));
    EXPECT_THAT(run.out, testing::EndsWith(first));
    EXPECT_THAT(run.out, HasSubstr("\t1\t"));
    run = Zanfor({"seem", "history"});
    EXPECT_THAT(run.out, testing::StartsWith("0032\t0002\t"));
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

// A wrong command line is refused with status 2 and the usage, before the phone is asked.
TEST_F(Verbs, AWrongCommandLineGivesTheUsage) {
    for (const std::vector<std::string>& arguments : {
             std::vector<std::string>{"get", "/a/x/a.jpg"},
             {"get", "/a/x/a.jpg", "/a/x/README", Local("not-a-folder")},
             {"rm"},
             {"ls", "-x"},
             {"ls", "a/x"},
             {"ls", "/a/../b/"},
             {"rm", "/a/x/"},
             {"mkdir", "/a/x/" + std::string(100, 'n')},
             {"seem", "read", "12345", "1", Local("r.seem")},
             {"seem", "write", "zz", "1", Local("r.seem")},
             {"seem"},
             {"seem", "history", "32"},
             {"seem", "history", "32", "xyz"},
             {"seem", "read", "--no-journal", "32", "1", Local("r.seem")},
             {"lss", "/a/"},
             {"-v", "frob"},
             {"--hepl"}, // without a display as with one: a wrong command line
             {"-reverse", "--hepl"},
         }) {
        const ProgramRun run = Zanfor(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back() << ": " << run.err;
        EXPECT_THAT(run.err, HasSubstr("zanfor: ")) << arguments.back();
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(LocalNames().empty());
    EXPECT_TRUE(fs::exists(Phone("a/x/a.jpg")));
    // A misspelt verb is named as one, whatever options stand before it.
    for (const auto& [arguments, word] :
         {std::pair{std::vector<std::string>{"lss", "/a/"}, "lss"}, {{"-v", "frob"}, "frob"}})
        EXPECT_EQ(Zanfor(arguments).err,
                  std::string("zanfor: unknown verb '") + word + "'\nTry 'zanfor --help'.\n");

    const ProgramRun help = Zanfor({"put", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: zanfor put LOCALFILE... PHONEDIR"));
    const ProgramRun all = Zanfor({"--help"});
    for (const char* verb :
         {"ls [-l]", "get PHONEFILE", "put LOCALFILE", "rm PHONEFILE", "mkdir PHONEDIR",
          "rmdir [-r] PHONEDIR", "seem read", "seem write", "--no-journal", "seem history"})
        EXPECT_THAT(all.out, HasSubstr(verb));

    const ProgramRun unknown = Zanfor({"--hepl"});
    EXPECT_EQ(unknown.err,
              "zanfor: unknown option '--hepl'\n"
              "Usage: zanfor [--export-phonebook PHONEBOOK CSV [--format FORMAT] | --help | "
              "--version]\n"
              "       zanfor VERB [-v] ...\n"
              "Try 'zanfor --help'.\n");
}

// A phone call failing: the file is named, nothing part-way is left on either side.
TEST_F(Verbs, AFailingCallLeavesNoPartialFileOnEitherSide) {
    ProgramRun run =
        Zanfor({"get", "/a/big.bin", Local("big.bin")}, {{"ZANFOR_VPHONE_FAIL", "File_Read"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zanfor: get: /a/big.bin: the phone did not give all of it; nothing was written\n");
    EXPECT_TRUE(LocalNames().empty());

    TempDir::Write(Local("up.bin"), Pattern(5000));
    for (const char* failing : {"File_Write", "File_Close"}) {
        run = Zanfor({"put", Local("up.bin"), "/b/"}, {{"ZANFOR_VPHONE_FAIL", failing}});
        EXPECT_EQ(run.status, 1) << failing;
        EXPECT_EQ(run.err, "zanfor: put: /b/up.bin: the phone did not take all of it; its part "
                           "was deleted\n")
            << failing;
        EXPECT_FALSE(fs::exists(Phone("b/up.bin"))) << failing;
    }

    run = Zanfor({"rm", "/a/x/a.jpg"}, {{"ZANFOR_VPHONE_FAIL", "File_Delete"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zanfor: rm: /a/x/a.jpg: the phone did not delete it\n");
    EXPECT_TRUE(fs::exists(Phone("a/x/a.jpg")));
}

// The phone pulled out part way through a transfer: the file fails, nothing part-way stays on
// the computer. A phone that is not there at all is status 3.
TEST_F(Verbs, APhonePulledOrMissingIsTold) {
    // The calls of the get after the switch on: the volume list, the free space and listing of
    // /a/, the free space of /b/, the file opened, then its 40 chunks; the 14th is the 8th chunk.
    const ProgramRun run = Zanfor({"-v", "get", "/a/big.bin", Local("big.bin")},
                                  {{"ZANFOR_VPHONE_UNPLUG_AFTER", "14"}});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("zanfor: get: /a/big.bin: the phone did not give all of it"));
    EXPECT_THAT(run.err, HasSubstr("linkcore.FileRead"));
    EXPECT_TRUE(LocalNames().empty());

    // An image folder that cannot be made: no phone comes.
    TempDir::Write(root.File("file"), "x");
    ProgramEnvironment environment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                   {{"ZANFOR_PHONE", root.File("file/phone")}}};
    const ProgramRun none =
        RunProgram(ZANFOR_EXECUTABLE, {"ls"}, environment, root.File("stdout.txt"));
    EXPECT_EQ(none.status, 3);
    EXPECT_THAT(none.err, HasSubstr("no phone is connected"));
}

// An image folder made beforehand and left empty gets the demo phone on the first run, as a
// missing one does.
TEST_F(Verbs, AnEmptyImageFolderGetsTheDemoPhone) {
    fs::create_directories(root.File("empty"));
    const ProgramRun run =
        Zanfor({"ls", "/a/mobile/picture"}, {{"ZANFOR_PHONE", root.File("empty")}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("flower.png\n"));
}

// Ctrl+C in the middle of a transfer stops it between two chunks, as Stop does: nothing
// part-way on either side, and the files after it are not touched.
TEST_F(Verbs, CtrlCStopsBetweenTwoChunksAndLeavesNoPartialFile) {
    bool pressed = false;
    fs::create_directories(Local("in"));
    // The wrapper's progress line of the file ("... /a/big.bin - 2%") shows it moving.
    ProgramRun run = Zanfor({"-v", "get", "/a/big.bin", "/a/x/a.jpg", Local("in")}, {},
                            CtrlCOnceItSays("big.bin - ", pressed));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(run.status, 130);
    EXPECT_THAT(run.err, HasSubstr("zanfor: get: stopped at /a/big.bin"));
    EXPECT_TRUE(fs::is_empty(Local("in")));

    TempDir::Write(Local("up.bin"), Pattern(40 * 1024));
    TempDir::Write(Local("after.txt"), "after");
    run = Zanfor({"-v", "put", Local("up.bin"), Local("after.txt"), "/b/"}, {},
                 CtrlCOnceItSays("up.bin - ", pressed));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(run.status, 130);
    EXPECT_THAT(run.err, HasSubstr("zanfor: put: stopped at /b/up.bin: its part was deleted"));
    EXPECT_FALSE(fs::exists(Phone("b/up.bin")));
    EXPECT_FALSE(fs::exists(Phone("b/after.txt")));
}

// SIGTERM and SIGHUP stop a verb as Ctrl+C does, between two chunks, with nothing part-way
// left (a backup's spool folder beside its archive among it); the status is 128 and the
// signal's number. A signal ignored when the verb began (nohup) stays ignored.
TEST_F(Verbs, TerminationSignalsStopBetweenTwoChunksAndLeaveNothingBehind) {
    PhoneBytes("a/mobile/picture/big.png", Pattern(40 * 1024));
    PhoneBytes("a/mobile/picture/small.png", "small");
    const std::string archive = Local("b.tar");
    struct Case {
        int signal;
        bool nohup; // started through nohup, which ignores SIGHUP
        int status;
    };
    for (const Case& c : {Case{SIGTERM, false, 143}, Case{SIGHUP, false, 129},
                          Case{SIGINT, false, 130}, Case{SIGHUP, true, 0}}) {
        bool sent = false;
        std::vector<std::string> arguments{"-v", "backup", "--only", "images", archive};
        if (c.nohup)
            arguments.insert(arguments.begin(), ZANFOR_EXECUTABLE);
        const ProgramRun run = Zanfor(
            arguments, {},
            [&sent, &c](const std::string& err, pid_t child) {
                if (!sent && err.find("big.png - ") != std::string::npos) {
                    ::kill(child, c.signal);
                    sent = true;
                }
            },
            c.nohup ? "/usr/bin/nohup" : ZANFOR_EXECUTABLE);
        ASSERT_TRUE(sent) << c.signal;
        EXPECT_EQ(run.status, c.status) << c.signal << ": " << run.err;
        if (c.status == 0) {
            EXPECT_EQ(LocalNames(), std::vector<std::string>{"b.tar"});
            fs::remove(archive);
            continue;
        }
        EXPECT_THAT(run.err, HasSubstr("zanfor: stopping; Ctrl+C again ends it at once\n"));
        EXPECT_THAT(run.err, HasSubstr("zanfor: backup: stopped: no archive was written"));
        EXPECT_EQ(LocalNames(), std::vector<std::string>{}) << c.signal;
    }
}

// A second signal while a phone call does not come back ends the verb at once, by that
// signal, after saying so; the first only asked it to stop between two chunks.
TEST_F(Verbs, ASecondSignalEndsAVerbWhosePhoneCallHangs) {
    struct Case {
        int first;
        int second;
    };
    for (const Case& c : {Case{SIGINT, SIGINT}, Case{SIGTERM, SIGHUP}}) {
        int sent = 0;
        const ProgramRun run = Zanfor(
            {"-v", "get", "/a/big.bin", Local("big.bin")}, {{"ZANFOR_VPHONE_HANG", "File_Read"}},
            [&sent, &c](const std::string& err, pid_t child) {
                if (sent == 0 && err.find("linkcore.FileRead: 0x") != std::string::npos) {
                    ::kill(child, c.first);
                    sent = 1;
                } else if (sent == 1 && err.find("zanfor: stopping;") != std::string::npos) {
                    ::kill(child, c.second);
                    sent = 2;
                }
            });
        ASSERT_EQ(sent, 2) << run.err;
        EXPECT_EQ(run.signal, c.second) << run.err;
        EXPECT_EQ(run.status, -1);
        EXPECT_THAT(run.err, HasSubstr("zanfor: ended at once, without cleaning up"));
        EXPECT_EQ(run.err.find("nothing of it was written"), std::string::npos) << run.err;
        EXPECT_TRUE(LocalNames().empty());
    }
}

// Into a folder, a file of the name of one copied before by the same command is refused before
// the first read and named; the others are copied, and the status is 1. The same file named
// twice is copied once.
TEST_F(Verbs, GetRefusesASecondFileOfTheSameNameIntoAFolder) {
    PhoneBytes("b/y/README", "other");
    struct Case {
        std::vector<std::string> paths;
        int status;
        std::string err;
    };
    for (const Case& c : {
             Case{{"/a/x/README", "/b/y/README", "/a/x/a.jpg"},
                  1,
                  "zanfor: get: /b/y/README: not copied: /a/x/README has its name and goes to " +
                      Local("in/README") + "\n"},
             Case{{"/a/x/README", "/a/x/a.jpg", "/a/x/README"},
                  0,
                  "zanfor: get: /a/x/README: named twice; copied once\n"},
         }) {
        fs::remove_all(Local("in"));
        fs::create_directories(Local("in"));
        std::vector<std::string> arguments{"-v", "get"};
        arguments.insert(arguments.end(), c.paths.begin(), c.paths.end());
        arguments.push_back(Local("in"));
        const ProgramRun run = Zanfor(arguments);
        EXPECT_EQ(run.status, c.status) << c.paths[1];
        // Told before the phone library is even loaded.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(TempDir::Read(Local("in/README")), "hello") << c.paths[1];
        EXPECT_EQ(TempDir::Read(Local("in/a.jpg")), "abc") << c.paths[1];
    }
}

// backup and restore: a round trip gives back the files' bytes, --only takes the categories
// named, --list needs no phone, --verify reads every file back, and an archive with a fault
// sends nothing.
TEST_F(Verbs, BackupAndRestoreGiveBackTheFilesOfTheCategories) {
    PhoneBytes("a/mobile/picture/p.png", "snapshot");
    PhoneBytes("a/mobile/kjava/g.jar", "game");
    const std::string archive = Local("b.tar");
    ProgramRun run = Zanfor({"backup", "--only", "images", archive});
    ASSERT_EQ(run.status, 0) << run.err;

    run = Zanfor({"restore", "--list", archive}, {{"ZANFOR_PHONE", root.File("no-phone")}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "8\timages\t/a/mobile/picture/p.png\n");
    EXPECT_FALSE(fs::exists(root.File("no-phone")));

    fs::remove(Phone("a/mobile/picture/p.png"));
    PhoneBytes("a/mobile/kjava/g.jar", "changed");
    run = Zanfor({"restore", "--verify", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/picture/p.png")), "snapshot");
    EXPECT_EQ(TempDir::Read(Phone("a/mobile/kjava/g.jar")), "changed"); // not backed up

    // A changed byte in the archive: refused whole, nothing sent.
    std::string bytes = TempDir::Read(archive);
    bytes[bytes.find("snapshot")] = 'S';
    TempDir::Write(archive, bytes);
    fs::remove(Phone("a/mobile/picture/p.png"));
    run = Zanfor({"restore", archive});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("a/mobile/picture/p.png does not match its SHA-256"));
    EXPECT_FALSE(fs::exists(Phone("a/mobile/picture/p.png")));

    run = Zanfor({"backup", "--only", "photos", archive});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("unknown category 'photos'"));
}

// A Russian desktop (or --lang ru) gets the help and the messages in Russian; what scripts read
// (standard output's rows, the exit statuses) is the same in both languages, and --lang en
// gives the English back on a Russian desktop.
TEST_F(Verbs, ARussianDesktopGetsRussianMessagesAndTheSameStatusesAndRows) {
    const std::vector<std::pair<std::string, std::string>> russianDesktop{{"LANGUAGE", "ru"},
                                                                          {"LANG", "ru_RU.UTF-8"}};
    const auto cyrillic = [](const std::string& text) {
        return text.find("\xD0") != std::string::npos || text.find("\xD1") != std::string::npos;
    };
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string russianErr; // when not empty, standard error in Russian as a whole
    };
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"get", "--help"}, 0, ""},
        {{"ls", "-l", "/a/x/"}, 0, ""},
        {{"get", "/a/x/none.txt", Local("none.txt")},
         1,
         "zanfor: get: /a/x/none.txt: на телефоне нет такого файла\n"},
        {{"rmdir", "/a/x/"}, 1, ""},
        {{"get"}, 2, ""},
        {{"frobnicate"}, 2, ""},
    };
    for (const Case& c : cases) {
        const std::string said = c.arguments.front() + " " + c.arguments.back();
        const ProgramRun english = Zanfor(c.arguments);
        const ProgramRun russian = Zanfor(c.arguments, russianDesktop);
        std::vector<std::string> withOption = c.arguments;
        withOption.insert(withOption.begin(), {"--lang", "ru"});
        const ProgramRun option = Zanfor(withOption);
        withOption[1] = "en";
        const ProgramRun backToEnglish = Zanfor(withOption, russianDesktop);

        EXPECT_EQ(english.status, c.status) << said << ": " << english.err;
        for (const ProgramRun* run : {&russian, &option}) {
            EXPECT_EQ(run->status, c.status) << said;
            EXPECT_EQ(run->err, option.err) << said << ": the desktop and --lang agree";
            const std::string& shown = c.arguments.back() == "--help" ? run->out : run->err;
            if (!shown.empty() || c.status != 0)
                EXPECT_TRUE(cyrillic(shown)) << said << ": " << shown;
        }
        if (!c.russianErr.empty())
            EXPECT_EQ(russian.err, c.russianErr) << said;
        EXPECT_FALSE(cyrillic(english.out + english.err)) << said;
        EXPECT_EQ(backToEnglish.out, english.out) << said;
        EXPECT_EQ(backToEnglish.err, english.err) << said;
        if (c.arguments.back() != "--help")
            EXPECT_EQ(russian.out, english.out) << said << ": standard output is for scripts";
    }
    // Names a script or the user types stay as they are in the Russian help.
    const ProgramRun help = Zanfor({"--help"}, russianDesktop);
    for (const char* kept : {"  --lang LANGUAGE\n", "  --help\n", "zanfor VERB"})
        EXPECT_NE(help.out.find(kept), std::string::npos) << kept;
}
