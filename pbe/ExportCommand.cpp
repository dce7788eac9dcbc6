// Export: the phonebook list written as a semicolon-separated file (the dialog's first filter),
// a vCard file or a UTF-8 CSV file, as the filter chosen says.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "pbe/Exporter.h"
#include "pbe/ListColumns.h"
#include "pbe/PhonebookFile.h"
#include "support/Texts.h"

#include <QFile>
#include <QFileInfo>

#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Why an export never replaces the phonebook it lists, in the user's language.
const char* ExportIsThePhonebookText() {
    static_assert(std::string_view(kPbeExportIsThePhonebook) == "it is the phonebook file itself");
    return Translated("Messages", "it is the phonebook file itself");
}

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

// The formats of the export dialog's filters, in order.
constexpr PbeExportFormat kDialogFormats[] = {PbeExportFormat::Csv, PbeExportFormat::VCard,
                                              PbeExportFormat::CsvUtf8};

// The name the dialog suggests: the phonebook file's own with the first format's extension,
// or "phonebook.csv" for a phonebook read from the phone.
QString SuggestedName(const std::string& phonebookFile) {
    const QString stem = QFileInfo(QFile::decodeName(phonebookFile.c_str())).completeBaseName();
    return (stem.isEmpty() ? QStringLiteral("phonebook") : stem) + QStringLiteral(".csv");
}

} // namespace

void TMainForm::aSavePBEExecute() {
    int filter = 0;
    const std::optional<QString> name = ui.SaveFileName(sdPBE, SuggestedName(PbeFileName), &filter);
    if (!name)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Export"));
    const PbeExportFormat format =
        kDialogFormats[filter >= 0 && filter < int(std::size(kDialogFormats)) ? filter : 0];
    const std::string localName = platform::ui::LocalPathBytes(*name);
    // Replacing the phonebook with its own export would lose it, confirmed overwrite or not.
    // Every entry goes out, in the file's order, whatever the list's filter shows.
    const PbeFileError error = IsSameFile(localName, PbeFileName)
                                   ? PbeFileError(ExportIsThePhonebookText())
                                   : ExportPhonebookFile(localName, ListRows(*lvPBE), format);
    if (error) {
        const std::string text = PbeWriteFailureText(name->toStdString(), *error);
        WriteLog(clLogRed, "%s", text.c_str());
        ui.MessageBox(tr("Error"), QString::fromStdString(text), platform::ui::MessageIcon::Error,
                      platform::ui::MessageButtons::Ok);
    } else {
        const int entries = lvPBE->topLevelItemCount();
        if (entries == 1)
            WriteLog(clLogGreen, Translated("Log", "Export: %d entry written to %s"), entries,
                     name->toUtf8().constData());
        else
            WriteLog(clLogGreen, Translated("Log", "Export: %d entries written to %s"), entries,
                     name->toUtf8().constData());
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
