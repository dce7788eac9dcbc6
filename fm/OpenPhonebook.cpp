// Open in Phonebook Reader: the one selected phone file read into memory (the download's path,
// with the progress bar and Stop) and handed to the phonebook reader, which lists it as a file
// it opened. Nothing is written on the computer.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferScope.h"
#include "fm/FileListItem.h"
#include "fm/SelectedFiles.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

void TMainForm::aFMOpenPhonebookExecute() {
    PhoneFileBytes bytes;
    std::string phonePath;
    // The command's outcome takes in the reader's listing as well.
    std::optional<OutcomeScope> outcome;
    {
        PhoneCommandScope command(*this);
        if (!command || !Hooks.OpenPhonebook)
            return;
        outcome.emplace(*this, Translated("Messages", "Open in Phonebook Reader"));
        const QList<QTreeWidgetItem*> selected = SelectedItemsInOrder(*lvFM);
        if (selected.size() != 1 || ItemName(selected.front()).empty())
            return;
        phonePath = FMPath + ItemName(selected.front());
        const std::uint32_t size = ItemSize(selected.front());
        PhoneRead read = PhoneRead::Read;
        {
            TransferScope transfer(*this, 1, size);
            read = ReadPhoneFile(*Phone, phonePath, size, bytes);
            if (read == PhoneRead::ReadFailed && transfer.Stopped())
                transfer.LogStop(phonePath, Translated("Messages", "it was not opened"));
            transfer.FileDone(size);
        }
        if (read != PhoneRead::Read) {
            WriteLog(clLogRed, Translated("Log", "Not opened in the phonebook reader: %s: %s"),
                     phonePath.c_str(), ShownPhoneReadProblem(read).c_str());
            WriteLog(clLogBlack, Translated("Log", "Ready"));
            return;
        }
    }
    // The command is over: the reader shows its panel and lists the entries.
    Hooks.OpenPhonebook(phonePath, std::move(bytes.data), bytes.size);
}
