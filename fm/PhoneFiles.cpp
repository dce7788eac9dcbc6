/*
 * Reads a phone file whole into a new zeroed buffer. Size and memory are checked before the phone
 * is asked, and the file is closed after the read, whether it failed or not.
 */
#include "fm/PhoneFiles.h"

#include "phone/Linkcore.h"

#include <cstdint>
#include <limits>
#include <new>

PhoneRead ReadPhoneFile(CLinkcore& phone, const std::string& path, std::uint32_t size,
                        PhoneFileBytes& bytes) {
    bytes = {};
    if (size > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return PhoneRead::TooLarge;
    // A size of 0 still gets one byte, so a successful read always leaves data set.
    bytes.data.reset(new (std::nothrow) std::uint8_t[size > 0 ? size : 1]());
    if (!bytes.data)
        return PhoneRead::NoMemory;
    bytes.size = std::int32_t(size);
    if (phone.FileCreate(path.c_str(), -1) == -1)
        return PhoneRead::NotOpened;
    const bool read = phone.FileRead(bytes.data.get(), bytes.size) != -1;
    phone.FileClose();
    return read ? PhoneRead::Read : PhoneRead::ReadFailed;
}
