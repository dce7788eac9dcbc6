#pragma once
// The program's texts outside Qt's widgets (the log's lines, the command line's messages, the
// problems the phone's operations report) in the user's language. A text is looked up with
// Translated(context, text), which lupdate reads as well (scripts/update-translations.sh), so
// these texts live in translations/zanfor_ru.ts beside the window's; the build turns their
// translations into a table compiled into the program. No Qt: the command line uses it too.
//
// English is the texts themselves. A translation of a printf format keeps the English's
// conversions in their order (the build refuses one that does not), so a translated format
// takes the same arguments; GCC checks the arguments against the English (format_arg).

#include <string>

enum class TextLanguage { English, Russian };

// The language Translated answers in; English until it is set. Set once, at the start.
void SetTextLanguage(TextLanguage language);
[[nodiscard]] TextLanguage CurrentTextLanguage();

// The text in the current language: its translation, or the text itself when English is spoken
// or the text has none.
[[nodiscard]] const char* Translated(const char* context, const char* text)
    __attribute__((format_arg(2)));

// A text that counts something, in the current language: `text` is the English for any count
// but one (the caller gives the English for one itself, "1 file"); Russian takes the form the
// count asks for (1 and 21 файл, 2 to 4 файла, 5 to 20 файлов). lupdate reads the count as it
// reads translate()'s, and the translation has the language's forms.
[[nodiscard]] const char* Translated(const char* context, const char* text, const char* comment,
                                     long long count) __attribute__((format_arg(2)));

// The count's Russian form: 0 for 1, 21, 101; 1 for 2 to 4, 22 to 24; 2 for the others.
[[nodiscard]] int RussianPluralForm(long long count);

// The system's words for an error number (errno) in the current language: strerror's in English.
[[nodiscard]] std::string SystemErrorText(int error);

// A printf format written into a string (the format as it stands: translate it first).
[[nodiscard]] std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
