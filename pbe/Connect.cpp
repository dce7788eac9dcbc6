#include "pbe/Connect.h"

#include "app/Main.h"
#include "app/PanelFileDrop.h"

void ConnectPhonebook(TMainForm& form) {
    QObject::connect(form.aOpenPBE, &QAction::triggered, &form,
                     [&form] { form.aOpenPBEExecute(); });
    QObject::connect(form.aSavePBE, &QAction::triggered, &form,
                     [&form] { form.aSavePBEExecute(); });
    // A file dropped on the list opens as "Open..." opens it.
    new PanelFileDrop(form, form.lvPBE,
                      [&form](const QList<QUrl>& urls) { form.DropOnPhonebook(urls); });
}
