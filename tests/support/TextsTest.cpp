// The program's texts outside the window: looked up in the table built from the Russian
// translation, English as it stands otherwise.

#include "support/Texts.h"

#include "support/TextTable.h"

#include <gtest/gtest.h>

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
        EXPECT_STREQ(Translated(entry.context, entry.text), entry.translation)
            << entry.context << ": " << entry.text;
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
