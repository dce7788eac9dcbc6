#pragma once
// The window's language and its translations: the program's own texts, built into the program
// from translations/zanfor_ru.ts, and Qt's dialogs.

#include <string>

class QCoreApplication;

// The window's language: the one given on the command line, else the state file's setting
// (when it names a known language), else the desktop's.
[[nodiscard]] std::string WindowLanguage(const std::string& option);

// Makes the application speak `language`: the program's own texts and Qt's dialogs. English
// needs nothing. False when a translation could not be loaded (the program then speaks English).
bool InstallTranslations(QCoreApplication& application, const std::string& language);
