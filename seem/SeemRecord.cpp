/*
 * Helpers between the seem editor's text fields and the phone: numbers parsed from text, the
 * default file name, and record reads and writes passed to the phone link.
 */
#include "seem/SeemRecord.h"

#include "phone/Linkcore.h"
#include "seem/FeatureCatalogue.h"

#include <algorithm>
#include <cctype>
#include <string_view>

std::uint8_t SeemTransferBuffer[kSeemTransferSize];

std::int32_t SeemNumber(const std::string& text) {
    return CatalogueHex(text.c_str());
}

bool IsSeemNumber(const std::string& text) {
    // Only spaces and tabs are trimmed; text made only of blanks is no number.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    std::string_view digits(text.data() + first, last - first + 1);
    // The 0x prefix is dropped only when something follows it, so "0x" alone stays two characters
    // and fails on the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    return !digits.empty() && digits.size() <= 4 &&
           std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::uint8_t SeemDecimalByte(const std::string& text) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(CatalogueDecimal(text.c_str())) &
                                     0xFFu);
}

std::string DefaultSeemFileName(const std::string& seem, const std::string& record) {
    return seem + "_" + record + ".seem";
}

std::int32_t ReadSeemRecord(CLinkcore& phone, std::int32_t seem, std::int32_t record,
                            std::uint8_t* buffer) {
    return phone.SeemRead(seem, record, 0, 0, buffer);
}

bool WriteSeemRecord(CLinkcore& phone, std::int32_t seem, std::int32_t record,
                     const std::uint8_t* data, std::int32_t size) {
    // Any result other than -1 counts as taken.
    return phone.SeemWrite(seem, record, 0, size, data) != -1;
}
