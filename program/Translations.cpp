/*
 * Picks the language the windows speak and loads its translations. A command-line choice wins over
 * the state file's setting, which wins over the desktop's. Only "ru" has anything to load: the
 * program's own table from the resources and Qt's table from its installation.
 */
#include "program/Translations.h"

#include "app/Main.h"
#include "program/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

std::string WindowLanguage(const std::string& option) {
    if (IsKnownLanguage(option))
        return option;
    if (const QString path = StateFilePath(); !path.isEmpty()) {
        const QSettings state(path, QSettings::IniFormat);
        const std::string stored = state.value(QStringLiteral("Language")).toString().toStdString();
        if (IsKnownLanguage(stored))
            return stored;
    }
    return DesktopLanguage();
}

bool InstallTranslations(QCoreApplication& application, const std::string& language) {
    SpeakLanguage(language);
    if (language != "ru")
        return true;
    // Owned by the application: they live as long as it does.
    auto* own = new QTranslator(&application);
    auto* qt = new QTranslator(&application);
    // The result reports only the program's own table. Qt's translation is installed when found,
    // but its absence does not make the call return false.
    const bool loaded = own->load(QStringLiteral(":/i18n/zanfor_ru.qm"));
    if (loaded)
        QCoreApplication::installTranslator(own);
    if (qt->load(QStringLiteral("qtbase_ru.qm"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    return loaded;
}
