#include "pbe/Connect.h"

#include "app/Main.h"

void ConnectPhonebook(TMainForm& form) {
    QObject::connect(form.aOpenPBE, &QAction::triggered, &form,
                     [&form] { form.aOpenPBEExecute(); });
    QObject::connect(form.aSavePBE, &QAction::triggered, &form,
                     [&form] { form.aSavePBEExecute(); });
}
