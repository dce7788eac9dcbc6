#include "fm/FileDrop.h"

#include "app/Main.h"
#include "app/PanelFileDrop.h"
#include "fm/FileDrag.h"

void WatchFileDrops(TMainForm& form) {
    // Files dragged out of this program are not dropped back on it: they are the phone's own.
    auto accept = [&form](const QMimeData& data) {
        return !IsPhoneFilesData(&data) && form.lvFM->acceptDrops() && PhoneConnected &&
               form.FMDirSelected && !form.FMPath.empty();
    };
    new PanelFileDrop(
        form, form.lvFM, [&form](const QList<QUrl>& urls) { form.UploadDroppedFiles(urls); },
        accept);
}
