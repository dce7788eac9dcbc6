// The main window's design: actions, buttons, menus, tree, panels and status bar as they are
// at start.

#include "Harness.h"
#include "fm/FileKinds.h"

#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

using platform::ui::ScriptedInteraction;

namespace {

// One expected action: object name, caption, and whether it is enabled at start.
struct ActionCase {
    const char* name;
    const char* caption;
    bool enabled;
};

// Only aSeemLoadFile, aSeemSaveFile and aOpenPBE start enabled; every other action here needs a
// phone or data first.
constexpr ActionCase kActions[] = {
    {"aFMRefresh", "Refresh", false},
    {"aFMRefreshAll", "Refresh all disks", false},
    {"aFMRefreshOne", "Refresh", false},
    {"aFMSaveALL", "Save all...", false},
    {"aFMSaveDir", "Save directory...", false},
    {"aFMCreateDir", "Create directory...", false},
    {"aFMDeleteDir", "Delete directory...", false},
    {"aFMUpload", "Upload...", false},
    {"aFMDownload", "Download...", false},
    {"aFMDelete", "Delete", false},
    {"aFMRun", "Run", false},
    {"aFMAttributes", "Attributes...", false},
    {"aFMOpenPhonebook", "Open in Phonebook Reader", false},
    {"aRestart", "Restart", false},
    {"aSeemLoadPhone", "Load from phone", false},
    {"aSeemSavePhone", "Save to phone", false},
    {"aSeemLoadFile", "Load from file...", true},
    {"aSeemSaveFile", "Save to file...", true},
    {"aSeemsRead", "Read", false},
    {"aSeemsWrite", "Write", false},
    {"aOpenPBE", "Open...", true},
    {"aSavePBE", "Export...", false},
    {"aBackup", "Backup", false},
    {"aRestore", "Restore", false},
};

// Separators are written as "-", so a menu's whole layout compares as one list.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// True when the icon paints something at 16 by 16 pixels.
bool Paints(const QIcon& icon) {
    // Any pixel with non-zero alpha counts; an icon that yields an empty or fully transparent
    // pixmap gives false.
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

TEST(Controls, EveryActionHasItsNameCaptionAndInitialState) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    for (const ActionCase& expected : kActions) {
        // Looked up by object name, so a rename breaks this test even when the caption is right.
        const auto* action = form.findChild<QAction*>(expected.name);
        ASSERT_NE(action, nullptr) << expected.name;
        EXPECT_EQ(action->text(), expected.caption) << expected.name;
        EXPECT_EQ(action->isEnabled(), expected.enabled) << expected.name;
    }
}

TEST(Controls, ButtonsFollowTheirActions) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    const std::pair<QPushButton*, QAction*> bound[] = {
        {form.sBitBtn7, form.aFMRefresh},     {form.sBitBtn8, form.aFMUpload},
        {form.sBitBtn9, form.aFMDownload},    {form.sBitBtn10, form.aFMDelete},
        {form.sBitBtn4, form.aSeemLoadPhone}, {form.sBitBtn6, form.aSeemSavePhone},
        {form.sBitBtn3, form.aSeemLoadFile},  {form.sBitBtn5, form.aSeemSaveFile},
        {form.btnSeemsRead, form.aSeemsRead}, {form.btnSeemsWrite, form.aSeemsWrite},
        {form.sBitBtn1, form.aOpenPBE},       {form.sBitBtn2, form.aSavePBE},
        {form.btnRestart, form.aRestart},     {form.btnBackup, form.aBackup},
        {form.btnRestore, form.aRestore}};
    // Each action is flipped and restored; its button must follow both ways, and the restore lets
    // the later checks see the design state.
    for (const auto& [button, action] : bound) {
        const bool before = action->isEnabled();
        EXPECT_EQ(button->isEnabled(), before) << button->objectName().toStdString();
        action->setEnabled(!before);
        EXPECT_EQ(button->isEnabled(), !before) << button->objectName().toStdString();
        action->setEnabled(before);
    }
    EXPECT_EQ(form.sBitBtn8->text(), "Upload");
    EXPECT_EQ(form.sBitBtn9->text(), "Download");
    EXPECT_EQ(form.sBitBtn10->text(), "Delete");

    // A click runs the action (the backup commands have no behaviour to get in the way).
    int backups = 0;
    QObject::connect(form.aBackup, &QAction::triggered, [&backups] { ++backups; });
    form.aBackup->setEnabled(true);
    // The first click, with the action on, counts; the second, with it off, must not trigger it,
    // so the count ends at 1.
    form.btnBackup->click();
    form.aBackup->setEnabled(false);
    form.btnBackup->click();
    EXPECT_EQ(backups, 1);
}

TEST(Controls, ContextMenusHoldTheirCommandsInOrder) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    EXPECT_EQ(MenuTexts(form.pmFM), (QStringList{"Refresh", "Refresh all disks", "Save all..."}));
    EXPECT_EQ(MenuTexts(form.pmFMDisk),
              (QStringList{"Refresh", "Create directory...", "Save directory..."}));
    EXPECT_EQ(MenuTexts(form.pmFMDir),
              (QStringList{"Create directory...", "Save directory...", "Delete directory..."}));
    EXPECT_EQ(MenuTexts(form.pmFMList),
              (QStringList{"Upload...", "Download...", "Delete", "-", "Attributes...", "Run",
                           "Open in Phonebook Reader", "-", "Restart"}));
    // Two actions share the caption "Refresh": the disk menu must hold aFMRefreshOne and the
    // general menu aFMRefresh, which only the identity check tells apart.
    EXPECT_EQ(form.pmFMDisk->actions().first(), form.aFMRefreshOne);
    EXPECT_EQ(form.pmFM->actions().first(), form.aFMRefresh);
}

TEST(Controls, TheTreeHoldsTheDesignNodesWithTheirPictures) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    const std::pair<const char*, int> nodes[] = {{"About", TreeImage::About},
                                                 {"File Manager", TreeImage::FileManager},
                                                 {"Seem Editor", TreeImage::SeemEditor},
                                                 {"Log", TreeImage::Log},
                                                 {"Phonebook Reader", TreeImage::Phonebook},
                                                 {"Backup/Restore user's data", TreeImage::Backup}};
    // Exactly six top-level nodes, in this order, none with children before the first activation
    // fills the Seem Editor.
    ASSERT_EQ(form.MenuTree->topLevelItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const QTreeWidgetItem* node = form.MenuTree->topLevelItem(i);
        EXPECT_EQ(node->text(0), nodes[i].first);
        EXPECT_EQ(node->childCount(), 0);
        EXPECT_EQ(node->icon(0).cacheKey(), form.ImageListTree.Icon(nodes[i].second).cacheKey());
        EXPECT_TRUE(Paints(node->icon(0))) << nodes[i].first;
    }
    EXPECT_EQ(form.MenuTree->indentation(), 19);
    EXPECT_EQ(form.MenuTree->currentItem(), nullptr);
}

TEST(Controls, EveryPictureOfBothImageListsPaints) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    for (int index : {TreeImage::FileManager, TreeImage::Category, TreeImage::About, TreeImage::Log,
                      TreeImage::SeemEditor, TreeImage::Volume, TreeImage::Folder,
                      TreeImage::Phonebook, TreeImage::Backup})
        EXPECT_TRUE(Paints(form.ImageListTree.Icon(index))) << "tree picture " << index;
    // File pictures run from picDocument through picChevronUp inclusive; each must paint.
    for (int index = picDocument; index <= picChevronUp; ++index)
        EXPECT_TRUE(Paints(form.ImageListFM.Icon(index))) << "file picture " << index;
    // Index 0 of the tree list holds no picture.
    EXPECT_TRUE(form.ImageListTree.Icon(0).isNull());
    // The window carries the program's icon, the one installed for the desktop's menu.
    EXPECT_TRUE(Paints(form.windowIcon()));
}

TEST(Controls, PanelsAndTheirControlsStartInTheirDesignState) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelAbout);
    // Eight panels, the About panel shown first.
    EXPECT_EQ(form.sPanels->count(), 8);
    for (QWidget* panel :
         {form.sPanelAbout, form.sPanelFM, form.sPanelSeem, form.sPanelSeemFeatures, form.sPanelPBE,
          form.sPanelLog, form.sPanelSBR, form.sPanelDummy})
        EXPECT_GE(form.sPanels->indexOf(panel), 0);

    // File manager.
    EXPECT_TRUE(form.lvFM->isHidden());
    EXPECT_TRUE(form.lFMSel->isHidden());
    EXPECT_TRUE(form.lFMFree->isHidden());
    EXPECT_EQ(form.lFMSel->text(), "Size of selected files: 0 KB");
    EXPECT_EQ(form.lFMFree->text(), "Free space: 0 KB");
    EXPECT_TRUE(form.lFMSel->font().bold());
    EXPECT_TRUE(form.lFMFree->alignment() & Qt::AlignRight);
    const QTreeWidgetItem* header = form.lvFM->headerItem();
    EXPECT_EQ(header->text(0), "Filename");
    EXPECT_EQ(header->text(1), "Extension");
    // The caption is not cut while the sort arrow shows beside it.
    form.lvFM->header()->setSortIndicatorShown(true);
    form.lvFM->header()->setSortIndicator(1, Qt::AscendingOrder);
    EXPECT_GE(form.lvFM->columnWidth(1), form.lvFM->header()->sectionSizeHint(1));
    EXPECT_EQ(header->text(2), "Size");
    EXPECT_EQ(header->text(3), "Attributes");
    EXPECT_EQ(form.lvFM->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(form.lvFM->acceptDrops());
    EXPECT_EQ(form.cbFMSkipDisks->text(), "Skip disks:");
    EXPECT_EQ(form.cbFMUploadPath->text(), "Upload to:");
    EXPECT_TRUE(form.cboxFMUpload->isEditable());
    EXPECT_FALSE(form.cboxFMUpload->isEnabled());

    // Seem editor and feature switches.
    EXPECT_EQ(form.eSeem->text(), "0032");
    EXPECT_EQ(form.eRec->text(), "0001");
    EXPECT_EQ(form.seSeemDec->text(), "0");
    EXPECT_EQ(form.seSeemDec->maxLength(), 3);
    EXPECT_EQ(form.sLabel6->text(), "7   6   5   4   3   2   1   0");
    for (QCheckBox* bit : {form.cbBit7, form.cbBit6, form.cbBit5, form.cbBit4, form.cbBit3,
                           form.cbBit2, form.cbBit1, form.cbBit0})
        EXPECT_FALSE(bit->isChecked());
    EXPECT_EQ(form.cbBit7->objectName(), "cbBit7");
    EXPECT_EQ(form.cbBit0->objectName(), "cbBit0");
    EXPECT_FALSE(form.clbSeemFeatures->isEnabled());
    EXPECT_EQ(form.clbSeemFeatures->count(), 0);

    // Phonebook, log, backup, fallback.
    EXPECT_EQ(form.lvPBE->headerItem()->text(0), "#");
    EXPECT_EQ(form.lvPBE->headerItem()->text(1), "Name");
    EXPECT_EQ(form.lvPBE->headerItem()->text(2), "Phone");
    EXPECT_EQ(form.log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // isVisibleTo checks against the log panel, so the answer does not depend on whether the
    // window is shown.
    EXPECT_FALSE(form.log->FindBar()->isVisibleTo(form.sPanelLog));
    EXPECT_EQ(form.btnSaveLog->text(), "Save log...");
    const char* options[] = {"Java applications",
                             "Sound params",
                             "Web sessions",
                             "iTap dictionary",
                             "User's language (dnp.prf)",
                             "Alarms file",
                             "Menu files",
                             "Video files",
                             "Audio files",
                             "Image files",
                             "Fin light file",
                             "Phonebook"};
    // The option boxes must match these twelve captions one for one and in order, all unticked.
    ASSERT_EQ(form.cbSBROptions.size(), std::size(options));
    for (size_t i = 0; i < form.cbSBROptions.size(); ++i) {
        EXPECT_EQ(form.cbSBROptions[i]->text(), options[i]);
        EXPECT_FALSE(form.cbSBROptions[i]->isChecked());
    }
    EXPECT_EQ(form.sLabel1->text(), "");

    // Status bar.
    EXPECT_EQ(form.sBarPanel0->width(), 600);
    EXPECT_EQ(form.sBarPanel1->width(), 50);
    EXPECT_TRUE(form.btnFMShowExplorer->isHidden());
    EXPECT_TRUE(form.btnFMShowExplorer->isCheckable());
    EXPECT_EQ(form.btnFMShowExplorer->text(), "Show explorer");
    // The tick runs every 100 ms from creation, so tests that need a fixed moment call TimerTimer
    // themselves.
    EXPECT_EQ(form.Timer->interval(), 100);
    EXPECT_TRUE(form.Timer->isActive());
}

TEST(Controls, TheRestartButtonStaysAtTheStatusBarsRightEnd) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    form.show();
    // Wider, then narrower than the start, so the button must follow in both directions.
    for (const int width : {836, 1100, 760}) {
        form.resize(width, 480);
        // Resizing a shown window settles through events; the wait lets the status bar take the
        // new width.
        WindowHarness::WaitFor([&form, width] { return form.sBar->width() == width; });
        ASSERT_EQ(form.sBar->width(), width);
        // The button's right edge sits 2 pixels inside the bar: for a 836-pixel bar and a button w
        // wide, x is 834 - w.
        EXPECT_EQ(form.btnRestart->x(), form.sBar->width() - form.btnRestart->width() - 2)
            << "window width " << width;
        EXPECT_TRUE(form.btnRestart->isVisible());
    }
}

// Each bit's number stands centred over its box, whatever the font: the caption written as one
// line of spaced digits drifted up to a box's width away from them.
TEST(Controls, EachBitNumberStandsOverItsBox) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    form.show();
    const QList<QTreeWidgetItem*> seem =
        form.MenuTree->findItems(QStringLiteral("Seem Editor"), Qt::MatchExactly);
    ASSERT_EQ(seem.size(), 1);
    // Selecting the node shows the Seem panel, so its boxes get laid out and have real positions.
    form.MenuTree->setCurrentItem(seem.front());
    ASSERT_TRUE(form.sPanelSeem->isVisible());
    WindowHarness::WaitFor([&form] { return form.cbBit0->width() > 0 && form.cbBit0->x() > 0; });
    for (int bit = 0; bit < 8; ++bit) {
        const QLabel* number = form.findChild<QLabel*>(QStringLiteral("sLabelBit%1").arg(bit));
        const QCheckBox* box = form.findChild<QCheckBox*>(QStringLiteral("cbBit%1").arg(bit));
        ASSERT_NE(number, nullptr) << bit;
        ASSERT_NE(box, nullptr) << bit;
        EXPECT_EQ(number->text(), QString::number(bit));
        EXPECT_TRUE(number->isVisible()) << bit;
        // Centres are mapped into the form's coordinates, so numbers and boxes in different
        // parents compare directly, within 2 pixels.
        const int numberCentre = number->mapTo(&form, number->rect().center()).x();
        const int boxCentre = box->mapTo(&form, box->rect().center()).x();
        EXPECT_NEAR(numberCentre, boxCentre, 2) << "bit " << bit;
        EXPECT_LT(number->mapTo(&form, QPoint(0, 0)).y(), box->mapTo(&form, QPoint(0, 0)).y());
    }
}

TEST(Controls, TheAboutTitleLineOpensTheMakersAddress) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    EXPECT_TRUE(form.sLabel12->text().contains("Zanfor"));
    EXPECT_TRUE(form.sLabel12->text().contains("Tolvarek"));
    // The catalogue by the name of its file, which the program reads.
    EXPECT_TRUE(form.sLabel14->text().contains("\"other_features.csv\""));
    // The label's text must hold the address constant, the same value the click below must open.
    EXPECT_TRUE(form.sLabel12->text().contains(kMakerWebAddress));
    EXPECT_EQ(form.sLabel12->cursor().shape(), Qt::PointingHandCursor);
    for (const QLabel* hidden : form.sLabelsHidden)
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(form.sLabelsHidden[0]->text(), "Preview version. Some functions are disabled.");

    // A press and a release at the same point make the click the label reacts to.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.sLabel12, &press);
    QCoreApplication::sendEvent(form.sLabel12, &release);

    // The harness's scripted interaction records requests instead of acting on them; exactly one
    // Open with the address is expected.
    ASSERT_EQ(harness.ui.Requests().size(), 1u);
    EXPECT_EQ(harness.ui.Requests()[0].kind, ScriptedInteraction::Kind::Open);
    EXPECT_EQ(harness.ui.Requests()[0].text, kMakerWebAddress);
}

TEST(Controls, TheTreesPanelStarts236PixelsWideAndKeeps70AtLeast) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    form.show();
    WindowHarness::WaitFor([&form] { return form.sSplitter->width() > 0; });
    EXPECT_EQ(form.sSplitter->sizes().value(0), 236);
    EXPECT_EQ(form.sPanelTree->minimumWidth(), 70);
    // Asking for 10 pixels leaves the tree panel at its 70-pixel minimum.
    form.sSplitter->setSizes({10, 900});
    EXPECT_EQ(form.sSplitter->sizes().value(0), 70);
}

TEST(Controls, ClosingWritesTheSettingsBeforeTheProgramIsToldToEnd) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    std::string settingsAtClosed = "<not closed>";
    // The text is read from disk at the moment Closed is emitted, so finding the "[File manager]"
    // section proves the settings were written before it.
    QObject::connect(&form, &TMainForm::Closed, [&harness, &settingsAtClosed] {
        settingsAtClosed = harness.ReadExeFile("Zanfor.ini");
    });
    harness.Close();
    EXPECT_NE(settingsAtClosed.find("[File manager]"), std::string::npos);
}

// Both report-style lists, the file list and the phonebook list, draw grid lines between their
// cells: a line in the palette's mid colour under each row and right of each column.
TEST(Controls, BothReportListsDrawGridLines) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    form.resize(900, 700);
    form.show();
    QCoreApplication::processEvents(); // the first activation
    // Without a phone, each tick of the connection timer wipes the file list; a tick that came
    // between filling the list and reading its picture would leave no row to look at.
    form.Timer->stop();
    // Each list gets at least two columns, two rows and a 120-pixel first column, so a column
    // boundary falls within the scanned range.
    for (QTreeWidget* list : {form.lvFM, form.lvPBE}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setVisible(true);
        if (list->columnCount() < 2)
            list->setColumnCount(2);
        list->clear();
        auto* item = new QTreeWidgetItem(list, QStringList{"first", "entry"});
        new QTreeWidgetItem(list, QStringList{"second", "entry"});
        list->resize(400, 200);
        list->header()->resizeSection(0, 120);
        list->doItemsLayout();
        QCoreApplication::processEvents();

        const QImage image = list->viewport()->grab().toImage();
        // The grab is in device pixels: with a ratio of 2, the logical point (10, 5) is read at
        // pixel (20, 10).
        const qreal scale = image.devicePixelRatio();
        const QRect cell = list->visualItemRect(item);
        const QRgb mid = list->palette().color(QPalette::Mid).rgb();
        // A line of the mid colour along the row's foot, across the first column, and one down
        // the row's height somewhere right of the first column's text.
        const auto midAt = [&](int x, int y) {
            return image.pixel(int(x * scale), int(y * scale)) == mid;
        };
        bool under = false;
        // Looks from the row's top to one line past its foot for a line whose pixels at x 5 to 100
        // are all the mid colour.
        for (int y = cell.top(); y <= cell.bottom() + 1 && !under; ++y) {
            bool whole = true;
            for (int x = 5; x <= 100 && whole; ++x)
                whole = midAt(x, y);
            under = whole;
        }
        bool right = false;
        // Looks for an x between 60 and 299 whose pixels down the row, two short of each end, are
        // all the mid colour.
        for (int x = 60; x < 300 && !right; ++x) {
            bool whole = true;
            for (int y = cell.top() + 2; y <= cell.bottom() - 2 && whole; ++y)
                whole = midAt(x, y);
            right = whole;
        }
        EXPECT_TRUE(under) << "no line under the row";
        EXPECT_TRUE(right) << "no line right of the first column";
        // Emptied again so a later tick or test does not find these rows.
        list->clear();
    }
}
