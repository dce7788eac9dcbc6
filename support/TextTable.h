#pragma once
// The table of translated texts, generated at build time from translations/zanfor_ru.ts by
// scripts/text-table.py: sorted by context, then text (byte order), for a binary search.

#include <cstddef>

struct TranslatedText {
    const char* context;
    const char* text;
    const char* translation;
    // A text that counts: its forms for 2 to 4 and for 5 to 20 (translation is the one for 1);
    // null for the others.
    const char* few = nullptr;
    const char* many = nullptr;
};

extern const TranslatedText kRussianTexts[];
extern const std::size_t kRussianTextCount;
