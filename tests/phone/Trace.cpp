/*
 * Implements the Trace declared in Trace.h. The constructor installs a log sink and a pause
 * function; both first pull any new journal lines into the events as "call" entries and only then
 * append their own event, so each library call appears before the log line or pause that followed
 * it. SyncJournal rereads the whole journal each time and keeps only the part past journalSeen.
 * The destructor puts back the sink and pause function that were replaced.
 */
#include "Trace.h"

#include <cstdint>
#include <cstdio>
#include <utility>

Trace::Trace(JournalReader reader) : journal(std::move(reader)) {
    // Starting past the journal's current length means calls made before this Trace existed are
    // never recorded.
    if (journal)
        journalSeen = journal().size();
    previousSink = SetLogSink([this](LogColour colour, const char* line) {
        SyncJournal();
        events.push_back(Line(colour, line));
    });
    previousPause = platform::SetPauseFunction([this](unsigned milliseconds) {
        SyncJournal();
        events.push_back(Pause(milliseconds));
        pauses.push_back(milliseconds);
        // The action runs only for a pause whose length equals actionPause. std::exchange empties
        // it before the call, so a pause taken inside the action cannot run it a second time.
        if (action && milliseconds == actionPause)
            std::exchange(action, nullptr)();
    });
}

Trace::~Trace() {
    SetLogSink(std::move(previousSink));
    platform::SetPauseFunction(std::move(previousPause));
}

void Trace::OnPause(unsigned milliseconds, std::function<void()> once) {
    actionPause = milliseconds;
    action = std::move(once);
}

void Trace::Clear() {
    SyncJournal();
    events.clear();
    pauses.clear();
}

std::vector<std::string> Trace::Lines() {
    std::vector<std::string> lines;
    for (const std::string& event : Events())
        if (event.rfind("pause ", 0) != 0 && event.rfind("call ", 0) != 0)
            lines.push_back(event);
    return lines;
}

std::string Trace::Line(LogColour colour, const std::string& text) {
    const char* name = colour == clLogBlack   ? "black"
                       : colour == clLogGreen ? "green"
                       : colour == clLogRed   ? "red"
                                              : "other";
    return std::string(name) + ": " + text;
}

void Trace::SyncJournal() {
    if (!journal)
        return;
    const std::string all = journal();
    // If the journal has become shorter than what was seen, for example after
    // Partial_ClearJournal, start is clamped to its end: nothing is read this time, and
    // journalSeen drops to the new size.
    std::size_t start = journalSeen < all.size() ? journalSeen : all.size();
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        // A last line without "\n" is still recorded whole. start then passes the string's size,
        // which ends the loop.
        if (end == std::string::npos)
            end = all.size();
        events.push_back(Call(all.substr(start, end - start)));
        start = end + 1;
    }
    journalSeen = all.size();
}

std::string Hex32(const void* address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address)));
    return text;
}
