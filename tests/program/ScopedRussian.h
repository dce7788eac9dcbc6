#pragma once
// The program in Russian for a test's life: the window's translations installed and the texts
// outside the window in Russian, then English again, so that the tests after it in the same
// process see the English texts.

#include "program/Language.h"
#include "program/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

class ScopedRussian {
public:
    ScopedRussian() { loaded = InstallTranslations(*QCoreApplication::instance(), "ru"); }
    ~ScopedRussian() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        SpeakLanguage("en");
    }
    ScopedRussian(const ScopedRussian&) = delete;
    ScopedRussian& operator=(const ScopedRussian&) = delete;
    bool loaded = false;
};
