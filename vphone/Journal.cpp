/*
 * Records what the virtual phone is asked and which calls are planned to fail. Journal keeps the
 * most recent call lines in a bounded deque. JournalText makes a caller's text argument fit on one
 * line. FaultPlan holds a remaining-failure count for each known entry name; Set plans failures
 * and Consume uses them up.
 */
#include "vphone/Journal.h"

#include <array>
#include <cstring>

namespace vphone {

namespace {

// The 25 names that FaultPlan::Set accepts; the lookup scans them in order.
constexpr std::array<std::string_view, 25> kEntryNames = {
    "Mode_SwitchToP2K", "Mode_SwitchToAT", "Mode_SwitchToTF",   "SetCOMPort",     "P2K_Init",
    "P2K_GetStatus",    "File_VolInfo",    "File_GetFreeSpace", "File_Count",     "File_CountEx",
    "File_List",        "File_ListEx",     "File_Create",       "File_CreateDir", "File_Close",
    "File_Read",        "File_Write",      "File_SetPointer",   "File_Delete",    "File_DeleteDir",
    "P2K_Restart",      "P2K_Suspend",     "Seem_Read",         "Seem_Write",     "P2K_SendCMD",
};

constexpr size_t kMaxJournalText = 1000;

} // namespace

bool IsEntryName(std::string_view name) {
    for (std::string_view entry : kEntryNames) {
        if (entry == name)
            return true;
    }
    return false;
}

void Journal::Add(std::string line) {
    // At 100000 lines each Add drops the oldest line first, so the size never passes kMaxLines.
    if (lines_.size() >= kMaxLines)
        lines_.pop_front();
    lines_.push_back(std::move(line));
}

std::string Journal::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string JournalText(const char* text) {
    if (!text)
        return "(null)";
    // Reads at most 1000 bytes of an unterminated or longer argument. Escaping happens after the
    // cut, so the result can reach 2000 bytes; "a\r\nb" becomes a, backslash-r, backslash-n, b.
    const size_t length = strnlen(text, kMaxJournalText);
    std::string shown;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n')
            shown += "\\n";
        else if (text[i] == '\r')
            shown += "\\r";
        else
            shown += text[i];
    }
    return shown;
}

bool FaultPlan::Set(std::string_view entry, int32_t count) {
    if (!IsEntryName(entry) || count < 0)
        return false;
    if (count == 0) {
        const auto found = pending_.find(entry);
        if (found != pending_.end())
            pending_.erase(found);
    } else {
        // Replaces any earlier count rather than adding to it: Set 2 and then Set 3 leaves 3.
        pending_[std::string(entry)] = count;
    }
    return true;
}

bool FaultPlan::Consume(std::string_view entry) {
    const auto found = pending_.find(entry);
    if (found == pending_.end())
        return false;
    // With a count of 2, the first call returns true and leaves 1; the second returns true and
    // erases the entry; the third returns false.
    if (--found->second == 0)
        pending_.erase(found);
    return true;
}

} // namespace vphone
