#pragma once
// The phonebook's entries as the list shows them and every export writes them.

#include "pbe/Parser.h"

#include <string>
#include <vector>

// One entry's row: the list's "#", "Name" (code page 1251) and "Phone".
struct PbeRow {
    std::string Number;
    std::string Name;
    std::string Phone;
};

// The rows of parsed entries, in file order.
[[nodiscard]] std::vector<PbeRow> PbeRows(const std::vector<PbeEntry>& entries);
