// The first activation: the feature catalogue under "Seem Editor", the phone library, the
// connection monitor; and later activations that do nothing.

#include "Harness.h"
#include "seem/FeatureCatalogue.h"

#include <QEvent>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test expects three categories from five rows, so a category named again adds no node, even
// when its case differs: "sounds" and "Sounds" end as the one node "Sounds". First appearance sets
// the order: Display, Sounds, Java.
constexpr char kCatalogue[] = "Category;Seem;Record;Offset;Bit;Feature\n"
                              "Display;0032;0001;00;0;Clock\n"
                              "sounds;0032;0002;00;0;Key click\n"
                              "Display;0032;0001;00;1;Operator name\n"
                              "Sounds;0032;0002;00;4;Start-up melody\n"
                              "Java;0105;0001;10;0;Network access\n";

// Reads column 0 of each direct child in order; deeper descendants are not visited.
QStringList Children(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Counts by prefix, so the two lines a single library call logs (one before, one after) both
// count.
int CountLinesStartingWith(const WindowHarness& harness, const QString& start) {
    int count = 0;
    for (const auto& line : harness.LogLines())
        count += line.text.startsWith(start) ? 1 : 0;
    return count;
}

} // namespace

TEST(Activation, AddsTheCategoriesLoadsTheLibraryAndEndsWithReady) {
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv", kCatalogue);
    TMainForm& form = harness.Create();
    harness.Activate();

    const QTreeWidgetItem* seemEditor = form.FindNode("Seem Editor");
    ASSERT_NE(seemEditor, nullptr);
    EXPECT_EQ(Children(seemEditor), (QStringList{"Display", "Sounds", "Java"}));
    // cacheKey compares the underlying pixmap's identity, so each category node must carry the
    // image list's own category icon, not merely a look-alike.
    const qint64 categoryPicture = form.ImageListTree.Icon(TreeImage::Category).cacheKey();
    for (int i = 0; i < seemEditor->childCount(); ++i)
        EXPECT_EQ(seemEditor->child(i)->icon(0).cacheKey(), categoryPicture);
    EXPECT_TRUE(seemEditor->isExpanded());
    // SeemCategories is a global the activation fills; its count must match the tree's three
    // children.
    EXPECT_EQ(SeemCategories.Count(), 3);

    const auto lines = harness.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(harness.CountLogLines("linkcore.Init: ok"), 1);
    EXPECT_EQ(lines.back().text, "Ready");
    EXPECT_EQ(lines.back().colour, QColor(0, 0, 0));
    EXPECT_EQ(form.sBarPanel0->text(), "Ready");

    // The library reports the virtual phone, whose demo image it made in the test's folder.
    EXPECT_TRUE(WindowHarness::WaitFor([] { return PhoneConnected.load(); }));
}

TEST(Activation, ALaterActivationReloadsNothing) {
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv", kCatalogue);
    TMainForm& form = harness.Create();
    harness.Activate();
    const QTreeWidgetItem* seemEditor = form.FindNode("Seem Editor");
    ASSERT_NE(seemEditor, nullptr);
    const int children = seemEditor->childCount();
    // Log length before the later activations; any line they wrote would show as growth.
    const size_t lines = harness.LogLines().size();

    // Coming back from another program, and a direct second call.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so the event's handling is finished before the direct second
    // call.
    QCoreApplication::sendEvent(&form, &activate);
    harness.Activate();

    EXPECT_EQ(seemEditor->childCount(), children);
    EXPECT_EQ(SeemCategories.Count(), 3);
    EXPECT_EQ(CountLinesStartingWith(harness, "linkcore.Init:"), 2); // one call: before, after
    EXPECT_EQ(harness.LogLines().size(), lines);
}

TEST(Activation, TheWindowActivationEventRunsTheFirstActivation) {
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv", kCatalogue);
    TMainForm& form = harness.Create();
    // Creating the window does not activate it; the event alone, delivered synchronously, must set
    // the flag and fill the tree within the call.
    EXPECT_FALSE(form.Activated);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    EXPECT_TRUE(form.Activated);
    EXPECT_EQ(form.FindNode("Seem Editor")->childCount(), 3);
}

TEST(Activation, ShowingTheWindowActivatesItOnce) {
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv", kCatalogue);
    TMainForm& form = harness.Create();
    // show() leaves activation to the window system, which delivers it later, so the test polls
    // the flag and then drains pending events, letting any second activation log before the count.
    form.show();
    EXPECT_TRUE(WindowHarness::WaitFor([&form] { return form.Activated; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(CountLinesStartingWith(harness, "linkcore.Init:"), 2);
    EXPECT_EQ(form.FindNode("Seem Editor")->childCount(), 3);
}

// A catalogue that is missing, or a folder in its place: no categories, and a red line names the
// file and the reason. A catalogue that is read writes no red line.
TEST(Activation, WithoutACatalogueTheSeemEditorHasNoCategories) {
    struct Case {
        const char* what;
        bool folder;
        const char* reason;
    };
    // Each case builds its own harness, so the folder made for the second case cannot affect the
    // first or the final check.
    for (const Case& c : {Case{"missing", false, "No such file or directory"},
                          Case{"a folder", true, "Is a directory"}}) {
        SCOPED_TRACE(c.what);
        WindowHarness harness;
        if (c.folder)
            std::filesystem::create_directory(harness.ExeFolder() + "other_features.csv");
        TMainForm& form = harness.Create();
        harness.Activate();
        EXPECT_EQ(form.FindNode("Seem Editor")->childCount(), 0);
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
        // The expected line quotes the full path and ends with the system's reason and a full
        // stop, e.g. "... other_features.csv' not read: Is a directory."
        const std::string line = "Feature catalogue '" + harness.ExeFolder() +
                                 "other_features.csv' not read: " + c.reason + ".";
        int red = 0;
        for (const auto& logged : harness.LogLines()) {
            if (logged.colour == QColor(255, 0, 0)) {
                ++red;
                EXPECT_EQ(logged.text.toStdString(), line);
            }
        }
        EXPECT_EQ(red, 1);
    }
    // The contrasting case: with a readable catalogue no logged line is red.
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv", kCatalogue);
    harness.Create();
    harness.Activate();
    for (const auto& logged : harness.LogLines())
        EXPECT_NE(logged.colour, QColor(255, 0, 0)) << logged.text.toStdString();
}

TEST(Activation, CategoryNodesKeepTheCatalogueBytes) {
    WindowHarness harness;
    harness.WriteExeFile("other_features.csv",
                         "h\nR\xc3\xa9glages;1;1;0;0;x\n"); // "Réglages" in UTF-8
    TMainForm& form = harness.Create();
    harness.Activate();
    const QTreeWidgetItem* category = form.FindNode("Seem Editor")->child(0);
    ASSERT_NE(category, nullptr);
    // The shown text is the bytes decoded as UTF-8, while Qt::UserRole keeps the catalogue's bytes
    // exactly as read.
    EXPECT_EQ(category->text(0), QString::fromUtf8("R\xc3\xa9glages"));
    EXPECT_EQ(category->data(0, Qt::UserRole).toByteArray(), QByteArray("R\xc3\xa9glages"));
}
