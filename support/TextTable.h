#pragma once
// The table of translated texts, generated at build time from translations/zanfor_ru.ts by
// scripts/text-table.py: sorted by context, then text (byte order), for a binary search.

#include <cstddef>

struct TranslatedText {
    const char* context;
    const char* text;
    const char* translation;
};

extern const TranslatedText kRussianTexts[];
extern const std::size_t kRussianTextCount;
