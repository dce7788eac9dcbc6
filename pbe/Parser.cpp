/*
 * Scans a phonebook image for entries: Run finds the first 0x81 marker at one of three fixed
 * offsets and picks the layout from the byte before it. It then alternates ReadBlock and
 * NextMarker. ReadBlock reads one block and returns where the scan resumes, and NextMarker finds
 * the next 0x81 from there. ReadBlock lists each entry through Add, which numbers entries in file
 * order. Through Cut it records where the image ended inside a block, which ends the scan with the
 * entries read so far kept. Each read offset is checked against size first.
 */
#include "pbe/Parser.h"

#include "pbe/NameTable.h"
#include "pbe/Numbers.h"
#include "support/Texts.h"

#include <cstring>

namespace {

constexpr std::uint8_t kMarker = 0x81;
constexpr std::uint8_t kEntryKind = 0x08;
// Tried in this order and the first one holding the marker wins, so 6001 is used only when byte
// 6000 is not 0x81.
constexpr std::size_t kFirstMarkers[] = {6000, 6001, 8250};

constexpr bool IsPlainLayoutByte(std::uint8_t byte) {
    return byte == 0x00 || byte == 0xEF || byte == 0xFF || byte == 0xFE;
}

class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    PbeParse Run() {
        for (const std::size_t offset : kFirstMarkers) {
            if (offset < size && data[offset] == kMarker) {
                result.FirstEntryFound = true;
                result.FirstMarker = offset;
                break;
            }
        }
        if (!result.FirstEntryFound)
            return std::move(result);
        // FirstMarker is at least 6000 here, so FirstMarker - 1 is inside the buffer.
        result.Layout = IsPlainLayoutByte(data[result.FirstMarker - 1]) ? PbeLayout::Plain
                                                                        : PbeLayout::Prefixed;
        std::size_t marker = result.FirstMarker;
        // The loop ends because ReadBlock returns an offset past its marker and NextMarker returns
        // one at or after that, so each marker is greater than the one before.
        while (true) {
            const std::optional<std::size_t> next = ReadBlock(marker);
            if (!next)
                break;
            const std::optional<std::size_t> found = NextMarker(*next);
            if (!found)
                break;
            marker = *found;
        }
        return std::move(result);
    }

private:
    [[nodiscard]] bool Has(std::size_t offset) const { return offset < size; }

    // Records where the file ended and hands back nullopt, so a caller stops the scan with a
    // single return of this call.
    std::nullopt_t Cut(PbeField field, std::size_t marker, std::int32_t entry) {
        result.Cut = PbeCut{field, marker, entry};
        return std::nullopt;
    }

    // The first marker from `from` on, not counting the very last byte.
    [[nodiscard]] std::optional<std::size_t> NextMarker(std::size_t from) const {
        // The size < 1 test keeps size - 1 from wrapping. A marker in the very last byte is not
        // found, so such a byte ends the scan quietly instead of being reported as a Header cut.
        if (size < 1 || from >= size - 1)
            return std::nullopt;
        const void* found = std::memchr(data + from, kMarker, size - 1 - from);
        if (!found)
            return std::nullopt;
        return static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
    }

    // Reads the block at the marker p: an entry is listed, another block is stepped over. The
    // offset from which the scan for the next marker starts; none where the file ended inside.
    std::optional<std::size_t> ReadBlock(std::size_t p) {
        if (!Has(p + 2))
            return Cut(PbeField::Header, p, 0);
        const std::size_t nameLength = data[p + 1];
        // A block that is no entry resumes the scan right after its kind byte; its length byte is
        // not used to skip it.
        if (data[p + 2] != kEntryKind)
            return p + 2;
        // The number the entry would get; a cut reports it too, although a cut entry is never
        // added.
        const std::int32_t number = entries + 1;
        const std::size_t k = p + 3 + nameLength; // the number field's length byte
        // k equal to size still means the whole name is inside, and the next check then reports
        // the number as cut.
        if (k > size)
            return Cut(PbeField::Name, p, number);
        if (!Has(k + 1))
            return Cut(PbeField::Number, p, number);
        const std::size_t fieldLength = data[k];
        const std::size_t q = k + 1; // the type byte
        const std::uint8_t type = data[q];

        PbeEntry entry;
        entry.Number = number;
        entry.Name = PbeName(data + p + 3, nameLength);
        std::size_t tail; // E: the tail's start
        if (PbeIsSemiOctetType(type)) {
            // Example: K = 7 gives 6 digit bytes at q+1 to q+6, and the check needs q+6 < size; K
            // = 0 or 1 reads no digits.
            const std::size_t digits = fieldLength > 0 ? fieldLength - 1 : 0;
            if (q + digits >= size)
                return Cut(PbeField::Number, p, number);
            entry.Phone = PbeSemiOctetNumber(type, data + q + 1, digits);
            Add(std::move(entry));
            // Example with p = 6000 and L = 5: k = 6008 and q = 6009. With K = 7 the prefixed tail
            // starts at 6017. The plain one starts at 6020 when byte 6018 is 0xFF, else at 6019.
            if (result.Layout == PbeLayout::Prefixed) {
                tail = q + fieldLength + 1;
            } else {
                const std::size_t at = q + fieldLength + 2;
                if (!Has(at))
                    return Cut(PbeField::Tail, p, number);
                tail = (data[at] == 0xFF ? at + 1 : at) + 1;
            }
        } else {
            // The decimal texts of the length byte and of every byte after it up to a zero.
            AppendPbeDecimal(entry.Phone, data[k]);
            // The scan stops on the first zero byte, and that zero becomes the tail's start;
            // reaching the end without one is a Number cut.
            std::size_t i = q;
            while (Has(i) && data[i] != 0)
                AppendPbeDecimal(entry.Phone, data[i++]);
            if (!Has(i))
                return Cut(PbeField::Number, p, number);
            // The entry is added before the tail is checked, so a Tail cut still lists it.
            Add(std::move(entry));
            tail = i;
        }
        // The byte at tail + 10 decides the skip, and 0xFF adds one more; the scan then resumes
        // two bytes on. Example: tail 6017 with byte 6027 not 0xFF gives r = 6027 and a resume at
        // 6029.
        if (!Has(tail + 10))
            return Cut(PbeField::Tail, p, number);
        const std::size_t r = data[tail + 10] == 0xFF ? tail + 11 : tail + 10;
        return r + 2;
    }

    // entries counts only added entries, so blocks that are no entry leave no gap in the numbers.
    void Add(PbeEntry entry) {
        ++entries;
        result.Entries.push_back(std::move(entry));
    }

    const std::uint8_t* data;
    std::size_t size;
    std::int32_t entries = 0;
    PbeParse result;
};

} // namespace

PbeParse ParsePhonebook(const std::uint8_t* data, std::size_t size) {
    // Null data gives an empty result with FirstEntryFound false; a buffer too short for offset
    // 6000 gives the same through Run.
    if (!data)
        return {};
    return Parser(data, size).Run();
}

std::string PbeCutText(const PbeCut& cut) {
    switch (cut.Field) {
    case PbeField::Header:
        return FormatText(Translated("Messages",
                                     "The phonebook file ends inside the block at offset %zu; the "
                                     "entries before it are listed."),
                          cut.Marker);
    case PbeField::Name:
        return FormatText(
            Translated("Messages", "The phonebook file ends inside entry %d at offset %zu, in its "
                                   "name; the entries before it are listed."),
            cut.Entry, cut.Marker);
    case PbeField::Number:
        return FormatText(
            Translated("Messages", "The phonebook file ends inside entry %d at offset %zu, in its "
                                   "number; the entries before it are listed."),
            cut.Entry, cut.Marker);
    case PbeField::Tail:
        return FormatText(Translated("Messages",
                                     "The phonebook file ends inside entry %d at offset %zu, after "
                                     "its number; the entries up to it are listed."),
                          cut.Entry, cut.Marker);
    }
    // Reached only for a Field outside the four named values, which gives an empty text.
    return {};
}
