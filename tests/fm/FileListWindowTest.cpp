/*
 * Drives the file manager list through a started window over a phone image: files are made, the
 * phone is listed, and a directory node is chosen before anything is checked. Tests read the shown
 * columns, icons and header chevrons, and click header sections to change the sort. They select
 * rows to check the selection label, and call TimerTimer before reading the commands' enabled
 * states. The free-space test counts the phone's journal entries to show one request per volume.
 */
#include "WindowFixture.h"
#include "app/Explorer.h"
#include "fm/FileListItem.h"
#include "fm/SortOrder.h"

#include <QHeaderView>

namespace {

class FileListWindow : public PhoneWindow {
protected:
    // Shows /a/d/ of a phone holding the files, each of its size.
    TMainForm& ShowDirectory(std::initializer_list<std::pair<const char*, std::uintmax_t>> files) {
        // Files are made before Start and Refresh so the first listing holds them; choosing "d"
        // under "/a/" then fills the list.
        for (const auto& [name, size] : files)
            PhoneFile(std::string("a/d/") + name, size);
        TMainForm& form = Start();
        Refresh();
        Choose({"File Manager", "/a/", "d"});
        return form;
    }
    // A negative picture means the header section must carry no icon. Otherwise the cache keys
    // must match, so the section shows that very icon of ImageListFM, not a look-alike.
    bool HeaderShows(int column, int picture) {
        const QIcon shown = harness.Form().lvFM->headerItem()->icon(column);
        if (picture < 0)
            return shown.isNull();
        return !shown.isNull() &&
               shown.cacheKey() == harness.Form().ImageListFM.Icon(picture).cacheKey();
    }
    // Clearing first makes the selection exactly these rows; an empty list leaves none selected.
    void SelectRows(std::initializer_list<int> rows) {
        QTreeWidget* list = harness.Form().lvFM;
        list->clearSelection();
        for (int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }
};

TEST_F(FileListWindow, ShowsCaptionExtensionSizeAttributesAndPicture) {
    PhoneFolder("");
    // Each line gives the attribute word, the aux word and the phone path. Photo.JPG gets 0x0021,
    // read as "Read only, Archive", and aux 7. Files without a line read as "User file" with aux
    // 0.
    std::ofstream(harness.PhoneFolder() + "attributes") << "0021 0007 /a/d/Photo.JPG\n"
                                                        << "0030 0000 /a/d/tune.midi\n";
    TMainForm& form = ShowDirectory({{"Photo.JPG", 5},
                                     {"tune.midi", 2},
                                     {"README", 1},
                                     {"archive.tar.gz", 3},
                                     {".profile", 4}});
    // Rows come in the default name order, ignoring case; ".profile" has an empty caption and
    // comes first.
    EXPECT_EQ(Column(colFilename), (QStringList{"", "archive.tar", "Photo", "README", "tune"}));
    EXPECT_EQ(Column(colExtension), (QStringList{"profile", "gz", "JPG", "", "midi"}));
    EXPECT_EQ(Column(colSize), (QStringList{"4", "3", "5", "1", "2"}));
    EXPECT_EQ(Column(colAttributes), (QStringList{"User file", "User file", "Read only, Archive",
                                                  "User file", "Directory, Archive"}));
    ZK_List3<P2KFILE>* files = FindFiles("/a/d/");
    for (int32_t i = 0; i < files->Count(); ++i)
        EXPECT_EQ(files->Item(i)->Aux, files->Item(i)->Name == "Photo.JPG" ? 7 : 0);
    // These are the image list indices per row: .profile, gz and README share index 0, JPG takes 1
    // and midi takes 2.
    const int pictures[] = {0, 0, 1, 0, 2};
    for (int row = 0; row < 5; ++row) {
        const QIcon icon = form.lvFM->topLevelItem(row)->icon(colFilename);
        EXPECT_EQ(icon.cacheKey(), form.ImageListFM.Icon(pictures[row]).cacheKey()) << row;
    }
    EXPECT_EQ(ItemName(form.lvFM->topLevelItem(2)), "Photo.JPG");
    EXPECT_EQ(ItemName(form.lvFM->topLevelItem(3)), "README");
    // ItemName rejoins caption and extension; with FMPath in front, it is the file's full phone
    // path.
    EXPECT_EQ(form.FMPath + ItemName(form.lvFM->topLevelItem(0)), "/a/d/.profile");
}

// The list draws grid lines through a style sheet; the selected rows must still be painted
// with the highlight behind the highlighted text, not white on white.
TEST_F(FileListWindow, SelectedRowsArePaintedHighlighted) {
    TMainForm& form = ShowDirectory({{"one.txt", 1}, {"two.txt", 2}});
    // The form is sized and the list shown so the grab paints real rows, with room beside each
    // short size.
    form.resize(900, 600);
    form.lvFM->show();
    SelectRows({1});
    const QImage painted = form.lvFM->viewport()->grab().toImage();
    const QPalette palette = form.lvFM->palette();
    for (int row = 0; row < 2; ++row) {
        // A point of the row away from its text and its grid lines: the size column's middle,
        // to the right of its short text.
        const QRect cell = form.lvFM->visualRect(form.lvFM->model()->index(row, colSize));
        // Eight pixels in from the cell's right edge lies past the size text and inside the grid
        // lines.
        const QPoint inside(cell.right() - 8, cell.center().y());
        const QColor background = painted.pixelColor(inside);
        const QColor expected =
            palette.color(QPalette::Active, row == 1 ? QPalette::Highlight : QPalette::Base);
        EXPECT_EQ(background.name(), expected.name()) << "row " << row;
    }
}

TEST_F(FileListWindow, SizesSortAsNumbersAndAbove2GiBAsUnsigned) {
    // threeG and twoG are at or above 2^31, so they must sort last and show as unsigned decimals.
    TMainForm& form = ShowDirectory({{"hundred", 100},
                                     {"nine", 9},
                                     {"ten", 10},
                                     {"threeG", 3000000000u},
                                     {"twoG", 2147483648u}});
    form.lvFMColumnClick(colSize);
    EXPECT_EQ(form.SortMode, 4);
    EXPECT_EQ(Column(colFilename), (QStringList{"nine", "ten", "hundred", "twoG", "threeG"}));
    EXPECT_EQ(Column(colSize), (QStringList{"9", "10", "100", "2147483648", "3000000000"}));
    SelectRows({3, 4});
    // The label gives bytes over 1024 with two decimals: (3000000000 + 2147483648) / 1024 =
    // 5026839.50.
    EXPECT_EQ(form.lFMSel->text(), "Selected 2 files, size 5026839.50 KB");
}

TEST_F(FileListWindow, ColumnClicksCycleTheOrderAndTheChevrons) {
    TMainForm& form = ShowDirectory({{"b.txt", 30}, {"A.mp3", 10}, {"c.jpg", 20}});
    EXPECT_EQ(Column(0), (QStringList{"A", "b", "c"}));
    EXPECT_TRUE(HeaderShows(0, 5));

    struct Click {
        int column;
        int mode;
        QStringList order;
        int chevronColumn;
        int chevron;
    };
    // Traced: size ascending gives A (10), c (20), b (30). Extension ascending gives jpg, mp3,
    // txt, so c, A, b. Index 5 marks ascending and 4 descending, shown on the sorted column only.
    // The click on column 3 changes nothing.
    for (const Click& click : {
             Click{2, 4, {"A", "c", "b"}, 2, 5},
             Click{2, 5, {"b", "c", "A"}, 2, 4},
             Click{0, 0, {"A", "b", "c"}, 0, 5},
             Click{1, 2, {"c", "A", "b"}, 1, 5},
             Click{1, 3, {"b", "A", "c"}, 1, 4},
             Click{3, 3, {"b", "A", "c"}, 1, 4},
         }) {
        // Through the header, as the user clicks it.
        emit form.lvFM->header()->sectionClicked(click.column);
        EXPECT_EQ(form.SortMode, click.mode) << click.column;
        EXPECT_EQ(Column(0), click.order) << click.column;
        for (int column = 0; column < colCount; ++column)
            EXPECT_TRUE(HeaderShows(column, column == click.chevronColumn ? click.chevron : -1))
                << "column " << column << " after a click on " << click.column;
    }
}

TEST_F(FileListWindow, ASortModeOutOfRangeInTheSettingsCountsAsName) {
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nSort mode=9\n");
    TMainForm& form = ShowDirectory({{"b", 1}, {"A", 3}, {"c", 2}});
    // The stored 9 is read as mode 0, by name, like any value outside 0 to 5.
    EXPECT_EQ(form.SortMode, 0);
    EXPECT_EQ(Column(0), (QStringList{"A", "b", "c"}));
    EXPECT_TRUE(HeaderShows(0, 5));
    EXPECT_TRUE(HeaderShows(1, -1));
}

TEST_F(FileListWindow, TheSelectionLabelCountsTheSelectedFiles) {
    TMainForm& form = ShowDirectory({{"one", 1024}, {"two", 1024}, {"three", 512}, {"four", 100}});
    SelectRows({0, 2, 3}); // four (100), one (1024), three (512)
    // In name order the rows are four, one, three and two. Rows 0, 2 and 3 hold 100 + 512 + 1024 =
    // 1636 bytes, and 1636 / 1024 ≈ 1.598 shows as 1.60 KB.
    EXPECT_EQ(form.lFMSel->text(), "Selected 3 files, size 1.60 KB");
    SelectRows({1, 2, 3});
    // Rows 1, 2 and 3 hold 1024 + 512 + 1024 = 2560 bytes, shown as 2.50 KB. Row 0 alone holds 100
    // bytes, and 100 / 1024 ≈ 0.098 shows as 0.10 KB, with "one file" in words.
    EXPECT_EQ(form.lFMSel->text(), "Selected 3 files, size 2.50 KB");
    SelectRows({0});
    EXPECT_EQ(form.lFMSel->text(), "Selected one file, size 0.10 KB");
    SelectRows({});
    EXPECT_EQ(form.lFMSel->text(), "No files selected");
}

TEST_F(FileListWindow, SelectionDecidesDownloadDeleteAndRun) {
    TMainForm& form = ShowDirectory({{"one", 1}, {"two", 2}});
    struct Case {
        std::initializer_list<int> rows;
        bool download, run, attributes;
    };
    for (const Case& c : {Case{{}, false, false, false}, Case{{0}, true, true, true},
                          Case{{0, 1}, true, false, true}}) {
        SelectRows(c.rows);
        // The enabled states are checked only after the timer handler runs. Delete is expected
        // enabled exactly when download is, and Run only for a single selected file.
        form.TimerTimer();
        EXPECT_EQ(form.aFMDownload->isEnabled(), c.download);
        EXPECT_EQ(form.aFMDelete->isEnabled(), c.download);
        EXPECT_EQ(form.aFMRun->isEnabled(), c.run);
        EXPECT_EQ(form.aFMAttributes->isEnabled(), c.attributes);
    }
}

TEST_F(FileListWindow, DoubleClickRunsRunOnlyWhenItIsEnabled) {
    TMainForm& form = ShowDirectory({{"one", 1}, {"two", 2}});
    int runs = 0;
    QObject::connect(form.aFMRun, &QAction::triggered, [&runs] { ++runs; });
    SelectRows({0, 1});
    form.TimerTimer();
    // The double-click reaches the Run action only when it is enabled, so two selected files
    // trigger nothing.
    emit form.lvFM->itemDoubleClicked(form.lvFM->topLevelItem(0), 0);
    EXPECT_EQ(runs, 0);
    SelectRows({0});
    form.TimerTimer();
    emit form.lvFM->itemDoubleClicked(form.lvFM->topLevelItem(0), 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(FileListWindow, FreeSpaceIsAskedOncePerVolume) {
    PhoneFile("a/d/e/x", 1);
    PhoneFile("b/y", 1);
    TMainForm& form = Start();
    Refresh();
    // The journal is cleared after the listing, so only requests caused by choosing nodes are
    // counted.
    phone.ClearJournal();
    Choose({"File Manager", "/a/"});
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/a/)"), 1);
    EXPECT_TRUE(form.lFMFree->text().startsWith("Free space: "));
    EXPECT_TRUE(form.lFMFree->text().endsWith(" KB"));
    Choose({"File Manager", "/a/", "d"});
    Choose({"File Manager", "/a/", "d", "e"});
    // Subdirectories of /a/ reuse the volume's first answer.
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/a/)"), 1);
    Choose({"File Manager", "/b/"});
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/b/)"), 1);
    Choose({"File Manager"});
    // Choosing the root shows "n/a", and after it /b/ is asked again.
    EXPECT_EQ(form.lFMFree->text(), "Free space: n/a");
    Choose({"File Manager", "/b/"});
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/b/)"), 2);
}

TEST_F(FileListWindow, TheExplorerToggleShowsAndClosesTheExplorer) {
    TMainForm& form = Start();
    // Start creates the explorer hidden; each click on the toggle flips its visibility.
    ASSERT_NE(form.frmExplorer, nullptr);
    EXPECT_FALSE(form.frmExplorer->isVisible());
    form.btnFMShowExplorer->click();
    EXPECT_TRUE(form.frmExplorer->isVisible());
    form.btnFMShowExplorer->click();
    EXPECT_FALSE(form.frmExplorer->isVisible());
}

} // namespace
