#pragma once
// What the virtual phone was asked: the journal of calls received, and the failures planned
// for the next calls of an entry point.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace vphone {

// True for the names of the 25 entry points of the phone library.
bool IsEntryName(std::string_view name);

// One line per call, oldest first; beyond the limit the oldest lines are dropped.
class Journal {
public:
    static constexpr size_t kMaxLines = 100000;

    void Add(std::string line);
    void Clear() { lines_.clear(); }
    // Every line, each ended by "\n".
    std::string Text() const;

private:
    std::deque<std::string> lines_;
};

// A text argument as the journal shows it: "(null)" for none, cut at 1000 bytes, line breaks
// shown as "\n" and "\r" so that one call stays one line.
std::string JournalText(const char* text);

// Planned failures: the next count calls of an entry point fail.
class FaultPlan {
public:
    // False for an unknown entry name or a negative count; count 0 cancels.
    bool Set(std::string_view entry, int32_t count);
    // True (and one failure fewer) when the next call of entry is to fail.
    bool Consume(std::string_view entry);
    void Clear() { pending_.clear(); }

private:
    std::map<std::string, int32_t, std::less<>> pending_;
};

} // namespace vphone
