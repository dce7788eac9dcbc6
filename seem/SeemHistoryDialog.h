#pragma once
// The seem editor's "History..." dialog: the seem journal's copies of one record, newest first,
// each with the time it was kept, its size and whether it differs from the editor's bytes.
// "Load" (or a double click) closes it accepted with a copy chosen.

#include "seem/SeemJournal.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QTreeWidget;

class SeemHistoryDialog : public QDialog {
    Q_OBJECT

public:
    // The copies, newest first; `differs` says for each whether it differs from the editor.
    SeemHistoryDialog(const QString& title, std::vector<SeemJournalCopy> copies,
                      const std::vector<bool>& differs, QWidget* parent = nullptr);

    // The list: one row a copy, in the order given.
    [[nodiscard]] QTreeWidget* List() const { return list; }
    // The copy chosen; none when no row is selected.
    [[nodiscard]] std::optional<SeemJournalCopy> Chosen() const;

private:
    std::vector<SeemJournalCopy> copies;
    QTreeWidget* list = nullptr;
};
