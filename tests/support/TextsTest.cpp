// The program's texts outside the window: looked up in the table built from the Russian
// translation, English as it stands otherwise.

#include "support/Texts.h"

#include "support/TextTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Speaks the language for its life, then English again.
class ScopedTextLanguage {
public:
    explicit ScopedTextLanguage(TextLanguage language) { SetTextLanguage(language); }
    ~ScopedTextLanguage() { SetTextLanguage(TextLanguage::English); }
    ScopedTextLanguage(const ScopedTextLanguage&) = delete;
    ScopedTextLanguage& operator=(const ScopedTextLanguage&) = delete;
};

} // namespace

TEST(Texts, EnglishIsTheTextItself) {
    ASSERT_EQ(CurrentTextLanguage(), TextLanguage::English);
    const char* text = "Ready";
    EXPECT_EQ(Translated("Log", text), text);
    EXPECT_EQ(Translated("Log", nullptr), nullptr);
}

TEST(Texts, RussianFindsEveryTranslationOfTheTable) {
    ASSERT_GT(kRussianTextCount, 0u);
    const ScopedTextLanguage russian(TextLanguage::Russian);
    // The table is sorted by the build script; the lookup's order must be the same for every
    // entry, Cyrillic and punctuation included.
    for (std::size_t i = 0; i < kRussianTextCount; ++i) {
        const TranslatedText& entry = kRussianTexts[i];
        if (!entry.few) {
            EXPECT_STREQ(Translated(entry.context, entry.text), entry.translation)
                << entry.context << ": " << entry.text;
            continue;
        }
        EXPECT_STREQ(Translated(entry.context, entry.text, nullptr, 1), entry.translation);
        EXPECT_STREQ(Translated(entry.context, entry.text, nullptr, 3), entry.few);
        EXPECT_STREQ(Translated(entry.context, entry.text, nullptr, 7), entry.many);
        // A counting text is not taken for a text without a count.
        EXPECT_EQ(Translated(entry.context, entry.text), entry.text);
    }
    EXPECT_STREQ(Translated("Log", "Ready"), "Готово");
}

TEST(Texts, RussianKeepsWhatHasNoTranslation) {
    const ScopedTextLanguage russian(TextLanguage::Russian);
    const char* unknown = "A text no one translated";
    EXPECT_EQ(Translated("Log", unknown), unknown);
    // A context is part of the key: a log line's translation is not found under another one.
    const char* ready = "Ready";
    EXPECT_EQ(Translated("No such context", ready), ready);
    EXPECT_EQ(Translated(nullptr, ready), ready);
}

TEST(Texts, FormatTextWritesTheWholeText) {
    EXPECT_EQ(FormatText("%s: %d of %zu", "Upload", 2, std::size_t{3}), "Upload: 2 of 3");
    EXPECT_EQ(FormatText("%s", ""), "");
    const std::string longName(20000, 'x'); // longer than any fixed buffer would hold
    EXPECT_EQ(FormatText("'%s'.", longName.c_str()), "'" + longName + "'.");
}

// Russian counts take the word's form the number asks for.
TEST(Texts, RussianCountsTakeTheFormTheNumberAsksFor) {
    struct Case {
        long long count;
        int form;
        const char* files;
    };
    const Case cases[] = {
        {0, 2, "0 файлов"},     {1, 0, "1 файл"},        {2, 1, "2 файла"},    {4, 1, "4 файла"},
        {5, 2, "5 файлов"},     {11, 2, "11 файлов"},    {12, 2, "12 файлов"}, {14, 2, "14 файлов"},
        {21, 0, "21 файл"},     {22, 1, "22 файла"},     {25, 2, "25 файлов"}, {101, 0, "101 файл"},
        {111, 2, "111 файлов"}, {1002, 1, "1002 файла"}, {-3, 1, "-3 файла"},
    };
    const ScopedTextLanguage russian(TextLanguage::Russian);
    for (const Case& c : cases) {
        EXPECT_EQ(RussianPluralForm(c.count), c.form) << c.count;
        EXPECT_EQ(FormatText(Translated("Messages", "%lld files", nullptr, c.count), c.count),
                  c.files);
    }
}

TEST(Texts, EnglishCountsAreTheTextItself) {
    const char* text = "%lld files";
    EXPECT_EQ(Translated("Messages", text, nullptr, 1), text);
    EXPECT_EQ(Translated("Messages", text, nullptr, 5), text);
}

// The system's words for an error: strerror's in English, the user's language otherwise, and
// strerror's for an error the program has no words of its own for.
TEST(Texts, SystemErrorsInTheUsersLanguage) {
    EXPECT_EQ(SystemErrorText(ENOENT), std::strerror(ENOENT));
    EXPECT_EQ(SystemErrorText(ENOSPC), std::strerror(ENOSPC));
    const ScopedTextLanguage russian(TextLanguage::Russian);
    EXPECT_EQ(SystemErrorText(ENOENT), "Нет такого файла или каталога");
    EXPECT_EQ(SystemErrorText(ENOSPC), "На устройстве не осталось свободного места");
    EXPECT_EQ(SystemErrorText(EXDEV), std::strerror(EXDEV));
}
