/*
 * Builds vCard text from phonebook rows. VCardOf decodes the row's code page 1251 name to UTF-8
 * and escapes name and number with VCardEscape. It passes each content line through VCardFold,
 * which adds the CR LF.
 */
#include "pbe/VCard.h"

#include "pbe/NameTable.h"
#include "pbe/Rows.h"

namespace {

constexpr std::size_t kLineOctets = 75;
constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string VCardEscape(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case ',':
            text += "\\,";
            break;
        case ';':
            text += "\\;";
            break;
        case '\r':
            // CR LF is one line break.
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            text += "\\n";
            break;
        case '\n':
            text += "\\n";
            break;
        default:
            // Tab is kept as it is. Every other byte below 0x20, and 0x7F, becomes U+FFFD; bytes
            // of 0x80 and above are copied, so multi-byte characters pass whole.
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                text += kReplacement;
            else
                text.push_back(c);
        }
    }
    return text;
}

std::string VCardFold(std::string_view line) {
    std::string folded;
    std::size_t room = kLineOctets; // the first line; a continuation's space takes one octet
    while (line.size() > room) {
        std::size_t cut = room;
        // Walks back from the first byte of the next piece while it is a continuation byte.
        // Example: a two-byte character at octets 74 and 75 gives cut 74, so the first line holds
        // 74 octets.
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(line[cut])))
            --cut;
        folded.append(line.substr(0, cut));
        folded += "\r\n ";
        line.remove_prefix(cut);
        room = kLineOctets - 1;
    }
    folded.append(line);
    folded += "\r\n";
    return folded;
}

std::string VCardOf(const PbeRow& row, Cp1251Decoder& decoder) {
    const std::string name = VCardEscape(decoder.ToUtf8(row.Name));
    const std::string phone = VCardEscape(row.Phone);
    std::string card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    // FN falls back to the number when the name is empty. N puts the whole name in the family-name
    // slot, followed by four empty components.
    card += VCardFold("FN:" + (name.empty() ? phone : name));
    if (!name.empty())
        card += VCardFold("N:" + name + ";;;;");
    if (!phone.empty())
        card += VCardFold("TEL:" + phone);
    card += "END:VCARD\r\n";
    return card;
}
