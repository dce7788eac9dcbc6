#pragma once
// A fixture: the main window offscreen against the virtual phone, over a small phone image of
// the test's own. Phone calls are not paced, so that a refresh takes no real time.

#include "Harness.h"
#include "phonefs/Model.h"
#include "platform/Pause.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

class PhoneWindow : public testing::Test {
protected:
    void SetUp() override {
        Disks.Clear();
        previousPause = platform::SetPauseFunction([](unsigned) {});
    }

    void TearDown() override {
        harness.Destroy();
        Disks.Clear();
        platform::SetPauseFunction(std::move(previousPause));
    }

    // A file of the phone image (the path below the image folder, a/m/x.txt), `size` bytes.
    void PhoneFile(const std::string& path, std::uintmax_t size = 1) const {
        const std::filesystem::path full = harness.PhoneFolder() + path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << std::string(size < 64 ? size : 0, 'z');
        if (size >= 64)
            std::filesystem::resize_file(full, size); // sparse: large sizes cost nothing
    }
    void PhoneFolder(const std::string& path) const {
        std::filesystem::create_directories(harness.PhoneFolder() + path);
    }

    // Builds and activates the window; the phone (the image made before) is attached. As the
    // program ships, a feature catalogue stands beside it (one without categories, unless the
    // test wrote its own), so that the log holds only what the test's commands wrote.
    TMainForm& Start() {
        if (!std::filesystem::exists(harness.ExeFolder() + "other_features.csv"))
            harness.WriteExeFile("other_features.csv", "Category;Seem;Record;Offset;Bit;Feature\n");
        TMainForm& form = harness.Create();
        harness.Activate();
        EXPECT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); }));
        form.TimerTimer();
        phone.ClearJournal();
        return form;
    }

    // The node reached from the top level through the texts; null when there is none.
    QTreeWidgetItem* Node(std::initializer_list<const char*> texts) {
        QTreeWidget* tree = harness.Form().MenuTree;
        QTreeWidgetItem* node = nullptr;
        for (const char* text : texts) {
            QTreeWidgetItem* next = nullptr;
            const int count = node ? node->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
                if (child->text(0) == QString::fromUtf8(text))
                    next = child;
            }
            if (!next)
                return nullptr;
            node = next;
        }
        return node;
    }
    QStringList ChildTexts(QTreeWidgetItem* node) {
        QStringList texts;
        for (int i = 0; node && i < node->childCount(); ++i)
            texts.append(node->child(i)->text(0));
        return texts;
    }
    // The addresses dropped on the file list as the desktop drops them (drag enter, then drop);
    // the upload, which runs after the drop event, has run on return. Whether the list took
    // the drag.
    bool DropOnFileList(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QWidget* viewport = harness.Form().lvFM->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
        QCoreApplication::processEvents();
        return accepted;
    }
    void Choose(std::initializer_list<const char*> texts) {
        QTreeWidgetItem* node = Node(texts);
        ASSERT_NE(node, nullptr);
        harness.Form().MenuTree->setCurrentItem(node);
    }
    // The texts of one column of lvFM, top to bottom.
    QStringList Column(int column) {
        QStringList texts;
        QTreeWidget* list = harness.Form().lvFM;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(column));
        return texts;
    }
    void Refresh() {
        TMainForm& form = harness.Form();
        form.TimerTimer();
        ASSERT_TRUE(form.aFMRefresh->isEnabled());
        form.aFMRefresh->trigger();
    }
    void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    WindowHarness harness;
    const PhoneEntries& phone = harness.VirtualPhone();
    platform::PauseFunction previousPause;
};
