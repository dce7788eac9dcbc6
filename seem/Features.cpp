// The feature catalogue's switches in the check list clbSeemFeatures: the features of the
// category chosen, read from the records behind them, ticked and cleared into those records'
// bytes, and written back whole; their ticks cleared when the phone goes away.
//
// Item i of the list belongs to feature i of the category shown. A switch whose record failed
// to read, or whose bit lies outside its record, is shown unticked and greyed, and is never
// applied; a record that failed to read is never written back.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TreeNodes.h"
#include "seem/FeatureSwitches.h"
#include "seem/SeemJournal.h"
#include "seem/SeemRecord.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QSignalBlocker>

namespace {

// The category whose switches the list shows; null when there is none.
const SeemCategory* ChosenCategory(const TMainForm& form) {
    if (form.SeemCategoryShown.empty())
        return nullptr;
    return FindSeemCategory(form.SeemCategoryShown.c_str());
}

void ReportUnreadRecords() {
    for (const SEEM_BUFFER& buffer : SeemBuffers) {
        if (buffer.Size < 0)
            WriteLog(clLogRed,
                     Translated(
                         "Log",
                         "Seem %04X, record %04X could not be read: its features cannot be changed "
                         "and it is not written back"),
                     static_cast<unsigned>(buffer.Seem), static_cast<unsigned>(buffer.Record));
    }
}

void ReportFeaturesOutside(const SeemCategory& category) {
    for (const SeemFeature& feature : category.Features) {
        if (FeatureSwitchState(feature) == SwitchState::OutsideRecord)
            WriteLog(clLogRed,
                     Translated(
                         "Log",
                         "Feature \"%s\" lies outside seem %04X, record %04X (byte %d, bit %d): it "
                         "is never applied"),
                     feature.Title, static_cast<unsigned>(feature.Seem),
                     static_cast<unsigned>(feature.Record), feature.Offset, feature.Bit);
    }
}

QString WhyGreyed(SwitchState state) {
    if (state == SwitchState::RecordUnread)
        return QCoreApplication::translate("TMainForm", "Its seem record could not be read.");
    if (state == SwitchState::OutsideRecord)
        return QCoreApplication::translate("TMainForm",
                                           "Its byte or bit lies outside the seem record.");
    return {};
}

// Shows one switch as read: ticked when its bit is set, greyed when it cannot be changed.
void ShowSwitch(QListWidgetItem& item, SwitchState state) {
    const bool usable = SwitchUsable(state);
    Qt::ItemFlags flags = item.flags() | Qt::ItemIsUserCheckable;
    item.setFlags(usable ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
    item.setCheckState(state == SwitchState::On ? Qt::Checked : Qt::Unchecked);
    item.setToolTip(WhyGreyed(state));
}

} // namespace

void TMainForm::ShowSeemCategory(const std::string& category) {
    SeemsRead = false;
    SeemTicksChanged = false;
    SeemCategoryShown = category;
    const SeemCategory* found = FindSeemCategory(category.c_str());
    {
        // Filling the list is no user's tick.
        const QSignalBlocker quiet(clbSeemFeatures);
        clbSeemFeatures->clear();
        if (!found)
            return;
        for (const SeemFeature& feature : found->Features) {
            auto* item = new QListWidgetItem(QString::fromUtf8(feature.Title), clbSeemFeatures);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    aSeemsReadExecute(); // without a phone it does nothing
}

void TMainForm::WipeSeemFeatures() {
    SeemsRead = false;
    SeemTicksChanged = false;
    // Unticking is no user's click: the list's own handlers are not told.
    const QSignalBlocker quiet(clbSeemFeatures);
    for (int i = 0; i < clbSeemFeatures->count(); ++i) {
        QListWidgetItem* item = clbSeemFeatures->item(i);
        if (item->checkState() != Qt::Unchecked)
            item->setCheckState(Qt::Unchecked);
    }
}

void TMainForm::aSeemsReadExecute() {
    if (!PhoneConnected)
        return;
    const SeemCategory* category = ChosenCategory(*this);
    if (!category)
        return;
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Read"));
    // Each record behind the category is read once, however many switches point into it.
    PrepareSeemBuffers(*category);
    for (SEEM_BUFFER& buffer : SeemBuffers)
        buffer.Size = ReadSeemRecord(*Phone, buffer.Seem, buffer.Record, buffer.Data);
    ReportUnreadRecords();
    ReportFeaturesOutside(*category);
    {
        const QSignalBlocker quiet(clbSeemFeatures);
        int i = 0;
        for (const SeemFeature& feature : category->Features) {
            if (QListWidgetItem* item = clbSeemFeatures->item(i++))
                ShowSwitch(*item, FeatureSwitchState(feature));
        }
    }
    const int features = int(category->Features.Count());
    SummariseOutcome(
        FormatText(Translated("Messages", "Read: the %d features of %s read.", nullptr, features),
                   features, category->Name));
    WriteLog(clLogBlack, Translated("Log", "Ready"));
    SeemsRead = true;
    SeemTicksChanged = false;
}

void TMainForm::ApplySeemFeatures() {
    const SeemCategory* category = ChosenCategory(*this);
    if (!category)
        return;
    // Every switch, in order: when two name the same bit, the later one decides.
    int i = 0;
    for (const SeemFeature& feature : category->Features) {
        const QListWidgetItem* item = clbSeemFeatures->item(i++);
        if (!item)
            break;
        ApplyFeatureSwitch(feature, item->checkState() == Qt::Checked);
    }
}

void TMainForm::clbSeemFeaturesClickCheck() {
    ApplySeemFeatures();
    SeemTicksChanged = true;
}

bool TMainForm::SeemTicksMayGo(const std::string& next) {
    if (!SeemTicksChanged || !SeemsRead || !PhoneConnected)
        return true;
    const QString text =
        tr("The ticks of \"%1\" are not written to the phone.\n\nWrite them before "
           "\"%2\" is shown, drop them, or stay?")
            .arg(QString::fromStdString(SeemCategoryShown), QString::fromStdString(next));
    switch (ui.MessageBox(tr("Features"), text, platform::ui::MessageIcon::Question,
                          platform::ui::MessageButtons::WriteDropStay)) {
    case platform::ui::MessageAnswer::Save:
        aSeemsWriteExecute();
        return !SeemTicksChanged;
    case platform::ui::MessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void TMainForm::aSeemsWriteExecute() {
    if (!SeemsRead || !PhoneConnected || !ChosenCategory(*this))
        return;
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Write"));
    ApplySeemFeatures();
    bool written = true; // every record read was written back
    for (const SEEM_BUFFER& buffer : SeemBuffers) {
        if (buffer.Size < 0) {
            WriteLog(
                clLogRed,
                Translated("Log", "Seem %04X, record %04X was not read: it is not written back"),
                static_cast<unsigned>(buffer.Seem), static_cast<unsigned>(buffer.Record));
            continue;
        }
        // The record as the phone has it goes to the seem journal first.
        const SeemJournalWrite write = WriteSeemRecordWithJournal(
            *Phone, SeemJournalFolder(), buffer.Seem, buffer.Record, buffer.Data, buffer.Size,
            [this, &buffer](const std::string& reason) {
                return SeemWriteWithoutCopy(buffer.Seem, buffer.Record, reason);
            });
        if (write.copy.kept)
            WriteLog(clLogBlack, "%s",
                     SeemJournalCopyText(buffer.Seem, buffer.Record, write.copy).c_str());
        if (!write.written)
            written = false;
    }
    if (written) {
        SeemTicksChanged = false;
        SummariseOutcome(FormatText(Translated("Messages", "Write: the features of %s written."),
                                    ChosenCategory(*this)->Name));
    } else {
        SummariseOutcome(
            FormatText(Translated("Messages", "Write: the features of %s were not all written."),
                       ChosenCategory(*this)->Name),
            Verdict::Failed);
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
