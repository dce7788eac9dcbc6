// The attributes of the selected files, shown and changed in the dialog TfrmFMAttr. A word is
// stored in the model only when the phone took it.

#include "app/Fmattr.h"
#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "fm/SelectedFiles.h"
#include "phonefs/AttributeBits.h"
#include "phonefs/Model.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

void TMainForm::aFMAttributesExecute() {
    PhoneCommandScope command(*this);
    // When the scope converts to false, the command returns before anything is read or shown.
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Attributes"));
    const std::vector<std::string> names = SelectedItemNames(*lvFM);
    // With nothing selected or no dialog, the command returns without writing the Ready line.
    if (names.empty() || !frmFMAttr)
        return;
    const std::string dirPath = FMPath;
    // The records stay put: no listing can run while this command does.
    std::vector<P2KFILE*> records;
    // FindFiles may give null, and then every name gets a null record. Records stay one per name,
    // in the same order as names.
    ZK_List3<P2KFILE>* files = FindFiles(dirPath);
    for (const std::string& name : names)
        records.push_back(files ? FindFileRecord(*files, dirPath + name) : nullptr);
    frmFMAttr->ShowFiles(names);

    // With one file, its word is shown exactly and no box is mixed.
    if (records.size() == 1) {
        P2KFILE* record = records.front();
        // A single file the model does not list has nothing to show, so only Ready is logged.
        if (!record) {
            WriteLog(clLogBlack, Translated("Log", "Ready"));
            return;
        }
        frmFMAttr->ShowBits(record->Attributes, 0);
        if (ui.ShowModal(*frmFMAttr)) {
            // The checked boxes alone become the file's whole new word.
            SetPhoneAttributes(*Phone, *record, WordOfBoxes(frmFMAttr->CheckedBits()));
            SummariseOutcome(FormatText(Translated("Messages", "Attributes of %s set."),
                                        record->FullPath.c_str()));
            MenuTreeChange(MenuTree->currentItem());
        }
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }

    // A name without a record counts as word 0 when the boxes are mixed, so it can gray a box.
    // Such names are skipped when words are written.
    std::vector<std::uint16_t> words;
    for (const P2KFILE* record : records)
        words.push_back(record ? record->Attributes : 0);
    const AttributeBoxes boxes = BoxesOfWords(words);
    frmFMAttr->ShowBits(boxes.set, boxes.mixed);
    if (ui.ShowModal(*frmFMAttr)) {
        const std::uint16_t checked = frmFMAttr->CheckedBits();
        const std::uint16_t grayed = frmFMAttr->GrayedBits();
        for (P2KFILE* record : records) {
            if (record)
                SetPhoneAttributes(*Phone, *record,
                                   ApplyBoxes(record->Attributes, checked, grayed));
        }
        // The count is of all selected names, including those the model had no record for.
        SummariseOutcome(FormatText(Translated("Messages", "Attributes of %zu files set.", nullptr,
                                               static_cast<long long>(records.size())),
                                    records.size()));
        MenuTreeChange(MenuTree->currentItem());
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
