/*
 * Drives the file list's Run command. The selected phone file is read whole, written as a prefixed
 * copy into the user's run folder, and handed to the desktop to open. The fixture provides a
 * listed phone, selection in the list, the scripted desktop's recorded requests, and red log
 * lines. Each test checks the phone journal, the copy on disk and the open requests together,
 * including a refused copy folder and each failing phone call.
 */
#include "FileOpsFixture.h"

#include <QUrl>

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;

// Colour of error lines in the log, as passed to Logged.
const QColor kRed(255, 0, 0);

class RunWindow : public FileOpsWindow {
protected:
    // Run copies go to a subfolder of the runtime root the fixture sets.
    std::string CopyFolder() const { return runtimeFolder + "/zanfor/"; }
    std::string ReadLocal(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Ticks the timer so aFMRun's enabled state follows the current selection. The assert makes a
    // disabled action fail the test rather than let trigger silently do nothing.
    void Run() {
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aFMRun->isEnabled());
        harness.Form().aFMRun->trigger();
    }
};

// Run opens the file with File_Create(path, -1), reads it with a single File_Read of its whole
// size, closes it, then opens the copy. A second run of a.jpg overwrites the first copy.
TEST_F(RunWindow, CopiesTheFileToTheUsersFolderAndOpensIt) {
    StartListed();
    PhoneFile("a/x/a.jpg", 0);
    std::ofstream(harness.PhoneFolder() + "a/x/a.jpg", std::ios::binary) << "abc";
    struct Case {
        const char* name;
        const char* copy;
        const char* content;
    };
    for (const Case& c : {Case{"a.jpg", "kx_temp_file_a.jpg", "abc"},
                          Case{"README", "kx_temp_file_README", "zzzzz"},
                          Case{"a.jpg", "kx_temp_file_a.jpg", "abc"}}) { // overwritten
        ShowAndSelect({"File Manager", "/a/", "x"}, {c.name});
        Run();
        const std::string copy = CopyFolder() + c.copy;
        // The read size equals the content length: 3 for abc, 5 for zzzzz.
        EXPECT_EQ(phone.Journal(), std::string("File_Create(/a/x/") + c.name + ", -1)\nFile_Read(" +
                                       std::to_string(std::strlen(c.content)) +
                                       ")\nFile_Close()\n");
        EXPECT_EQ(ReadLocal(copy), c.content);
        const auto opened = Requests(Kind::Open);
        ASSERT_EQ(opened.size(), 1u) << c.name;
        EXPECT_EQ(opened[0].text.toStdString(), copy);
        EXPECT_TRUE(NewRedLines().isEmpty()) << c.name;
        EXPECT_EQ(LastLine(), "Ready");
    }
    // The folder made for the copies has mode 0700.
    struct stat st {};
    ASSERT_EQ(::lstat(CopyFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A name that is not UTF-8: the desktop is handed the very copy that was written, byte for byte.
TEST_F(RunWindow, ANameThatIsNotUtf8OpensTheCopyWritten) {
    MakePhone();
    PhoneFile("a/x/n\xff.txt", 0);
    std::ofstream(harness.PhoneFolder() + "a/x/n\xff.txt", std::ios::binary) << "xyz";
    Start();
    Refresh();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"n\xff.txt"});
    Run();
    const std::string copy = CopyFolder() + "kx_temp_file_n\xff.txt";
    EXPECT_EQ(ReadLocal(copy), "xyz");
    const auto opened = Requests(Kind::Open);
    ASSERT_EQ(opened.size(), 1u);
    // The open request is a file URL. Its path, percent-decoded to raw bytes, must equal the
    // copy's path with the non-UTF-8 byte intact.
    const QUrl address(opened[0].text);
    EXPECT_TRUE(address.isLocalFile());
    EXPECT_EQ(QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1()),
              QByteArray::fromStdString(copy));
    EXPECT_TRUE(NewRedLines().isEmpty());
}

// With two files selected, Run is disabled, and both Execute and a double click do nothing. With
// one file selected, a double click runs it.
TEST_F(RunWindow, ADoubleClickRunsOnlyOneSelectedFile) {
    TMainForm& form = StartListed();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    EXPECT_FALSE(form.aFMRun->isEnabled());
    form.aFMRunExecute(); // even when reached: two files run nothing
    form.lvFMDblClick();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(Requests(Kind::Open).empty());
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    form.lvFMDblClick();
    EXPECT_EQ(Requests(Kind::Open).size(), 1u);
}

// When the desktop cannot open the copy, the copy stays. A red line gives its path and the reason,
// and the command still ends with Ready.
TEST_F(RunWindow, ACopyTheDesktopCannotOpenGetsARedLineWithTheReason) {
    StartListed();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    harness.ui.SetOpenResult(false);
    Run();
    const std::string copy = CopyFolder() + "kx_temp_file_README";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(NewRedLines(),
              QStringList{QString::fromStdString("Can't open '" + copy +
                                                 "': the desktop has no program that opens it.")});
    EXPECT_EQ(LastLine(), "Ready");
}

// A link where the copy folder should be stops the run before any phone call. victim stays empty,
// and one red line plus one Error box give the reason.
TEST_F(RunWindow, ALinkOrAForeignFolderInTheCopiesPlaceIsRefused) {
    StartListed();
    const std::string victim = harness.HomeFolder() + "victim";
    std::filesystem::create_directories(victim);
    std::filesystem::create_directory_symlink(victim, runtimeFolder + "/zanfor");
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    Run();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(std::filesystem::is_empty(victim));
    EXPECT_TRUE(Requests(Kind::Open).empty());
    const QStringList red = NewRedLines();
    ASSERT_EQ(red.size(), 1);
    EXPECT_EQ(red[0].toStdString(), "Can't run '/a/x/README': no folder for its copy (" +
                                        runtimeFolder + "/zanfor: a link stands in its place).");
    const auto boxes = Requests(Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, platform::ui::MessageIcon::Error);
    EXPECT_EQ(LastLine(), "Ready");

    // Without a runtime folder the copies go to the temporary folder, checked the same way.
    ::unsetenv("XDG_RUNTIME_DIR");
    // Without the runtime variable, the copies go to TMPDIR's per-user folder. Made open to
    // everyone beforehand, that folder is refused because other users can reach it.
    const std::string temp = harness.HomeFolder() + "tmp";
    std::filesystem::create_directories(temp);
    // Saved so TMPDIR can be put back after the run, leaving later tests the environment they
    // started with.
    const char* savedTemp = std::getenv("TMPDIR");
    const std::optional<std::string> previousTemp =
        savedTemp ? std::optional<std::string>(savedTemp) : std::nullopt;
    ::setenv("TMPDIR", temp.c_str(), 1);
    const std::string fallback = temp + "/zanfor-" + std::to_string(::geteuid());
    std::filesystem::create_directory(fallback);
    std::filesystem::permissions(fallback, std::filesystem::perms::all);
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    Run();
    if (previousTemp)
        ::setenv("TMPDIR", previousTemp->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // Nothing was written in the refused folder.
    EXPECT_TRUE(std::filesystem::is_empty(fallback));
    ASSERT_EQ(NewRedLines().size(), 1);
    EXPECT_TRUE(NewRedLines()[0].endsWith("other users can reach it)."));
    EXPECT_TRUE(Requests(Kind::Open).empty());
}

// Each phone call of the command failing in turn: a file not read whole is neither written
// nor opened.
TEST_F(RunWindow, EachCallFailingWritesACopyOnlyOfAFileReadWhole) {
    // Each call of the run fails in turn. A failing File_Create or File_Read stops before the file
    // is read whole, so there is no copy and no open. A failing File_Close comes after the full
    // read, so the copy is written and opened, yet a red line still reports the failure.
    StartListed();
    struct Case {
        const char* failing;
        bool copied;
    };
    for (const Case& c :
         {Case{"File_Create", false}, Case{"File_Read", false}, Case{"File_Close", true}}) {
        // Removed so the exists check below reflects this case only.
        std::filesystem::remove_all(CopyFolder());
        ShowAndSelect({"File Manager", "/a/", "mobile"}, {"photo.jpg"});
        ASSERT_TRUE(phone.FailNext(c.failing, 1));
        Run();
        const std::string copy = CopyFolder() + "kx_temp_file_photo.jpg";
        EXPECT_EQ(std::filesystem::exists(copy), c.copied) << c.failing;
        EXPECT_EQ(Requests(Kind::Open).size(), c.copied ? 1u : 0u) << c.failing;
        EXPECT_FALSE(NewRedLines().isEmpty()) << c.failing;
        EXPECT_EQ(Logged("File '/a/mobile/photo.jpg' not read: no copy is written, nothing is "
                         "opened.",
                         kRed),
                  !c.copied)
            << c.failing;
        EXPECT_EQ(LastLine(), "Ready") << c.failing;
    }
    // A file gone from the phone since the listing is not read either.
    std::filesystem::remove_all(CopyFolder());
    ShowAndSelect({"File Manager", "/a/", "mobile"}, {"photo.jpg"});
    // Deleted from the phone image after the listing, so the read fails and no copy is made.
    std::filesystem::remove(harness.PhoneFolder() + "a/mobile/photo.jpg");
    Run();
    EXPECT_FALSE(std::filesystem::exists(CopyFolder() + "kx_temp_file_photo.jpg"));
    EXPECT_TRUE(Requests(Kind::Open).empty());
}

} // namespace
