// Deleting the selected files: each one the phone deletes leaves the model and the list; one it
// keeps stays in both, and a red line names it.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "fm/FileListItem.h"
#include "fm/SelectedFiles.h"
#include "phonefs/Model.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

#include <set>

void TMainForm::aFMDeleteExecute() {
    PhoneCommandScope command(*this);
    // Without the scope's consent no phone command may run, and nothing is asked or deleted.
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Delete"));
    const std::vector<std::string> names = SelectedItemNames(*lvFM);
    if (names.empty())
        return;
    if (ui.MessageBox(tr("Delete"), tr("Delete selected file(s)?"),
                      platform::ui::MessageIcon::Question,
                      platform::ui::MessageButtons::YesNo) != platform::ui::MessageAnswer::Yes)
        return;

    // The directory is copied before any phone call, because FMPath may change while the calls
    // run; the list is edited only when it still shows this directory.
    const std::string dirPath = FMPath;
    std::set<std::string> deleted;
    for (const std::string& name : names) {
        // Each name is deleted on its own, and its directory's files are looked up again each
        // time, so the model already edited by earlier deletions is passed.
        if (DeletePhoneFile(*Phone, dirPath + name, FindFiles(dirPath)))
            deleted.insert(name);
    }

    // The items are taken again: only those of deleted files go, whatever the selection.
    if (FMPath == dirPath) {
        // Rows are walked from the last one down, so taking an item never shifts the rows still to
        // visit.
        for (int row = lvFM->topLevelItemCount() - 1; row >= 0; --row) {
            if (deleted.count(ItemName(lvFM->topLevelItem(row))) != 0)
                delete lvFM->takeTopLevelItem(row);
        }
    }
    ShowFreeSpace();
    const std::size_t all = names.size();
    // For example, 3 names with 2 deleted give "Delete: 1 of 3 files not deleted." and a Failed
    // verdict, while 3 of 3 give "Delete: 3 files deleted."
    if (deleted.size() == all)
        SummariseOutcome(all == 1
                             ? FormatText(Translated("Messages", "Delete: %zu file deleted."), all)
                             : FormatText(Translated("Messages", "Delete: %zu files deleted.",
                                                     nullptr, static_cast<long long>(all)),
                                          all));
    else
        SummariseOutcome(
            all == 1 ? FormatText(Translated("Messages", "Delete: %zu of %zu file not deleted."),
                                  all - deleted.size(), all)
                     : FormatText(Translated("Messages", "Delete: %zu of %zu files not deleted."),
                                  all - deleted.size(), all),
            Verdict::Failed);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
