#include "app/Fmattr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmFMAttr::TfrmFMAttr(QWidget* centreOn)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      centreOn(centreOn) {
    setObjectName(QStringLiteral("frmFMAttr"));
    setWindowTitle(QStringLiteral("Attributes"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    const auto box = [this, layout](const char* name, const char* caption) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), this);
        check->setObjectName(QString::fromUtf8(name));
        layout->addWidget(check);
        return check;
    };
    cbReadOnly = box("cbReadOnly", "Read only");
    cbHidden = box("cbHidden", "Hidden");
    cbSystem = box("cbSystem", "System");
    cbNoDistribute = box("cbNoDistribute", "No distribute");
    cbArchive = box("cbArchive", "Archive");
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(226, 167);
}

void TfrmFMAttr::FormShow() {
    btnOK->setFocus();
}

void TfrmFMAttr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centreOn) {
        QRect frame(QPoint(), size());
        frame.moveCenter(centreOn->frameGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}
