#pragma once
// A window over a small phone for the file operations: /a/x/ holds a.jpg (3 bytes) and README
// (5 bytes) and the directory sub/ with s.txt; /a/mobile/ holds photo.jpg (10 bytes); /b/k/
// holds b.txt. Helpers choose files, read the log since a mark, and compare the model with a
// fresh listing of the phone.

#include "WindowFixture.h"
#include "app/TreeNodes.h"
#include "fm/FileListItem.h"
#include "phonefs/ModelEdits.h"

#include <QColor>

#include <cstdlib>
#include <optional>
#include <vector>

class FileOpsWindow : public PhoneWindow {
protected:
    using ScriptedInteraction = platform::ui::ScriptedInteraction;

    void SetUp() override {
        PhoneWindow::SetUp();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = runtime ? std::optional<std::string>(runtime) : std::nullopt;
        // Run's copies go to a runtime folder of the test's own.
        runtimeFolder = harness.HomeFolder() + "runtime";
        std::filesystem::create_directories(runtimeFolder);
        std::filesystem::permissions(runtimeFolder, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    }
    void TearDown() override {
        if (savedRuntime)
            ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        PhoneWindow::TearDown();
    }

    // The phone's files (above), made anew.
    void MakePhone() {
        std::filesystem::remove_all(harness.PhoneFolder() + "a");
        std::filesystem::remove_all(harness.PhoneFolder() + "b");
        std::filesystem::remove(harness.PhoneFolder() + "attributes");
        PhoneFile("a/x/a.jpg", 3);
        PhoneFile("a/x/README", 5);
        PhoneFile("a/x/sub/s.txt", 1);
        PhoneFile("a/mobile/photo.jpg", 10);
        PhoneFile("b/k/b.txt", 1);
    }
    // The window over the phone, listed.
    TMainForm& StartListed() {
        MakePhone();
        TMainForm& form = Start();
        Refresh();
        return form;
    }
    // The phone made anew and listed again, in the same window.
    void RestorePhone() {
        MakePhone();
        Refresh();
    }

    // Shows the directory and selects the files by name; the commands are enabled.
    void ShowAndSelect(std::initializer_list<const char*> node,
                       std::initializer_list<const char*> names) {
        Choose(node);
        QTreeWidget* list = harness.Form().lvFM;
        list->clearSelection();
        for (const char* name : names) {
            bool found = false;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                if (ItemName(list->topLevelItem(row)) == name) {
                    list->topLevelItem(row)->setSelected(true);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << name;
        }
        harness.Form().TimerTimer();
        phone.ClearJournal();
        MarkLog();
    }

    // The item names of the list, top to bottom.
    std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        QTreeWidget* list = harness.Form().lvFM;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names.push_back(ItemName(list->topLevelItem(row)));
        std::sort(names.begin(), names.end());
        return names;
    }
    // The names of the model's files of the directory, sorted.
    static std::vector<std::string> ModelNames(const std::string& dir) {
        std::vector<std::string> names;
        if (ZK_List3<P2KFILE>* files = FindFiles(dir)) {
            for (const P2KFILE& file : *files)
                names.push_back(file.Name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Log lines from here on.
    void MarkLog() {
        logMark = harness.LogLines().size();
        requestMark = harness.ui.Requests().size();
    }
    std::vector<WindowHarness::Line> NewLines() const {
        const auto lines = harness.LogLines();
        return {lines.begin() + std::ptrdiff_t(std::min(logMark, lines.size())), lines.end()};
    }
    QStringList NewRedLines() const {
        QStringList red;
        for (const WindowHarness::Line& line : NewLines()) {
            if (line.colour == QColor(255, 0, 0))
                red.append(line.text);
        }
        return red;
    }
    bool Logged(const QString& text, const QColor& colour) const {
        for (const WindowHarness::Line& line : NewLines()) {
            if (line.text == text && line.colour == colour)
                return true;
        }
        return false;
    }
    QString LastLine() const {
        const auto lines = harness.LogLines();
        return lines.empty() ? QString() : lines.back().text;
    }

    // The requests of a kind made to the user or the desktop since the mark.
    std::vector<ScriptedInteraction::Request> Requests(ScriptedInteraction::Kind kind) const {
        std::vector<ScriptedInteraction::Request> found;
        const auto& all = harness.ui.Requests();
        for (std::size_t i = std::min(requestMark, all.size()); i < all.size(); ++i) {
            if (all[i].kind == kind)
                found.push_back(all[i]);
        }
        return found;
    }

    // A file or folder of the phone image, by its phone path (/a/x/a.jpg).
    bool OnPhone(const std::string& phonePath) const {
        return std::filesystem::exists(harness.PhoneFolder() + phonePath.substr(1));
    }
    std::string PhoneContent(const std::string& phonePath) const {
        std::ifstream file(harness.PhoneFolder() + phonePath.substr(1), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // The model as text: a line per volume, directory and file (path, name, size, attributes).
    static std::string ModelText() {
        std::string text;
        for (const P2KDISK& disk : Disks) {
            text += "V " + disk.Name + "\n";
            AppendFiles(text, disk.Files);
            AppendDirs(text, *disk.Dirs);
        }
        return text;
    }
    // What the model says now is what a fresh listing of the phone says. Lists the phone again.
    void ExpectModelIsWhatThePhoneHolds(const std::string& label) {
        const std::string before = ModelText();
        Refresh();
        EXPECT_EQ(before, ModelText()) << label;
    }
    // Every directory of the model has its node and every node of the branch its directory.
    void ExpectTreeIsTheModel(const std::string& label) {
        QTreeWidgetItem* root = Node({"File Manager"});
        std::vector<std::string> nodes;
        CollectNodes(root, nodes);
        std::vector<std::string> dirs;
        for (const P2KDISK& disk : Disks) {
            dirs.push_back(disk.Name);
            CollectDirs(*disk.Dirs, dirs);
        }
        std::sort(nodes.begin(), nodes.end());
        std::sort(dirs.begin(), dirs.end());
        EXPECT_EQ(nodes, dirs) << label;
    }

    std::string runtimeFolder;

private:
    static void AppendFiles(std::string& text, const ZK_List3<P2KFILE>& files) {
        std::vector<std::string> lines;
        for (const P2KFILE& file : files)
            lines.push_back("F " + file.FullPath + " " + file.Name + " " +
                            std::to_string(file.Size) + " " + std::to_string(file.Attributes) +
                            "\n");
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            text += line;
    }
    static void AppendDirs(std::string& text, const ZK_List3<P2KDIR>& dirs) {
        std::vector<const P2KDIR*> sorted;
        for (const P2KDIR& dir : dirs)
            sorted.push_back(&dir);
        std::sort(sorted.begin(), sorted.end(),
                  [](const P2KDIR* a, const P2KDIR* b) { return a->FullPath < b->FullPath; });
        for (const P2KDIR* dir : sorted) {
            text += "D " + dir->FullPath + "\n";
            AppendFiles(text, dir->Files);
            AppendDirs(text, *dir->Dirs);
        }
    }
    static void CollectNodes(QTreeWidgetItem* node, std::vector<std::string>& paths) {
        for (int i = 0; node && i < node->childCount(); ++i) {
            paths.push_back(NodePhonePath(node->child(i)));
            CollectNodes(node->child(i), paths);
        }
    }
    static void CollectDirs(const ZK_List3<P2KDIR>& dirs, std::vector<std::string>& paths) {
        for (const P2KDIR& dir : dirs) {
            paths.push_back(dir.FullPath);
            CollectDirs(*dir.Dirs, paths);
        }
    }

    std::optional<std::string> savedRuntime;
    std::size_t logMark = 0;
    std::size_t requestMark = 0;
};
