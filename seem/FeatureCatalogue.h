#pragma once
// The seem feature catalogue: named switches, each one bit of one seem record, grouped into
// categories. It is read once, at the main window's first activation, from
// "other_features.csv" in the current directory (the executable's folder).

#include "phone/LinkcoreApi.h"
#include "support/ZK_List3.h"

#include <cstdint>
#include <string>

// One switch: bit Bit of byte Offset of record Record of seem Seem.
struct SeemFeature {
    static constexpr int kTitleSize = 512;
    std::int32_t Seem = 0;
    std::int32_t Record = 0;
    std::int32_t Offset = 0;
    std::int32_t Bit = 0;
    char Title[kTitleSize] = {}; // shown in the check list
};

struct SeemCategory {
    static constexpr int kNameSize = 100;
    char Name[kNameSize] = {}; // as the catalogue writes it, up to 99 characters
    ZK_List3<SeemFeature> Features;
};

// A record read for the switches of the category shown.
struct SEEM_BUFFER {
    static constexpr int kDataSize = linkcore::kSeemBufferSize;
    std::int32_t Seem = 0;
    std::int32_t Record = 0;
    std::int32_t Size = 0; // bytes the last read returned, -1 when it failed
    std::uint8_t Data[kDataSize] = {};
};

// The shared lists, made before the windows and destroyed after them: SeemBuffers first, then
// SeemCategories (and the file manager's Disks); destroyed in the reverse order.
extern ZK_List3<SEEM_BUFFER> SeemBuffers;
extern ZK_List3<SeemCategory> SeemCategories;

inline constexpr char kFeatureCatalogueFile[] = "other_features.csv";

// Reads "other_features.csv" from the current directory into SeemCategories: the first line
// is a header; every further line of at least six ";"-separated fields is one feature
// (category, seem hex, record hex, offset hex, bit decimal, title). A missing or unreadable
// file gives no categories and the reason, in the system's words ("No such file or
// directory"); empty when the file was read.
std::string LoadSeemCategories();

// The first category whose name equals name ignoring letter case (the name taken as the
// catalogue keeps it: cut to 99 characters); null when there is none.
SeemCategory* FindSeemCategory(const char* name);

// The catalogue's number conversions: leading blanks, an optional sign, for hexadecimal an
// optional 0x; conversion stops at the first character that is no digit; no digits give 0;
// values beyond 32 bits give the nearest 32-bit value.
std::int32_t CatalogueHex(const char* text);
std::int32_t CatalogueDecimal(const char* text);
