#include "seem/SeemRecord.h"

#include "phone/Linkcore.h"
#include "seem/FeatureCatalogue.h"

std::uint8_t SeemTransferBuffer[kSeemTransferSize];

std::int32_t SeemNumber(const std::string& text) {
    return CatalogueHex(text.c_str());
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
    return phone.SeemWrite(seem, record, 0, size, data) != -1;
}
