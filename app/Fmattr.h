#pragma once
// TfrmFMAttr: the attributes dialog, "Attributes", 226 by 167 and a line above the boxes naming
// the files it is for, fixed size, without title-bar buttons, centred on the main window. One box
// per attribute bit that the dialog shows; a box may be given a third, grayed state (mixed) by the
// command that opens it.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    QLabel* lFiles = nullptr;            // the files the boxes are for

    // btnOK takes the focus.
    void FormShow();

    // A box with the attribute bit it stands for.
    struct Box {
        QCheckBox* check;
        std::uint16_t bit;
    };
    // The five boxes, top to bottom.
    [[nodiscard]] std::array<Box, 5> Boxes() const;
    // Shows the bits of set checked and those of mixed grayed; only the boxes of mixed bits
    // allow the grayed state, the others are plain two-state boxes. Other boxes are unchecked.
    void ShowBits(std::uint16_t set, std::uint16_t mixed);
    // Names the files the boxes are for: one file by its name, several by their count and as
    // many names as the line holds; every name in the line's tooltip.
    void ShowFiles(const std::vector<std::string>& names);
    // The bits of the boxes that are checked, and of those that are grayed.
    [[nodiscard]] std::uint16_t CheckedBits() const;
    [[nodiscard]] std::uint16_t GrayedBits() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> centreOn;
};
