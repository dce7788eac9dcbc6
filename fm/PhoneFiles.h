#pragma once
// A phone file read whole into memory for one command, as downloads and Run read it: opened
// for reading, read in one wrapper call (which the wrapper cuts into the phone's chunks), closed.

#include <cstdint>
#include <memory>
#include <string>

class CLinkcore;

struct PhoneFileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::int32_t size = 0;
};

enum class PhoneRead {
    Read,       // every byte is in the buffer
    TooLarge,   // 2 GiB or larger: the phone library counts in signed 32 bits; nothing asked
    NoMemory,   // the buffer could not be had; nothing asked
    NotOpened,  // the phone did not open the file; nothing read
    ReadFailed, // a read failed (or was stopped) part way; the buffer is not the file
};

// Reads the phone file of `size` bytes (as the model lists it) into `bytes`.
[[nodiscard]] PhoneRead ReadPhoneFile(CLinkcore& phone, const std::string& path, std::uint32_t size,
                                      PhoneFileBytes& bytes);
