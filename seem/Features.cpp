// The feature catalogue's switches in the check list clbSeemFeatures: the features of the
// category chosen, and their ticks cleared when the phone goes away.

#include "app/Main.h"
#include "seem/FeatureCatalogue.h"

#include <QListWidgetItem>
#include <QSignalBlocker>

void TMainForm::ShowSeemCategory(const std::string& category) {
    SeemsRead = false;
    clbSeemFeatures->clear();
    // The switches are listed here; reading them from the phone belongs to the feature
    // catalogue's read command.
    const SeemCategory* found = FindSeemCategory(category.c_str());
    if (!found)
        return;
    for (const SeemFeature& feature : found->Features) {
        auto* item = new QListWidgetItem(QString::fromUtf8(feature.Title), clbSeemFeatures);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TMainForm::WipeSeemFeatures() {
    SeemsRead = false;
    // Unticking is no user's click: the list's own handlers are not told.
    const QSignalBlocker quiet(clbSeemFeatures);
    for (int i = 0; i < clbSeemFeatures->count(); ++i) {
        QListWidgetItem* item = clbSeemFeatures->item(i);
        if (item->checkState() != Qt::Unchecked)
            item->setCheckState(Qt::Unchecked);
    }
}
