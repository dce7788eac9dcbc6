/*
 * Tests the main window's navigation tree: choosing File Manager nodes, the design nodes and the
 * Seem Editor categories, and right-clicking or left-clicking nodes. The NavigationWindow fixture
 * extends PhoneWindow. StartWithPhone lays out phone files, starts and refreshes the window, then
 * shows it with the tree fully expanded, so every node has a rectangle on screen. RightClick and
 * CentreOf turn a node into a mouse press at its centre, and OpenMenu reports which of the three
 * context menus came up. The checks then read the form's path fields, its breadcrumb label and the
 * panel in front.
 */
#include "WindowFixture.h"
#include "seem/FeatureCatalogue.h"

#include <QMenu>

namespace {

class NavigationWindow : public PhoneWindow {
protected:
    // The files are placed before Start so that the first Refresh lists them. They give a volume
    // /a/ with the nested directory mobile/picture, a directory named Log, and a file at the
    // volume root.
    TMainForm& StartWithPhone() {
        PhoneFile("a/mobile/picture/x.jpg");
        PhoneFile("a/Log/l.txt");
        PhoneFile("a/r.txt");
        TMainForm& form = Start();
        Refresh();
        form.show();
        // visualItemRect gives an empty rectangle for a collapsed child, so without expandAll
        // CentreOf would aim at nothing for nodes below the volume.
        form.MenuTree->expandAll();
        // Lets the show and the expansion lay out before tests read rectangles or visibility.
        QCoreApplication::processEvents();
        return form;
    }
    void RightClick(QPoint at) {
        // The press goes to the viewport, because the tree paints and hit-tests its items in
        // viewport coordinates, and CentreOf returns points in those coordinates.
        SendMouse(harness.Form().MenuTree->viewport(), QEvent::MouseButtonPress, at,
                  Qt::RightButton);
    }
    QPoint CentreOf(QTreeWidgetItem* node) {
        return harness.Form().MenuTree->visualItemRect(node).center();
    }
    // The context menu that is open, closing it; null when none is.
    QMenu* OpenMenu() {
        TMainForm& form = harness.Form();
        // A menu that is found is also hidden, so the next case in a loop starts with no menu
        // open.
        for (QMenu* menu : {form.pmFM, form.pmFMDisk, form.pmFMDir}) {
            if (menu->isVisible()) {
                menu->hide();
                return menu;
            }
        }
        return nullptr;
    }
};

TEST_F(NavigationWindow, ADirectoryNodeGivesPathVolumeBreadcrumbAndList) {
    TMainForm& form = StartWithPhone();
    // The path is the volume text followed by each directory name with a slash after it, while the
    // breadcrumb joins the node texts with "->".
    Choose({"File Manager", "/a/", "mobile", "picture"});
    EXPECT_EQ(form.FMPath, "/a/mobile/picture/");
    EXPECT_EQ(form.FMDisk, "/a/");
    EXPECT_EQ(form.FMFreeDisk, "/a/");
    EXPECT_TRUE(form.FMDirSelected);
    EXPECT_EQ(form.sLabel1->text(), "File Manager->/a/->mobile->picture");
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelFM);
    EXPECT_TRUE(form.lvFM->isVisible());
    EXPECT_EQ(Column(0), QStringList{"x"});
    // FMDir must equal the listing FindFiles gives for the same path, not merely be non-null.
    EXPECT_EQ(form.FMDir, FindFiles("/a/mobile/picture/"));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

TEST_F(NavigationWindow, FileManagerItselfHidesTheListAndShowsNoFreeSpace) {
    TMainForm& form = StartWithPhone();
    Choose({"File Manager", "/a/"});
    // Choosing the volume first fills the list, so the empty list later shows that the top node
    // clears it rather than never filling it.
    ASSERT_EQ(form.lvFM->topLevelItemCount(), 1);
    Choose({"File Manager"});
    EXPECT_FALSE(form.lvFM->isVisible());
    EXPECT_FALSE(form.lFMSel->isVisible());
    EXPECT_FALSE(form.lFMFree->isVisible());
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
    EXPECT_EQ(form.FMPath, "");
    EXPECT_EQ(form.FMDisk, "");
    EXPECT_EQ(form.FMFreeDisk, "");
    EXPECT_FALSE(form.FMDirSelected);
    EXPECT_EQ(form.FMDir, nullptr);
    EXPECT_EQ(form.lFMFree->text(), "Free space: n/a");
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelFM);
}

TEST_F(NavigationWindow, APhoneDirectoryNamedLogBringsTheLogForward) {
    TMainForm& form = StartWithPhone();
    Choose({"File Manager", "/a/", "Log"});
    EXPECT_EQ(form.FMPath, "/a/Log/");
    EXPECT_EQ(Column(0), QStringList{"l"}); // the file manager did its part first
    // A Log directory on the phone does the file manager's work (path and listing) before the log
    // panel comes forward.
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelLog);
}

TEST_F(NavigationWindow, PanelsOfTheDesignNodes) {
    TMainForm& form = StartWithPhone();
    struct Case {
        const char* node;
        QWidget* panel;
    };
    for (const Case& c : {Case{"About", form.sPanelAbout}, Case{"Seem Editor", form.sPanelSeem},
                          Case{"Log", form.sPanelLog}, Case{"Phonebook Reader", form.sPanelPBE}}) {
        // Each case chooses /a/ first so that FMPath is non-empty, which shows the design node
        // clears it; FMDirSelected keeps its value from that volume choice.
        Choose({"File Manager", "/a/"});
        Choose({c.node});
        EXPECT_EQ(form.sPanels->currentWidget(), c.panel) << c.node;
        EXPECT_EQ(form.sLabel1->text(), c.node);
        EXPECT_EQ(form.FMPath, "") << c.node;
        EXPECT_TRUE(form.FMDirSelected) << c.node; // kept outside the branch
    }
}

TEST_F(NavigationWindow, ACategoryNodeListsItsFeaturesUnticked) {
    // After the header, both features are in Sounds with seem 32, record 1 and offset 0, and
    // differ only in bit 0 or 1.
    harness.WriteExeFile("other_features.csv", "cat;seem;rec;off;bit;title\n"
                                               "Sounds;32;1;0;0;Loud ring\n"
                                               "Sounds;32;1;0;1;Soft ring\n");
    TMainForm& form = StartWithPhone();
    QTreeWidgetItem* sounds = Node({"Seem Editor", "Sounds"});
    ASSERT_NE(sounds, nullptr);
    // The flag is set directly before the choice; the journal check below shows that the choice
    // then reads the record.
    form.SeemsRead = true;
    Choose({"Seem Editor", "Sounds"});
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelSeemFeatures);
    // The switches are read at once: their one record, which this phone lacks.
    EXPECT_EQ(phone.JournalCount("Seem_Read(0032, 0001, 0, 0)"), 1);
    ASSERT_EQ(form.clbSeemFeatures->count(), 2);
    EXPECT_EQ(form.clbSeemFeatures->item(0)->text(), "Loud ring");
    EXPECT_EQ(form.clbSeemFeatures->item(1)->checkState(), Qt::Unchecked);

    // A category that is not in the catalogue: the panel with an empty list.
    auto* stray = new QTreeWidgetItem(Node({"Seem Editor"}), {QStringLiteral("Stray")});
    // Making the item current without a click goes through the same selection handling as Choose.
    form.MenuTree->setCurrentItem(stray);
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelSeemFeatures);
    EXPECT_EQ(form.clbSeemFeatures->count(), 0);
}

TEST_F(NavigationWindow, RightClickOpensTheMenuOfTheLevel) {
    TMainForm& form = StartWithPhone();
    struct Case {
        std::initializer_list<const char*> node;
        QMenu* menu;
        const char* path;
        bool dirSelected;
    };
    // The press both selects the node and opens the menu of its level. The top node opens pmFM, a
    // volume opens pmFMDisk, any deeper directory opens pmFMDir, and Seem Editor opens none;
    // FMDirSelected is false only on the File Manager node itself.
    for (const Case& c : {
             Case{{"File Manager", "/a/", "mobile", "picture"},
                  form.pmFMDir,
                  "/a/mobile/picture/",
                  true},
             Case{{"File Manager"}, form.pmFM, "", false},
             Case{{"File Manager", "/a/"}, form.pmFMDisk, "/a/", true},
             Case{{"File Manager", "/a/", "mobile"}, form.pmFMDir, "/a/mobile/", true},
             Case{{"Seem Editor"}, nullptr, "", true},
         }) {
        QTreeWidgetItem* node = Node(c.node);
        ASSERT_NE(node, nullptr);
        RightClick(CentreOf(node));
        EXPECT_EQ(form.MenuTree->currentItem(), node);
        EXPECT_EQ(OpenMenu(), c.menu) << c.path;
        EXPECT_EQ(form.FMPath, c.path);
        EXPECT_EQ(form.FMDirSelected, c.dirSelected) << c.path;
    }
}

TEST_F(NavigationWindow, RightClickBelowTheLastNodeDoesNothing) {
    TMainForm& form = StartWithPhone();
    Choose({"File Manager", "/a/"});
    QTreeWidgetItem* last = form.MenuTree->topLevelItem(form.MenuTree->topLevelItemCount() - 1);
    const QRect lastRow = form.MenuTree->visualItemRect(last);
    // This is the precondition for the test: there must be room in the viewport below the last row
    // for a press 8 pixels under it.
    ASSERT_LT(lastRow.bottom() + 10, form.MenuTree->viewport()->height());
    // The log line count is kept so that the check at the end can show nothing was selected or
    // logged.
    const int linesBefore = int(harness.LogLines().size());
    RightClick(QPoint(lastRow.left() + 5, lastRow.bottom() + 8));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/"}));
    EXPECT_EQ(form.FMPath, "/a/");
    EXPECT_EQ(int(harness.LogLines().size()), linesBefore);
}

TEST_F(NavigationWindow, ALeftClickOpensNoMenu) {
    TMainForm& form = StartWithPhone();
    QTreeWidgetItem* volume = Node({"File Manager", "/a/"});
    // A left press selects the volume like a choice, but no context menu opens.
    SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonPress, CentreOf(volume),
              Qt::LeftButton);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(form.MenuTree->currentItem(), volume);
}

TEST_F(NavigationWindow, TheContextMenusHoldTheirActionsInOrder) {
    // Plain Start is enough, since the menus and their actions exist without a phone.
    TMainForm& form = Start();
    // Separators are dropped so that only the named actions are compared, in order. aFMCreateDir
    // and aFMSaveDir appear in both the disk and the directory menus.
    const auto actions = [](QMenu* menu) {
        QStringList names;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                names.append(action->objectName());
        return names;
    };
    EXPECT_EQ(actions(form.pmFM), (QStringList{"aFMRefresh", "aFMRefreshAll", "aFMSaveALL"}));
    EXPECT_EQ(actions(form.pmFMDisk), (QStringList{"aFMRefreshOne", "aFMCreateDir", "aFMSaveDir"}));
    EXPECT_EQ(actions(form.pmFMDir), (QStringList{"aFMCreateDir", "aFMSaveDir", "aFMDeleteDir"}));
}

} // namespace
