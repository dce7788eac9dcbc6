// The window's own state across two starts: size, maximised, splitter and the panel shown are
// kept in state.ini beside the settings, never in "Zanfor.ini"; a missing or broken state file
// gives the first-run layout.

#include "Harness.h"

#include <QSplitter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

QTreeWidgetItem* TopNode(TMainForm& form, const QString& text) {
    for (int i = 0; i < form.MenuTree->topLevelItemCount(); ++i) {
        if (form.MenuTree->topLevelItem(i)->text(0) == text)
            return form.MenuTree->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

TEST(WindowState, SizeSplitterAndPanelAreKeptAcrossTwoStarts) {
    WindowHarness harness;
    TMainForm& first = harness.Create();
    harness.Activate();
    first.resize(900, 620);
    first.sSplitter->setSizes({300, 600});
    const QList<int> sizes = first.sSplitter->sizes();
    first.MenuTree->setCurrentItem(TopNode(first, QStringLiteral("Log")));
    harness.Close();
    harness.Destroy();
    const std::string state = harness.ConfigFolder() + "zanfor/state.ini";
    ASSERT_TRUE(std::filesystem::exists(state));
    // "Zanfor.ini" keeps the settings' keys only.
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini").find("geometry"), std::string::npos);

    TMainForm& second = harness.Create();
    harness.Activate();
    EXPECT_EQ(second.size(), QSize(900, 620));
    EXPECT_EQ(second.sSplitter->sizes(), sizes);
    EXPECT_EQ(second.MenuTree->currentItem()->text(0), "Log");
    EXPECT_EQ(second.sPanels->currentWidget(), second.sPanelLog);

    // Maximised is kept as well.
    second.showMaximized();
    QCoreApplication::processEvents();
    harness.Close();
    harness.Destroy();
    TMainForm& third = harness.Create();
    EXPECT_TRUE(third.windowState() & Qt::WindowMaximized);
}

TEST(WindowState, ABrokenStateFileGivesTheFirstRunLayout) {
    // The first run's layout, with no state file.
    QSize size;
    QList<int> sizes;
    QWidget* panel = nullptr;
    {
        WindowHarness fresh;
        TMainForm& form = fresh.Create();
        fresh.Activate();
        size = form.size();
        sizes = form.sSplitter->sizes();
        panel = form.sPanels->currentWidget() == form.sPanelAbout ? form.sPanelAbout : nullptr;
        ASSERT_NE(panel, nullptr);
    }
    WindowHarness harness;
    std::filesystem::create_directories(harness.ConfigFolder() + "zanfor");
    std::ofstream(harness.ConfigFolder() + "zanfor/state.ini", std::ios::binary)
        << "[window]\ngeometry=\x01\x02garbage\nsplitter=@ByteArray(zz)\npanel=No such node\n";
    TMainForm& form = harness.Create();
    harness.Activate();
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(size, QSize(836, 480));
    EXPECT_EQ(form.sSplitter->sizes(), sizes);
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelAbout);
}
