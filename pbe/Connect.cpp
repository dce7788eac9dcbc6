/*
 * Wires the phonebook reader into the main window: the Open and Export actions and the search
 * field's edits call the form's handlers, and a drop on the list opens the dropped file.
 */
#include "pbe/Connect.h"

#include "app/Main.h"
#include "app/PanelFileDrop.h"

#include <QLineEdit>

void ConnectPhonebook(TMainForm& form) {
    QObject::connect(form.aOpenPBE, &QAction::triggered, &form,
                     [&form] { form.aOpenPBEExecute(); });
    QObject::connect(form.aSavePBE, &QAction::triggered, &form,
                     [&form] { form.aSavePBEExecute(); });
    QObject::connect(form.ePBEFind, &QLineEdit::textChanged, &form,
                     [&form] { form.ePBEFindChange(); });
    // A file dropped on the list opens as "Open..." opens it.
    new PanelFileDrop(form, form.lvPBE,
                      [&form](const QList<QUrl>& urls) { form.DropOnPhonebook(urls); });
}
