/*
 * Answers texts in the chosen language from the generated table. Find binary-searches it by
 * context and then text, in strcmp order, which is the order the table is sorted in. The two
 * Translated overloads pick an entry's single or counted forms. The language is one process-wide
 * atomic value. SystemErrorText takes its Russian words from the same table.
 */
#include "support/Texts.h"

#include "support/TextTable.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
// Function-local and atomic: initialized on first use, and readable or settable from any thread
// without a data race.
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
    // lower_bound gives the first entry not ordered before (context, text); that may be a
    // different text, hence the equality check below.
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
    // A counted entry is not used here: the English text comes back instead.
    return found && !found->few ? found->translation : text;
}

// The comment argument plays no part in the lookup.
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
    // The sign is dropped, so -21 takes form 0 just like 21.
    const long long n = count < 0 ? -count : count;
    // 111 ends in 1, but its last two digits are 11, so it falls through to form 2.
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    // The 10-to-19 check keeps 12 to 14 out: 112 gives form 2, while 22 gives form 1.
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20))
        return 1;
    return 2;
}

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    // The first call only measures and consumes the argument list, so the copy feeds the second
    // call. That call writes length characters plus the terminator that std::string keeps. A
    // failing format (negative length) or an empty result gives an empty string.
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

std::string SystemErrorText(int error) {
    // Only the listed numbers are translated; all others, and every number in English, fall
    // through to strerror.
    if (Language() == TextLanguage::Russian) {
        switch (error) {
        case EPERM:
            return Translated("Messages", "Operation not permitted");
        case ENOENT:
            return Translated("Messages", "No such file or directory");
        case EIO:
            return Translated("Messages", "Input/output error");
        case ENOMEM:
            return Translated("Messages", "Cannot allocate memory");
        case EACCES:
            return Translated("Messages", "Permission denied");
        case EBUSY:
            return Translated("Messages", "Device or resource busy");
        case EEXIST:
            return Translated("Messages", "File exists");
        case ENOTDIR:
            return Translated("Messages", "Not a directory");
        case EISDIR:
            return Translated("Messages", "Is a directory");
        case EINVAL:
            return Translated("Messages", "Invalid argument");
        case EFBIG:
            return Translated("Messages", "File too large");
        case ENOSPC:
            return Translated("Messages", "No space left on device");
        case EROFS:
            return Translated("Messages", "Read-only file system");
        case ENAMETOOLONG:
            return Translated("Messages", "File name too long");
        case ENOTEMPTY:
            return Translated("Messages", "Directory not empty");
        case ELOOP:
            return Translated("Messages", "Too many levels of symbolic links");
        case EDQUOT:
            return Translated("Messages", "Disk quota exceeded");
        default:
            break;
        }
    }
    return std::strerror(error);
}
