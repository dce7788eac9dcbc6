#include "app/Fmattr.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

// The hint flags give a title bar without its buttons, so the dialog closes through OK, Cancel or
// Escape.
TfrmFMAttr::TfrmFMAttr(QWidget* centreOn)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      centreOn(centreOn) {
    setObjectName(QStringLiteral("frmFMAttr"));
    setWindowTitle(tr("Attributes"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    lFiles = new QLabel(this);
    lFiles->setObjectName(QStringLiteral("lFiles"));
    lFiles->setTextFormat(Qt::PlainText);
    layout->addWidget(lFiles);
    const auto box = [this, layout](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromUtf8(name));
        layout->addWidget(check);
        return check;
    };
    cbReadOnly = box("cbReadOnly", tr("Read only"));
    cbHidden = box("cbHidden", tr("Hidden"));
    cbSystem = box("cbSystem", tr("System"));
    cbNoDistribute = box("cbNoDistribute", tr("No distribute"));
    cbArchive = box("cbArchive", tr("Archive"));
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(226, 167 + lFiles->sizeHint().height() + layout->spacing());
}

void TfrmFMAttr::ShowFiles(const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& name : names)
        shown.append(QString::fromLocal8Bit(name.c_str()));
    // One name is shown as it is. Two names, "a" and "b", give "2 files: a, b".
    const QString text = shown.size() == 1
                             ? shown.front()
                             : tr("%n files: %1", nullptr, int(shown.size())).arg(shown.join(", "));
    // The width is fixed by the constructor, so the room for the line is constant. What does not
    // fit is elided at the right, and the tooltip holds every name.
    const int room =
        width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    lFiles->setText(lFiles->fontMetrics().elidedText(text, Qt::ElideRight, room));
    lFiles->setToolTip(shown.join(QLatin1Char('\n')));
}

std::array<TfrmFMAttr::Box, 5> TfrmFMAttr::Boxes() const {
    // The order matches the layout. 0x40 precedes 0x20 because No distribute sits above Archive.
    return {{{cbReadOnly, 0x01},
             {cbHidden, 0x02},
             {cbSystem, 0x04},
             {cbNoDistribute, 0x40},
             {cbArchive, 0x20}}};
}

void TfrmFMAttr::ShowBits(std::uint16_t set, std::uint16_t mixed) {
    for (const Box& box : Boxes()) {
        // Mixed wins over set: with set 0x01 and mixed 0x01, Read only shows grayed.
        const bool grayed = (mixed & box.bit) != 0;
        // Turning the tristate off on the other boxes keeps the user from cycling them into the
        // grayed state.
        box.check->setTristate(grayed);
        box.check->setCheckState(grayed                 ? Qt::PartiallyChecked
                                 : (set & box.bit) != 0 ? Qt::Checked
                                                        : Qt::Unchecked);
    }
}

std::uint16_t TfrmFMAttr::CheckedBits() const {
    // Each box is in exactly one state, so a bit is never in both CheckedBits and GrayedBits. A
    // bit in neither is unchecked.
    std::uint16_t bits = 0;
    for (const Box& box : Boxes()) {
        if (box.check->checkState() == Qt::Checked)
            bits |= box.bit;
    }
    return bits;
}

std::uint16_t TfrmFMAttr::GrayedBits() const {
    std::uint16_t bits = 0;
    for (const Box& box : Boxes()) {
        if (box.check->checkState() == Qt::PartiallyChecked)
            bits |= box.bit;
    }
    return bits;
}

void TfrmFMAttr::FormShow() {
    btnOK->setFocus();
}

void TfrmFMAttr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // QPointer turns null if the main window is gone, and then the dialog keeps the position Qt
    // gave it.
    if (centreOn) {
        QRect frame(QPoint(), size());
        frame.moveCenter(centreOn->frameGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}
