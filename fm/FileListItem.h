#pragma once
// One item of the file list lvFM: a phone file of the directory shown. The item keeps the
// file's own bytes (name, caption, extension) and its size as a number; what the columns show
// is made from them. Commands name the item's phone file with ItemName, never from the shown
// text.

#include <QTreeWidgetItem>

#include <cstdint>
#include <string>

struct P2KFILE;
class TMainForm;

class FileListItem : public QTreeWidgetItem {
public:
    // The item of one model file; it sorts by the form's SortMode.
    FileListItem(const TMainForm& form, const P2KFILE& file);

    bool operator<(const QTreeWidgetItem& other) const override;

    std::string Name;      // the file's name in the model, as listed
    std::string Caption;   // before the last dot, at most 255 characters
    std::string Extension; // after the last dot, at most 255 characters
    std::uint32_t Size = 0;
    std::uint16_t Attributes = 0;

private:
    const TMainForm& form;
};

// The phone file name of a list item (the model's name); empty for an item of another kind.
[[nodiscard]] std::string ItemName(const QTreeWidgetItem* item);

// The size of a list item in bytes; 0 for an item of another kind.
[[nodiscard]] std::uint32_t ItemSize(const QTreeWidgetItem* item);
