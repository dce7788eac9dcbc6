#pragma once
// The language the program speaks: English, or Russian where the user asks for it. English is
// the program's own. The choice: `--lang en|ru`, else (for the window) the "Language" of the
// window's state file, else the desktop's (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as
// gettext reads them). No Qt: the command line reads it before any application object exists.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The languages there are: "en" and "ru".
[[nodiscard]] bool IsKnownLanguage(std::string_view language);

// The desktop's language among the known ones; "en" when it names none of them.
[[nodiscard]] std::string DesktopLanguage();

// Makes the program's texts outside the window's widgets (the log's lines, the command line's
// messages) speak `language`; English for any language not known.
void SpeakLanguage(std::string_view language);

// Takes `--lang LANGUAGE` or `--lang=LANGUAGE` out of the command line, wherever it stands, and
// sets `language`. A missing or unknown language is a wrong command line: the message goes to
// `err` and the exit status is returned.
[[nodiscard]] std::optional<int> TakeLanguageOption(int& argc, char* argv[], std::string& language,
                                                    std::FILE* err = stderr);
