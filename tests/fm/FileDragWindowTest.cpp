// Phone files dragged out of the file list: the drag begins with nothing read; the drop's
// request reads them into a folder of copies and offers only the whole ones.

#include "FileOpsFixture.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "fm/FileDrag.h"

#include <QApplication>
#include <QPushButton>

namespace {

namespace fs = std::filesystem;
using Kind = platform::ui::ScriptedInteraction::Kind;

const QColor kRed(255, 0, 0);

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Bytes that differ from chunk to chunk.
std::string Pattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 1024) & 0xFF);
    return bytes;
}

class FileDragWindow : public FileOpsWindow {
protected:
    // /a/p/ holds pic.png (3000 bytes, three chunks) and note.txt.
    TMainForm& StartWithPictures() {
        MakePhone();
        PhoneBytes("a/p/pic.png", Pattern(3000));
        PhoneBytes("a/p/note.txt", "note");
        TMainForm& form = Start();
        Refresh();
        ShowAndSelect({"File Manager", "/a/", "p"}, {"pic.png", "note.txt"});
        return form;
    }
    void PhoneBytes(const std::string& path, const std::string& bytes) const {
        const fs::path full = harness.PhoneFolder() + path;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    FileDragSource& Source() {
        auto* source = dynamic_cast<FileDragSource*>(
            harness.Form().findChild<QObject*>(QStringLiteral("FileDragSource")));
        EXPECT_NE(source, nullptr);
        return *source;
    }
    // The local paths of the offered addresses.
    static std::vector<std::string> Offered(const QMimeData& data) {
        std::vector<std::string> paths;
        for (const QUrl& url : data.urls()) {
            EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
            paths.push_back(url.toLocalFile().toStdString());
        }
        return paths;
    }
    // Every file in the copies' folders made since the first `skip` ones, by name.
    std::vector<std::string> CopiedNames(std::size_t skip = 0) {
        std::vector<std::string> names;
        const std::vector<std::string>& folders = Source().Copies().Folders();
        for (std::size_t i = skip; i < folders.size(); ++i) {
            const std::string& folder = folders[i];
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    int SummaryBoxes() const { return int(Requests(Kind::Message).size()); }
    // Drags the selected files with the mouse (pressed on the first row, moved on); `drop`
    // stands for the desktop's drag and drop: it is given the data and answers the drop.
    // The data stays with the test, as the desktop may keep it beyond the answer.
    void DragSelected(std::function<Qt::DropAction(PhoneFilesData&)> drop) {
        Source().SetStarter([this, drop](std::unique_ptr<PhoneFilesData> data) {
            const Qt::DropAction answer = drop(*data);
            dragged = std::move(data);
            return answer;
        });
        QTreeWidget* list = harness.Form().lvFM;
        QWidget* viewport = list->viewport();
        const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
        const QPoint away = first + QPoint(QApplication::startDragDistance() + 5, 0);
        SendMouse(viewport, QEvent::MouseButtonPress, first, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        SendMouse(viewport, QEvent::MouseButtonRelease, away, Qt::LeftButton);
    }
    // The drag folders in Run's folder, whoever keeps count of them.
    std::vector<std::string> DragFolders() const {
        std::vector<std::string> found;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(runtimeFolder + "/zanfor", missing)) {
            if (entry.path().filename().string().rfind("drag-", 0) == 0)
                found.push_back(entry.path().string());
        }
        return found;
    }
    std::unique_ptr<PhoneFilesData> dragged;
    // Runs `act` at the n-th chunk boundary of the transfers, n counted from 1.
    void AtChunk(int n, std::function<void()> act) {
        platform::SetPauseFunction([this, n, act = std::move(act)](unsigned ms) {
            if (ms == 0 && ++chunks == n)
                act();
        });
    }
    int chunks = 0;
};

TEST_F(FileDragWindow, TheDropsRequestReadsTheFilesAndOffersWholeCopies) {
    TMainForm& form = StartWithPictures();
    std::unique_ptr<PhoneFilesData> data = Source().StartData();
    ASSERT_NE(data, nullptr);
    // The drag begins with the files named, nothing asked of the phone.
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_FALSE(data->Read());
    EXPECT_EQ(data->formats(), QStringList{"text/uri-list"});
    EXPECT_TRUE(data->hasUrls());
    EXPECT_EQ(phone.Journal(), "");

    // Only the address list reads the phone (and plain text, which Qt makes of it): a target
    // asking for another format gets nothing.
    for (const char* format : {"application/octet-stream", "image/png", "text/uri-list;x"})
        EXPECT_TRUE(data->data(QString::fromUtf8(format)).isEmpty()) << format;
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_FALSE(data->Read());

    const std::vector<std::string> offered = Offered(*data);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(fs::path(offered[0]).filename(), "note.txt");
    EXPECT_EQ(fs::path(offered[1]).filename(), "pic.png");
    EXPECT_EQ(ReadAll(offered[0]), "note");
    EXPECT_EQ(ReadAll(offered[1]), Pattern(3000));
    // In a folder of this drag's own, inside Run's folder, closed to others.
    const fs::path folder = fs::path(offered[0]).parent_path();
    EXPECT_EQ(folder.parent_path().string() + "/", runtimeFolder + "/zanfor/");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/p/pic.png, -1)"), 1);
    EXPECT_EQ(LastLine(), "Ready");
    EXPECT_TRUE(NewRedLines().isEmpty());

    // The file manager asks again, for the bytes this time: the same copies, not read again.
    phone.ClearJournal();
    const QByteArray list = data->data(QStringLiteral("text/uri-list"));
    EXPECT_EQ(list, QByteArray("file://" + QByteArray::fromStdString(offered[0]) + "\r\nfile://" +
                               QByteArray::fromStdString(offered[1]) + "\r\n"));
    EXPECT_EQ(phone.Journal(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(SummaryBoxes(), 0);
    EXPECT_FALSE(form.PhoneCommandRunning);
}

// A target that asks again while the files are read (the read lets events run) gets nothing
// yet, and starts no second read: no "another command is running" for the drop.
TEST_F(FileDragWindow, ARequestWhileTheFilesAreReadGetsNothingAndReadsNothingAgain) {
    TMainForm& form = StartWithPictures();
    std::unique_ptr<PhoneFilesData> data = Source().StartData();
    ASSERT_NE(data, nullptr);
    QByteArray during;
    bool asked = false;
    AtChunk(1, [&] {
        asked = true;
        during = data->data(QStringLiteral("text/uri-list"));
    });
    const std::vector<std::string> offered = Offered(*data);
    platform::SetPauseFunction([](unsigned) {});
    ASSERT_TRUE(asked);
    EXPECT_TRUE(during.isEmpty());
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/p/pic.png, -1)"), 1);
    EXPECT_TRUE(NewRedLines().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(SummaryBoxes(), 0);
    EXPECT_FALSE(form.PhoneCommandRunning);
}

// The copies go nowhere but a folder of the user's own: with none to be had, nothing is read
// from the phone, nothing is written anywhere, and the drop gets nothing.
TEST_F(FileDragWindow, WithoutAFolderForTheCopiesNothingIsReadOrWritten) {
    TMainForm& form = StartWithPictures();
    const std::string victim = harness.HomeFolder() + "victim";
    fs::create_directories(victim);
    // A runtime folder so deep that Run's folder can be made in it, but no drag folder in that.
    // 4078 bytes: "/zanfor" fits within the system's 4095, "/zanfor/drag-XXXXXX" does not.
    std::string deep = harness.HomeFolder() + "deep";
    while (deep.size() < 4078)
        deep += "/" + std::string(std::min<std::size_t>(200, 4078 - deep.size() - 1), 'd');
    fs::create_directories(deep);
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::string why;
    };
    const Case cases[] = {
        {"a link in the place of Run's folder",
         [&] { fs::create_directory_symlink(victim, runtimeFolder + "/zanfor"); },
         "no folder of your own for its copy (" + runtimeFolder +
             "/zanfor: a link stands in its place)"},
        {"no drag folder can be made in Run's folder",
         [&] { ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1); },
         "no folder for its copy in " + deep + "/zanfor (File name too long)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        phone.ClearJournal();
        MarkLog();
        std::unique_ptr<PhoneFilesData> data = Source().StartData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->urls().isEmpty());
        EXPECT_EQ(phone.Journal().find("File_Create"), std::string::npos) << phone.Journal();
        EXPECT_TRUE(fs::is_empty(victim));
        EXPECT_EQ(NewRedLines().join('\n').toStdString(),
                  "Not dropped: /a/p/note.txt: " + c.why + "\nNot dropped: /a/p/pic.png: " + c.why);
        harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
        QCoreApplication::processEvents();
        EXPECT_EQ(harness.ui.PendingAnswers(), 0u);
    }
    EXPECT_FALSE(form.PhoneCommandRunning);
}

TEST_F(FileDragWindow, AFileNotReadWholeIsNotOfferedAndIsNamed) {
    struct Case {
        const char* label;
        std::function<void()> arrange; // before the drop's request
        const char* redLine;           // the first red line naming pic.png
        bool noteOffered;              // note.txt (read first) is offered
    };
    const Case cases[] = {
        {"a read failing part way",
         [this] { AtChunk(1, [this] { phone.FailNext("File_Read", 1); }); },
         "Not dropped: /a/p/pic.png: the phone did not give all of it; the drop gets no copy",
         true},
        {"an open failing",
         [this] {
             // note.txt is read first (the list's order): its open and read and close pass.
             phone.FailCall(4);
         },
         "Not dropped: /a/p/pic.png: the phone did not open it; the drop gets no copy", true},
        {"Stop pressed",
         [this] { AtChunk(1, [this] { harness.Form().sBarTransfer->btnStop->click(); }); },
         "Stopped at /a/p/pic.png: it and the files after it were not read", true},
        {"the phone pulled out during the read",
         [this] { AtChunk(1, [this] { phone.Plug(false); }); },
         "Stopped at /a/p/pic.png (the phone went away)", true},
        {"the phone pulled out before the drop",
         [this] {
             phone.Plug(false);
             QCoreApplication::processEvents();
         },
         "Not dropped: /a/p/pic.png: no phone is connected", false},
    };
    TMainForm& form = StartWithPictures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The phone back and the two files selected again.
        phone.Plug(true);
        QCoreApplication::processEvents();
        form.TimerTimer();
        Refresh();
        ShowAndSelect({"File Manager", "/a/", "p"}, {"pic.png", "note.txt"});
        chunks = 0;
        std::unique_ptr<PhoneFilesData> data = Source().StartData();
        ASSERT_NE(data, nullptr);
        const std::size_t folders = Source().Copies().Folders().size();
        MarkLog();
        c.arrange();

        const std::vector<std::string> offered = Offered(*data);
        platform::SetPauseFunction([](unsigned) {});
        // Never a short file: the failed file has no copy at all, offered or not.
        EXPECT_EQ(CopiedNames(folders), c.noteOffered ? std::vector<std::string>{"note.txt"}
                                                      : std::vector<std::string>{});
        ASSERT_EQ(offered.size(), c.noteOffered ? 1u : 0u);
        if (c.noteOffered) {
            EXPECT_EQ(ReadAll(offered[0]), "note");
        }
        bool named = false;
        for (const QString& line : NewRedLines())
            named = named || line.startsWith(QString::fromUtf8(c.redLine));
        EXPECT_TRUE(named) << NewRedLines().join('\n').toStdString();
        EXPECT_EQ(LastLine(), "Ready");
        // The summary comes once the drop has its answer, and names the file.
        EXPECT_EQ(SummaryBoxes(), 0);
        harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
        QCoreApplication::processEvents();
        ASSERT_EQ(SummaryBoxes(), 1);
        EXPECT_EQ(harness.ui.Requests().back().caption, "Drag");
        EXPECT_TRUE(harness.ui.Requests().back().text.contains("/a/p/pic.png"));
        EXPECT_TRUE(form.sBarTransfer->isHidden());
    }
}

TEST_F(FileDragWindow, NoDragWithoutAFileAPhoneOrWhileACommandRuns) {
    TMainForm& form = StartWithPictures();
    ASSERT_NE(Source().StartData(), nullptr);
    {
        PhoneCommandScope running(form);
        EXPECT_EQ(Source().StartData(), nullptr);
    }
    form.lvFM->clearSelection();
    EXPECT_EQ(Source().StartData(), nullptr);
    // An item that is no phone file (a "..") holds nothing to drag.
    auto* up = new QTreeWidgetItem(form.lvFM, QStringList{QStringLiteral("..")});
    up->setSelected(true);
    EXPECT_EQ(Source().StartData(), nullptr);
    ShowAndSelect({"File Manager", "/a/", "p"}, {"note.txt"});
    phone.Plug(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Source().StartData(), nullptr);
    EXPECT_EQ(phone.Journal(), "");
}

TEST_F(FileDragWindow, PressingAndMovingOnSelectedFilesDragsThemAll) {
    TMainForm& form = StartWithPictures();
    std::vector<std::vector<std::string>> started;
    Source().SetStarter([&](std::unique_ptr<PhoneFilesData> data) {
        std::vector<std::string> names;
        for (const DraggedFile& file : data->Files())
            names.push_back(file.phonePath);
        started.push_back(names);
        return Qt::IgnoreAction;
    });
    QWidget* viewport = form.lvFM->viewport();
    const QPoint first = form.lvFM->visualItemRect(form.lvFM->topLevelItem(0)).center();
    const QPoint away = first + QPoint(QApplication::startDragDistance() + 5, 0);

    // A press on one of the two selected files keeps both; moving on drags them.
    SendMouse(viewport, QEvent::MouseButtonPress, first, Qt::LeftButton);
    EXPECT_EQ(form.lvFM->selectedItems().size(), 2);
    QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"/a/p/note.txt", "/a/p/pic.png"}));
    EXPECT_EQ(phone.Journal(), ""); // nothing read for the drag itself

    // A click without a move selects the file alone, as a click does.
    SendMouse(viewport, QEvent::MouseButtonPress, first, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, first, Qt::LeftButton);
    EXPECT_EQ(form.lvFM->selectedItems().size(), 1);
    EXPECT_EQ(started.size(), 1u);

    // Ctrl and Shift clicks on a selected file are the list's own: Ctrl takes the file out of
    // the selection, Shift selects from the current file to it.
    const auto click = [&](int row, Qt::KeyboardModifier modifier) {
        const QPoint at = form.lvFM->visualItemRect(form.lvFM->topLevelItem(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifier);
        QCoreApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, modifier);
        QCoreApplication::sendEvent(viewport, &release);
    };
    form.lvFM->selectAll();
    click(0, Qt::ControlModifier);
    EXPECT_EQ(form.lvFM->selectedItems(), QList<QTreeWidgetItem*>{form.lvFM->topLevelItem(1)});
    form.lvFM->selectAll();
    form.lvFM->selectionModel()->setCurrentIndex(form.lvFM->model()->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(form.lvFM->selectedItems().size(), 2);
    EXPECT_EQ(started.size(), 1u);

    // While a command runs the list takes no press, and nothing is dragged.
    {
        PhoneCommandScope running(form);
        SendMouse(viewport, QEvent::MouseButtonPress, first, Qt::LeftButton);
        QCoreApplication::sendEvent(viewport, &move);
    }
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(FileDragWindow, ADropBackOnTheFileListDoesNothing) {
    TMainForm& form = StartWithPictures();
    QCoreApplication::processEvents(); // the queued drop acceptance
    ASSERT_TRUE(form.lvFM->acceptDrops());
    std::unique_ptr<PhoneFilesData> data = Source().StartData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(DropOn(form.lvFM->viewport(), *data));
    EXPECT_FALSE(data->Read());
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(ModelNames("/a/p/"), (std::vector<std::string>{"note.txt", "pic.png"}));
}

TEST_F(FileDragWindow, TheCopiesAreRemovedWhenTheProgramCloses) {
    StartWithPictures();
    std::unique_ptr<PhoneFilesData> data = Source().StartData();
    ASSERT_NE(data, nullptr);
    const std::vector<std::string> offered = Offered(*data);
    ASSERT_EQ(offered.size(), 2u);
    const std::string folder = fs::path(offered[0]).parent_path().string();
    ASSERT_TRUE(fs::exists(folder));
    harness.Close();
    harness.Destroy();
    EXPECT_FALSE(fs::exists(folder));
    // Run's folder itself stays, as Run leaves it.
    EXPECT_TRUE(fs::is_directory(runtimeFolder + "/zanfor"));
    // The desktop may keep the data beyond the window: it goes without touching it.
    data.reset();
}

TEST_F(FileDragWindow, ADragWithoutADropTakesItsCopiesWithItAtOnce) {
    struct Case {
        const char* label;
        Qt::DropAction answer;
        bool askedWhileDragging; // as a file manager asks while the pointer passes over it
        bool kept;               // the copies stay after the answer
    };
    const Case cases[] = {
        {"asked while passing over, then cancelled", Qt::IgnoreAction, true, false},
        {"never asked, cancelled", Qt::IgnoreAction, false, false},
        {"asked while passing over, then dropped", Qt::CopyAction, true, true},
        // X11's way: the target asks once the drop is sent, after the answer.
        {"dropped, then asked", Qt::CopyAction, false, true},
    };
    TMainForm& form = StartWithPictures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShowAndSelect({"File Manager", "/a/", "p"}, {"pic.png", "note.txt"});
        std::vector<std::string> offered;
        DragSelected([&](PhoneFilesData& data) {
            if (c.askedWhileDragging) {
                offered = Offered(data);
                EXPECT_EQ(offered.size(), 2u);
                EXPECT_EQ(DragFolders().size(), 1u);
            }
            return c.answer;
        });
        ASSERT_NE(dragged, nullptr);
        if (!c.kept) {
            EXPECT_EQ(DragFolders(), std::vector<std::string>{});
            EXPECT_TRUE(Source().Copies().Folders().empty());
            for (const std::string& path : offered)
                EXPECT_FALSE(fs::exists(path)) << path;
            // A request after the drag ended reads nothing and offers nothing; a first one says
            // so.
            phone.ClearJournal();
            MarkLog();
            EXPECT_TRUE(dragged->urls().isEmpty());
            EXPECT_EQ(phone.Journal(), "");
            EXPECT_EQ(DragFolders(), std::vector<std::string>{});
            if (!c.askedWhileDragging) {
                EXPECT_EQ(NewRedLines(),
                          (QStringList{"Not dropped: /a/p/note.txt: its drag was over when the "
                                       "drop asked for it",
                                       "Not dropped: /a/p/pic.png: its drag was over when the "
                                       "drop asked for it"}));
            }
            continue;
        }
        if (!c.askedWhileDragging)
            offered = Offered(*dragged);
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_EQ(ReadAll(offered[0]), "note");
        EXPECT_EQ(ReadAll(offered[1]), Pattern(3000));
        EXPECT_EQ(DragFolders(), Source().Copies().Folders());
        EXPECT_EQ(DragFolders().size(), 1u);
        EXPECT_EQ(Offered(*dragged), offered);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(SummaryBoxes(), 0);
    EXPECT_FALSE(form.PhoneCommandRunning);
}

TEST_F(FileDragWindow, ANewDragRemovesTheCopiesOfTheDropBefore) {
    StartWithPictures();
    std::vector<std::string> first;
    DragSelected([&](PhoneFilesData& data) {
        first = Offered(data);
        return Qt::CopyAction;
    });
    std::unique_ptr<PhoneFilesData> firstData = std::move(dragged);
    ASSERT_EQ(first.size(), 2u);
    const std::string firstFolder = fs::path(first[0]).parent_path().string();
    ASSERT_EQ(DragFolders(), std::vector<std::string>{firstFolder});

    ShowAndSelect({"File Manager", "/a/", "p"}, {"note.txt"});
    std::vector<std::string> second;
    DragSelected([&](PhoneFilesData& data) {
        // The drag begins with the earlier copies gone, before anything of it is read.
        EXPECT_FALSE(fs::exists(firstFolder));
        EXPECT_EQ(DragFolders(), std::vector<std::string>{});
        second = Offered(data);
        return Qt::CopyAction;
    });
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(ReadAll(second[0]), "note");
    const std::string secondFolder = fs::path(second[0]).parent_path().string();
    EXPECT_EQ(DragFolders(), std::vector<std::string>{secondFolder});
    EXPECT_EQ(Source().Copies().Folders(), std::vector<std::string>{secondFolder});

    // The first drag's data, asked again, names no file that is gone and reads nothing.
    phone.ClearJournal();
    EXPECT_TRUE(firstData->urls().isEmpty());
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(DragFolders(), std::vector<std::string>{secondFolder});
}

TEST_F(FileDragWindow, ADragThatDoesNotFitInTheCopiesFolderReadsNothing) {
    // note.txt and pic.png: 3004 bytes, a block of 4096 for each file's end, 8 MiB kept free.
    constexpr std::uint64_t kMargin = 8u << 20;
    struct Case {
        const char* label;
        bool both; // note.txt and pic.png, or note.txt alone
        bool known;
        FolderRoom room;
        const char* why; // empty when the copies fit
    };
    const Case cases[] = {
        {"just room", true, true, {kMargin + 3004 + 8192, 4096}, ""},
        {"a byte short",
         true,
         true,
         {kMargin + 3004 + 8191, 4096},
         "the drag's 2 files, 3004 bytes, do not fit in RUN: it has 8399803 bytes free, of "
         "which 8388608 stay free for other programs"},
        {"one file, a byte short",
         false,
         true,
         {kMargin + 4 + 4095, 4096},
         "the drag's file, 4 bytes, does not fit in RUN: it has 8392707 bytes free, of "
         "which 8388608 stay free for other programs"},
        {"less than the margin",
         true,
         true,
         {1000, 4096},
         "the drag's 2 files, 3004 bytes, do not fit in RUN: it has 1000 bytes free, of which "
         "8388608 stay free for other programs"},
        {"the free space unknown", true, false, {}, "the free space of RUN is not known (broken)"},
    };
    TMainForm& form = StartWithPictures();
    const QString run = QString::fromStdString(runtimeFolder + "/zanfor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string asked;
        Source().SetRoomQuery(
            [&](const std::string& folder, FolderRoom& room, std::string& problem) {
                asked = folder;
                room = c.room;
                problem = "broken";
                return c.known;
            });
        if (c.both)
            ShowAndSelect({"File Manager", "/a/", "p"}, {"pic.png", "note.txt"});
        else
            ShowAndSelect({"File Manager", "/a/", "p"}, {"note.txt"});
        std::vector<std::string> offered;
        DragSelected([&](PhoneFilesData& data) {
            offered = Offered(data);
            return Qt::CopyAction;
        });
        EXPECT_EQ(asked, run.toStdString());
        const QString why = QString::fromUtf8(c.why).replace(QStringLiteral("RUN"), run);
        if (why.isEmpty()) {
            EXPECT_EQ(offered.size(), 2u);
            EXPECT_NE(phone.Journal().find("File_Read"), std::string::npos);
            EXPECT_TRUE(NewRedLines().isEmpty());
            continue;
        }
        // Nothing asked of the phone, no folder made, the drop gets no file.
        EXPECT_EQ(phone.Journal().find("File_Read"), std::string::npos) << phone.Journal();
        EXPECT_EQ(phone.Journal().find("File_Create"), std::string::npos) << phone.Journal();
        EXPECT_TRUE(offered.empty());
        EXPECT_EQ(DragFolders(), std::vector<std::string>{});
        QStringList lines{"Not dropped: /a/p/note.txt: " + why};
        if (c.both)
            lines.append("Not dropped: /a/p/pic.png: " + why);
        EXPECT_EQ(NewRedLines(), lines);
        EXPECT_EQ(LastLine(), "Ready");
        harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
        QCoreApplication::processEvents();
        ASSERT_EQ(SummaryBoxes(), 1);
        EXPECT_EQ(harness.ui.Requests().back().caption, "Drag");
        EXPECT_TRUE(harness.ui.Requests().back().text.contains(why));
    }
    Source().SetRoomQuery(RoomOf);
    EXPECT_FALSE(form.PhoneCommandRunning);
}

} // namespace
