/*
 * Builds the file list's rows from model files and reads them back. Each item copies the file's
 * name, the caption and extension that SplitFileName makes of it, its size and its attribute bits,
 * then fills the columns from those copies. The picture comes from the extension, and the
 * attribute column from translated names. Sorting goes back to the form, so every item compares by
 * the form's current SortMode. ItemName and ItemSize give empty or zero for any item that is not a
 * FileListItem.
 */
#include "fm/FileListItem.h"

#include "app/Main.h"
#include "fm/FileKinds.h"
#include "fm/SortOrder.h"
#include "phonefs/AttributeBits.h"
#include "phonefs/FileName.h"
#include "phonefs/Model.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// An attribute bit's name as the list shows it, in the user's language.
QString ShownAttributeName(std::uint16_t bit) {
    switch (bit) {
    case kAttrReadOnly:
        return QCoreApplication::translate("TMainForm", "Read only", "file attribute");
    case kAttrHidden:
        return QCoreApplication::translate("TMainForm", "Hidden", "file attribute");
    case kAttrSystem:
        return QCoreApplication::translate("TMainForm", "System", "file attribute");
    case kAttrVolume:
        return QCoreApplication::translate("TMainForm", "Volume", "file attribute");
    case kAttrDirectory:
        return QCoreApplication::translate("TMainForm", "Directory", "file attribute");
    case kAttrArchive:
        return QCoreApplication::translate("TMainForm", "Archive", "file attribute");
    case kAttrNoDistribute:
        return QCoreApplication::translate("TMainForm", "No Distribute", "file attribute");
    default:
        // Bits without a translated name show AttributeName's text.
        return QString::fromUtf8(AttributeName(bit));
    }
}

// AttributeText in the user's language: the same names, in the same order.
QString ShownAttributeText(std::uint16_t attributes) {
    // No bit set reads as a user file rather than an empty cell.
    if (attributes == 0)
        return QCoreApplication::translate("TMainForm", "User file", "file attribute");
    QStringList names;
    for (const std::uint16_t bit : NamedAttributeBits(attributes))
        names.append(ShownAttributeName(bit));
    return names.join(QStringLiteral(", "));
}

} // namespace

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
    // This column shows whole bytes, unlike the labels under the list, which show KB.
    setText(colSize, QString::number(Size));
    setText(colAttributes, ShownAttributeText(Attributes));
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
