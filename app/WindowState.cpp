// The window's own state, beside the settings but never in "Zanfor.ini" (whose keys are fixed):
// its size and place, whether it was maximised, the splitter between the tree and the panels,
// and the top-level node of the tree last shown. Kept through QSettings in "state.ini" in the
// user's settings folder ($XDG_CONFIG_HOME/zanfor, else ~/.config/zanfor). A missing or broken
// state file gives the first-run layout.

#include "app/Main.h"
#include "app/Settings.h"
#include "app/TreeNodes.h"

#include <QSettings>
#include <QSplitter>

#include <filesystem>

namespace {

constexpr char kStateFile[] = "state.ini";
constexpr char kGeometry[] = "window/geometry";
constexpr char kSplitter[] = "window/splitter";
constexpr char kPanel[] = "window/panel";

} // namespace

QString StateFilePath() {
    const std::string folder = UserSettingsFolder();
    return folder.empty() ? QString() : QString::fromStdString(folder + kStateFile);
}

void TMainForm::RestoreWindowState() {
    const QString path = StateFilePath();
    if (path.isEmpty())
        return;
    const QSettings state(path, QSettings::IniFormat);
    if (state.status() != QSettings::NoError)
        return;
    // Each part stands on its own: a broken one leaves the first-run layout of that part.
    restoreGeometry(state.value(kGeometry).toByteArray());
    sSplitter->restoreState(state.value(kSplitter).toByteArray());
}

void TMainForm::RestoreShownPanel() {
    const QString path = StateFilePath();
    if (path.isEmpty())
        return;
    const QSettings state(path, QSettings::IniFormat);
    const QString shown = state.value(kPanel).toString();
    for (int i = 0; !shown.isEmpty() && i < MenuTree->topLevelItemCount(); ++i) {
        if (QString::fromStdString(NodeText(MenuTree->topLevelItem(i))) == shown) {
            MenuTree->setCurrentItem(MenuTree->topLevelItem(i));
            return;
        }
    }
}

void TMainForm::SaveWindowState() {
    const QString path = StateFilePath();
    if (path.isEmpty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path(),
                                        ignored);
    QSettings state(path, QSettings::IniFormat);
    state.setValue(kGeometry, saveGeometry());
    state.setValue(kSplitter, sSplitter->saveState());
    // The top-level node of the one shown, by its English name whatever the language: a
    // directory or a category is chosen anew.
    const QTreeWidgetItem* node = MenuTree->currentItem();
    while (node && node->parent())
        node = node->parent();
    if (node)
        state.setValue(kPanel, QString::fromStdString(NodeText(node)));
    state.sync();
}
