/*
 * Turns parsed entries into list rows one for one and in order, the entry number becoming decimal
 * text.
 */
#include "pbe/Rows.h"

std::vector<PbeRow> PbeRows(const std::vector<PbeEntry>& entries) {
    std::vector<PbeRow> rows;
    rows.reserve(entries.size());
    for (const PbeEntry& entry : entries)
        rows.push_back({std::to_string(entry.Number), entry.Name, entry.Phone});
    return rows;
}
