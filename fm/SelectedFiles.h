#pragma once
// The selected items of the file list as the file commands walk them: the first selected item,
// then the next selected one below it, down to the last.

#include <QList>
#include <QTreeWidget>

#include <string>
#include <vector>

// The selected items of the list, top to bottom.
[[nodiscard]] QList<QTreeWidgetItem*> SelectedItemsInOrder(const QTreeWidget& list);

// The phone file names of the selected items, top to bottom.
[[nodiscard]] std::vector<std::string> SelectedItemNames(const QTreeWidget& list);
