// Navigation: choosing a node of MenuTree brings its panel to the front; a chosen node of the
// "File Manager" branch or a feature category goes on to the subsystem that owns it. A right
// click opens the context menu of the node's level.

#include "app/Main.h"
#include "app/TreeNodes.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTreeWidgetItemIterator>

#include <vector>

QTreeWidgetItem* TMainForm::FindNode(const QString& text) const {
    for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
        if (QString::fromStdString(NodeText(*it)) == text)
            return *it;
    }
    return nullptr;
}

void TMainForm::MenuTreeChange(QTreeWidgetItem* node) {
    if (!node)
        return;
    // Everything the rules need is read from the nodes first: the log lines below process
    // events, and no node is touched after them.
    std::vector<QTreeWidgetItem*> path;
    for (QTreeWidgetItem* up = node; up; up = up->parent())
        path.insert(path.begin(), up);
    QStringList crumbs;
    for (const QTreeWidgetItem* step : path)
        crumbs.append(step->text(0));
    const std::string text = NodeText(node);
    const bool hasParent = node->parent() != nullptr;
    const std::string parentText = NodeText(node->parent());
    const std::string rootText = NodeText(path.front());
    const int level = int(path.size()) - 1;
    const std::string volume = level >= 1 ? NodeText(path[1]) : std::string();
    const std::string phonePath = NodePhonePath(node);

    FMPath.clear();
    FMDisk.clear();
    sLabel1->setText(crumbs.join(QStringLiteral("->")));
    bool shown = false;

    if (text == kNodePhonebook) {
        ShowPanel(sPanelPBE);
        shown = true;
    }
    if (text == kNodeSeemEditor) {
        ShowPanel(sPanelSeem);
        shown = true;
    }
    if (hasParent && parentText == kNodeSeemEditor) {
        ShowPanel(sPanelSeemFeatures);
        shown = true;
        if (Hooks.SeemCategoryChosen)
            Hooks.SeemCategoryChosen(text);
    }
    if (rootText == kNodeFileManager) {
        // The file manager shows its panel between working out the path and filling the list.
        if (Hooks.FileManagerNodeChosen)
            Hooks.FileManagerNodeChosen({level, volume, phonePath});
        else
            ShowPanel(sPanelFM);
        shown = true;
    }
    if (text == kNodeAbout) {
        ShowPanel(sPanelAbout);
        shown = true;
    }
    if (text == kNodeLog) {
        ShowPanel(sPanelLog);
        shown = true;
        QCoreApplication::processEvents();
        log->setFocus();
    }
    if (text == kNodeBackup) {
        ShowPanel(sPanelSBR);
        shown = true;
        QCoreApplication::processEvents();
    }
    if (!shown)
        ShowPanel(sPanelDummy);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::MenuTreeMouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::RightButton)
        return;
    QTreeWidgetItem* node = MenuTree->itemAt(x, y);
    if (!node)
        return;
    MenuTree->setCurrentItem(node); // runs MenuTreeChange when the selection changes
    // That handler processes events, in which the timer may have deleted nodes: the node is
    // taken again from the point.
    node = MenuTree->itemAt(x, y);
    if (!node)
        return;
    FMPath = NodePhonePath(node);
    QTreeWidgetItem* root = node;
    while (root->parent())
        root = root->parent();
    if (NodeText(root) != kNodeFileManager)
        return;
    const int level = NodeLevel(node);
    FMDirSelected = level != 0;
    QMenu* menu = level == 0 ? pmFM : level == 1 ? pmFMDisk : pmFMDir;
    menu->popup(MenuTree->viewport()->mapToGlobal(QPoint(x, y)));
}

void TMainForm::DeleteChildNodes(QTreeWidgetItem* node) {
    // A chosen node among them gives the choice to their parent first, so that the view shows
    // nothing that is gone.
    for (QTreeWidgetItem* up = MenuTree->currentItem(); up; up = up->parent()) {
        if (up->parent() == node) {
            MenuTree->setCurrentItem(node);
            break;
        }
    }
    qDeleteAll(node->takeChildren());
}
