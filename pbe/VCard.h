#pragma once
// The phonebook as vCard 4.0 (RFC 6350): one card per entry, in the file's order, UTF-8 with CR
// LF line ends. A card holds VERSION, FN (the name as the list shows it, or the number when the
// name is empty), N (the whole name as the family name, when there is one) and TEL (the number
// as text, with its "+" when it is international, when there is one). Text is escaped ("\\",
// "\,", "\;", "\n" for a line break; other control characters become U+FFFD, which a card cannot
// hold otherwise), and a line longer than 75 octets is folded, never inside a character.

#include <string>
#include <string_view>

struct PbeRow;
class Cp1251Decoder;

// The value escaped as vCard text.
[[nodiscard]] std::string VCardEscape(std::string_view utf8);

// The content line with its CR LF, folded into lines of at most 75 octets (a continuation line
// begins with a space).
[[nodiscard]] std::string VCardFold(std::string_view line);

// One entry's card; the row's name is code page 1251.
[[nodiscard]] std::string VCardOf(const PbeRow& row, Cp1251Decoder& decoder);
