#pragma once
// The seem editor's record, without widgets: the transfer buffer through which a record goes
// to and from the phone, the numbers read from the editor's text fields, and the default name
// of a ".seem" file.
//
// A ".seem" file holds the raw bytes of one record, in order, with no header or trailer.

#include "phone/LinkcoreApi.h"

#include <cstdint>
#include <string>

class CLinkcore;

// The record buffer of the phone calls: a record carries no more than this many bytes, the
// most the wrapper lets the phone library write.
inline constexpr std::int32_t kSeemTransferSize = linkcore::kSeemBufferSize;
extern std::uint8_t SeemTransferBuffer[kSeemTransferSize];

// A seem or record number as typed: hexadecimal, with leading blanks, an optional sign and an
// optional 0x accepted; the conversion stops at the first character that is no hexadecimal
// digit; no digits give 0.
[[nodiscard]] std::int32_t SeemNumber(const std::string& text);

// Whether the text is a seem or record number and nothing else: blanks around it, an optional
// 0x, then one to four hexadecimal digits (both numbers are 16 bits). Text that SeemNumber would
// cut short ("zz", "32x",
// "") is no number: the phone is asked for nothing under it.
[[nodiscard]] bool IsSeemNumber(const std::string& text);

// The decimal field's byte: the text converted as a decimal integer (leading blanks and a sign
// accepted, stopping at the first non-digit, no digits giving 0), reduced to its low 8 bits
// (300 gives 44, -1 gives 255).
[[nodiscard]] std::uint8_t SeemDecimalByte(const std::string& text);

// The default file name: the seem text, "_", the record text and ".seem", as typed
// ("0032", "0001" give "0032_0001.seem").
[[nodiscard]] std::string DefaultSeemFileName(const std::string& seem, const std::string& record);

// The bytes that go to the phone for an editor holding `size` bytes: all of them, up to the
// transfer buffer's size.
[[nodiscard]] constexpr std::int32_t SeemPhoneByteCount(std::int64_t size) {
    return size >= kSeemTransferSize ? kSeemTransferSize : std::int32_t(size < 0 ? 0 : size);
}

// The record to and from the phone, as the seem editor, the feature catalogue and the command
// line move it. Reads the whole record into `buffer` (kSeemTransferSize bytes): its length, -1
// when the phone did not give it.
[[nodiscard]] std::int32_t ReadSeemRecord(CLinkcore& phone, std::int32_t seem, std::int32_t record,
                                          std::uint8_t* buffer);

// Sends `size` bytes (0 to kSeemTransferSize) as the whole record; false when the phone did not
// take it.
bool WriteSeemRecord(CLinkcore& phone, std::int32_t seem, std::int32_t record,
                     const std::uint8_t* data, std::int32_t size);
