/*
 * Chooses the language of the program's texts: `--lang` is taken out of argv, or the desktop's
 * locale variables are read. Each value is cut down to a known code, "en" or "ru". SpeakLanguage
 * then switches the texts.
 */
#include "program/Language.h"

#include "support/Texts.h"

#include <cstdlib>
#include <cstring>

namespace {

// The exit status returned when `--lang` is given a missing or unknown language.
constexpr int kExitUsage = 2;
constexpr char kOption[] = "--lang";

// "ru_RU.UTF-8", "ru" or "ru_UA" speak Russian; "en_GB" English; "C" and "POSIX" English too.
std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    if (locale.empty())
        return std::nullopt;
    // "C.UTF-8" counts as C, so it is English too.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return std::string("en");
    // The code is everything before the first '_', '.' or '@'. For example, "ru_UA.UTF-8" gives
    // "ru", and "de_DE" gives "de", which is not known, so the answer is nullopt.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (IsKnownLanguage(code))
        return std::string(code);
    return std::nullopt;
}

} // namespace

bool IsKnownLanguage(std::string_view language) {
    return language == "en" || language == "ru";
}

void SpeakLanguage(std::string_view language) {
    SetTextLanguage(language == "ru" ? TextLanguage::Russian : TextLanguage::English);
}

std::string DesktopLanguage() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    // The first non-empty variable of LC_ALL, LC_MESSAGES and LANG is used.
    const std::string_view locale = !variable("LC_ALL").empty()        ? variable("LC_ALL")
                                    : !variable("LC_MESSAGES").empty() ? variable("LC_MESSAGES")
                                                                       : variable("LANG");
    // LANGUAGE is a list in order of preference, read unless the locale was set to C.
    if (locale != "C" && locale != "POSIX") {
        std::string_view list = variable("LANGUAGE");
        // Entries are tried in order, and the first known one wins. For example, "de:ru:en" gives
        // "ru"; an empty entry is passed over.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const std::optional<std::string> language = LanguageOfLocale(list.substr(0, colon)))
                return *language;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return LanguageOfLocale(locale).value_or("en");
}

std::optional<int> TakeLanguageOption(int& argc, char* argv[], std::string& language,
                                      std::FILE* err) {
    // argv is compacted in place: `kept` counts the words that are not the option, and argv[0]
    // always stays.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (std::strcmp(argv[i], kOption) == 0) {
            // A trailing "--lang" gives "", which is refused with the shorter message.
            value = i + 1 < argc ? argv[++i] : "";
        } else if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0 &&
                   argv[i][std::strlen(kOption)] == '=') {
            value = argv[i] + std::strlen(kOption) + 1;
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        if (!IsKnownLanguage(value)) {
            if (*value)
                std::fprintf(err,
                             Translated("CommandLine", "zanfor: --lang takes en or ru, not '%s'\n"),
                             value);
            else
                std::fputs(Translated("CommandLine", "zanfor: --lang takes en or ru\n"), err);
            std::fputs(Translated("CommandLine", "Try 'zanfor --help'.\n"), err);
            return kExitUsage;
        }
        // A repeated option leaves the last value.
        language = value;
    }
    argc = kept;
    argv[argc] = nullptr;
    return std::nullopt;
}
