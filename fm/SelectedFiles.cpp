/*
 * Collects the file list's selected items by walking the top-level rows from the first down, so
 * callers get them in display order whatever order they were selected in. Child items are never
 * looked at.
 */
#include "fm/SelectedFiles.h"

#include "fm/FileListItem.h"

QList<QTreeWidgetItem*> SelectedItemsInOrder(const QTreeWidget& list) {
    QList<QTreeWidgetItem*> selected;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list.topLevelItem(row);
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

std::vector<std::string> SelectedItemNames(const QTreeWidget& list) {
    std::vector<std::string> names;
    for (const QTreeWidgetItem* item : SelectedItemsInOrder(list))
        names.push_back(ItemName(item));
    return names;
}
