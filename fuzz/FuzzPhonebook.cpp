// The phonebook parser over untrusted bytes, twice per input: the bytes as a whole file (short
// files, probes past the end), and the bytes placed at offset 5999 of a file, so that the first
// of them is the layout byte and the rest starts at the first marker's place. Every name is
// converted for the screen and every entry exported to memory, as CSV and as vCard (read back).

#include "fuzz/Check.h"
#include "pbe/Exporter.h"
#include "pbe/NameTable.h"
#include "pbe/Numbers.h"
#include "pbe/Parser.h"
#include "support/VFile.h"
#include "tests/pbe/VCardReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using fuzz::Check;

namespace {

void ParseAndExport(const std::uint8_t* data, std::size_t size) {
    // A heap block of exactly the input's size: a read past it is a finding.
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
    if (size)
        std::memcpy(copy.get(), data, size);
    const PbeParse parse = ParsePhonebook(copy.get(), size);
    if (!parse.FirstEntryFound) {
        Check(parse.Entries.empty() && !parse.Cut);
        return;
    }
    Cp1251Decoder decoder;
    for (std::size_t i = 0; i < parse.Entries.size(); ++i) {
        const PbeEntry& entry = parse.Entries[i];
        Check(entry.Number == static_cast<std::int32_t>(i + 1));
        Check(entry.Name.size() <= 255 && entry.Name.find('\0') == std::string::npos);
        Check(entry.Phone.size() <= kPbeDecimalNumberMax);
        Check(decoder.ToUtf8(entry.Name).size() <= entry.Name.size() * 3);
    }
    if (parse.Cut)
        Check(parse.Cut->Marker < size && !PbeCutText(*parse.Cut).empty());
    VF_MEMORY file;
    Check(WritePbeExport(file, PbeRows(parse.Entries)));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = file.Text().find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    Check(lines >= 4 + parse.Entries.size());
    // The vCard export read back: lines of at most 75 octets, each one UTF-8, a card per
    // entry with its one name and its number.
    std::string problem;
    const std::vector<vcard_test::Card> cards = vcard_test::ReadCards(
        PbeExportText(PbeRows(parse.Entries), PbeExportFormat::VCard), problem);
    Check(problem.empty() && cards.size() == parse.Entries.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Check(cards[i].Count("FN") == 1);
        Check(parse.Entries[i].Phone.empty() ? cards[i].Count("TEL") == 0
                                             : cards[i].One("TEL") == parse.Entries[i].Phone);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseAndExport(data, size);
    std::vector<std::uint8_t> placed(5999, 0x00);
    placed.insert(placed.end(), data, data + size);
    ParseAndExport(placed.data(), placed.size());
    return 0;
}
