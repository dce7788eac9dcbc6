/*
 * Builds the history dialog's list, one row per copy in the order given, and answers which copy
 * was chosen once it closes. The kept copies vector and the list's top-level rows share indices,
 * which Chosen relies on to map the current row back to a copy.
 */
#include "seem/SeemHistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

SeemHistoryDialog::SeemHistoryDialog(const QString& title, std::vector<SeemJournalCopy> kept,
                                     const std::vector<bool>& differs, QWidget* parent)
    : QDialog(parent), copies(std::move(kept)) {
    setObjectName(QStringLiteral("SeemHistoryDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("lvSeemHistory"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Kept"), tr("Size"), tr("Differs from the editor")});
    for (size_t i = 0; i < copies.size(); ++i) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QString::fromStdString(SeemJournalTime(copies[i].timeMs)));
        row->setText(1, tr("%1 bytes").arg(copies[i].size));
        // A differs vector shorter than the copies shows "no" for the rows it does not cover.
        row->setText(2, i < differs.size() && differs[i] ? tr("yes") : tr("no"));
        row->setToolTip(0, QString::fromStdString(copies[i].path));
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first row is preselected so that Load works at once.
    if (!copies.empty())
        list->setCurrentItem(list->topLevelItem(0));
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* load = buttons->addButton(tr("Load"), QDialogButtonBox::AcceptRole);
    load->setObjectName(QStringLiteral("btnSeemHistoryLoad"));
    load->setEnabled(!copies.empty());
    buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(520, 320);
}

std::optional<SeemJournalCopy> SeemHistoryDialog::Chosen() const {
    QTreeWidgetItem* row = list->currentItem();
    // A current item that is not selected, such as after the user clears the selection, counts as
    // no choice.
    if (!row || !row->isSelected())
        return std::nullopt;
    const int index = list->indexOfTopLevelItem(row);
    if (index < 0 || size_t(index) >= copies.size())
        return std::nullopt;
    return copies[size_t(index)];
}
