// Export: the phonebook list written as a semicolon-separated file.

#include "app/Main.h"
#include "pbe/Exporter.h"
#include "pbe/ListColumns.h"
#include "pbe/PhonebookFile.h"

#include <vector>

namespace {

// The rows of the list, in list order: what the user sees, the names as their 1251 bytes.
std::vector<PbeRow> ListRows(const QTreeWidget& list) {
    std::vector<PbeRow> rows;
    rows.reserve(static_cast<std::size_t>(list.topLevelItemCount()));
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows.push_back({item->text(colPbeNumber).toStdString(),
                        item->data(colPbeName, kPbeNameBytesRole).toByteArray().toStdString(),
                        item->text(colPbePhone).toStdString()});
    }
    return rows;
}

} // namespace

void TMainForm::aSavePBEExecute() {
    const std::optional<QString> name = ui.SaveFileName(sdPBE, QString());
    if (!name)
        return;
    const std::string localName = platform::ui::LocalPathBytes(*name);
    // Replacing the phonebook with its own export would lose it, confirmed overwrite or not.
    const PbeFileError error = IsSameFile(localName, PbeFileName)
                                   ? PbeFileError(kPbeExportIsThePhonebook)
                                   : ExportPhonebookFile(localName, ListRows(*lvPBE));
    if (error) {
        const std::string text = PbeWriteFailureText(name->toStdString(), *error);
        WriteLog(clLogRed, "%s", text.c_str());
        ui.MessageBox(QStringLiteral("Error"), QString::fromStdString(text),
                      platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
    }
    WriteLog(clLogBlack, "Ready");
}
