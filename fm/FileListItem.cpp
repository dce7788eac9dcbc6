#include "fm/FileListItem.h"

#include "app/Main.h"
#include "fm/FileKinds.h"
#include "fm/FileName.h"
#include "fm/Model.h"
#include "fm/SortOrder.h"

FileListItem::FileListItem(const TMainForm& form, const P2KFILE& file)
    : QTreeWidgetItem(QTreeWidgetItem::UserType + 1), form(form) {
    FileNameParts parts = SplitFileName(file.Name);
    Name = file.Name;
    Caption = std::move(parts.Caption);
    Extension = std::move(parts.Extension);
    Size = file.Size;
    Attributes = file.Attributes;
    setText(colFilename, QString::fromUtf8(Caption.data(), qsizetype(Caption.size())));
    setText(colExtension, QString::fromUtf8(Extension.data(), qsizetype(Extension.size())));
    setIcon(colFilename, form.ImageListFM.Icon(ExtensionIcon(Extension)));
    setText(colSize, QString::number(Size));
    setText(colAttributes, QString::fromStdString(AttributeText(Attributes)));
}

bool FileListItem::operator<(const QTreeWidgetItem& other) const {
    return form.lvFMCompare(*this, other) < 0;
}

std::string ItemName(const QTreeWidgetItem* item) {
    const auto* file = dynamic_cast<const FileListItem*>(item);
    return file ? file->Name : std::string();
}

std::uint32_t ItemSize(const QTreeWidgetItem* item) {
    const auto* file = dynamic_cast<const FileListItem*>(item);
    return file ? file->Size : 0;
}
