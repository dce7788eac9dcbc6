#include "support/Texts.h"

#include "support/TextTable.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
std::atomic<TextLanguage>& Language() {
    static std::atomic<TextLanguage> language{TextLanguage::English};
    return language;
}

bool Before(const TranslatedText& entry, const char* context, const char* text) {
    if (const int order = std::strcmp(entry.context, context); order != 0)
        return order < 0;
    return std::strcmp(entry.text, text) < 0;
}

// The table's entry for the text; null when it has none.
const TranslatedText* Find(const char* context, const char* text) {
    const TranslatedText* begin = kRussianTexts;
    const TranslatedText* end = kRussianTexts + kRussianTextCount;
    const TranslatedText* found = std::lower_bound(
        begin, end, text, [context](const TranslatedText& entry, const char* wanted) {
            return Before(entry, context, wanted);
        });
    if (found == end || std::strcmp(found->context, context) != 0 ||
        std::strcmp(found->text, text) != 0)
        return nullptr;
    return found;
}

} // namespace

void SetTextLanguage(TextLanguage language) {
    Language() = language;
}

TextLanguage CurrentTextLanguage() {
    return Language();
}

const char* Translated(const char* context, const char* text) {
    if (Language() != TextLanguage::Russian || !context || !text)
        return text;
    const TranslatedText* found = Find(context, text);
    return found && !found->few ? found->translation : text;
}

const char* Translated(const char* context, const char* text, const char*, long long count) {
    if (Language() != TextLanguage::Russian || !context || !text)
        return text;
    const TranslatedText* found = Find(context, text);
    if (!found || !found->few)
        return text;
    const char* const forms[] = {found->translation, found->few, found->many};
    return forms[RussianPluralForm(count)];
}

int RussianPluralForm(long long count) {
    const long long n = count < 0 ? -count : count;
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20))
        return 1;
    return 2;
}

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
