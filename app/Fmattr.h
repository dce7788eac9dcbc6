#pragma once
// TfrmFMAttr: the attributes dialog, "Attributes", 226 by 167, fixed size, without title-bar
// buttons, centred on the main window. One box per attribute bit that the dialog shows; a box
// may be given a third, grayed state (mixed) by the command that opens it.

#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

class TfrmFMAttr : public QDialog {
    Q_OBJECT

public:
    // The dialog is centred on centreOn (the main window) each time it is shown.
    explicit TfrmFMAttr(QWidget* centreOn = nullptr);

    QCheckBox* cbReadOnly = nullptr;     // 0x01
    QCheckBox* cbHidden = nullptr;       // 0x02
    QCheckBox* cbSystem = nullptr;       // 0x04
    QCheckBox* cbNoDistribute = nullptr; // 0x40
    QCheckBox* cbArchive = nullptr;      // 0x20
    QPushButton* btnOK = nullptr;        // closes with OK
    QPushButton* btnCancel = nullptr;    // closes with Cancel

    // btnOK takes the focus.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> centreOn;
};
