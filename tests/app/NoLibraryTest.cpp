// The window started where no phone library can be found.

#include "Harness.h"

#include <gtest/gtest.h>

TEST(MissingLibrary, ActivationLogsTheFailureEndsWithReadyAndKeepsTheCategories) {
    WindowHarness harness;
    // A header line comes first, then two categories; the tree keeps both even though the library
    // never loads.
    harness.WriteExeFile("other_features.csv", "h\nDisplay;32;1;0;0;Clock\nSounds;32;2;0;0;Key\n");
    TMainForm& form = harness.Create();
    harness.Activate();

    const auto lines = harness.LogLines();
    // There must be at least the two library lines plus the final Ready.
    ASSERT_GE(lines.size(), 3u);
    // The library name tried is logged in black first, then the failure in red; the status bar
    // ends black on Ready.
    EXPECT_EQ(lines[0].text, "linkcore.Init: linkcore2.dll");
    EXPECT_EQ(lines[0].colour, QColor(0, 0, 0));
    EXPECT_EQ(lines[1].text, "linkcore.Init: failed");
    EXPECT_EQ(lines[1].colour, QColor(255, 0, 0));
    EXPECT_EQ(lines.back().text, "Ready");
    EXPECT_EQ(lines.back().colour, QColor(0, 0, 0));
    EXPECT_EQ(form.sBarPanel0->text(), "Ready");
    EXPECT_EQ(form.sBar->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    const QTreeWidgetItem* seemEditor = form.FindNode("Seem Editor");
    ASSERT_NE(seemEditor, nullptr);
    ASSERT_EQ(seemEditor->childCount(), 2);
    EXPECT_EQ(seemEditor->child(0)->text(0), "Display");
    EXPECT_EQ(seemEditor->child(1)->text(0), "Sounds");

    // No library: no phone, ever.
    EXPECT_FALSE(WindowHarness::WaitFor([] { return PhoneConnected.load(); },
                                        std::chrono::milliseconds(300)));
}
