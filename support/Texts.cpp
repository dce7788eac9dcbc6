#include "support/Texts.h"

#include "support/TextTable.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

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
    const TranslatedText* begin = kRussianTexts;
    const TranslatedText* end = kRussianTexts + kRussianTextCount;
    const TranslatedText* found = std::lower_bound(
        begin, end, text, [context](const TranslatedText& entry, const char* wanted) {
            return Before(entry, context, wanted);
        });
    if (found == end || std::strcmp(found->context, context) != 0 ||
        std::strcmp(found->text, text) != 0)
        return text;
    return found->translation;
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
