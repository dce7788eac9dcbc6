#pragma once
// Records what the wrapper does, in order, as text: every log line with its colour, every pause
// and, when a journal reader is given, every library call the phone received since the last
// event. Installing a Trace replaces the log sink and the pause; destroying it restores them.

#include "phone/Log.h"
#include "platform/Pause.h"

#include <functional>
#include <string>
#include <vector>

class Trace {
public:
    // Returns the phone's whole journal, one "\n"-ended line per call.
    using JournalReader = std::function<std::string()>;

    explicit Trace(JournalReader journal = {});
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Runs `action` inside the next pause of `milliseconds` (after it is recorded), once.
    void OnPause(unsigned milliseconds, std::function<void()> action);
    // Forgets the events and the journal read so far.
    void Clear();

    const std::vector<std::string>& Events() {
        SyncJournal();
        return events;
    }
    // Only the log lines ("black: ...", "green: ...", "red: ...").
    std::vector<std::string> Lines();
    // Only the pauses, in milliseconds.
    std::vector<unsigned> Pauses() const { return pauses; }

    static std::string Line(LogColour colour, const std::string& text);
    static std::string Pause(unsigned milliseconds) {
        return "pause " + std::to_string(milliseconds);
    }
    static std::string Call(const std::string& journalLine) { return "call " + journalLine; }

private:
    void SyncJournal();

    JournalReader journal;
    std::size_t journalSeen = 0;
    std::vector<std::string> events;
    std::vector<unsigned> pauses;
    unsigned actionPause = 0;
    std::function<void()> action;
    LogSink previousSink;
    platform::PauseFunction previousPause;
};

// The event of a log line of each colour, as Events and Lines record it.
inline std::string Black(const std::string& text) {
    return Trace::Line(clLogBlack, text);
}
inline std::string Green(const std::string& text) {
    return Trace::Line(clLogGreen, text);
}
inline std::string Red(const std::string& text) {
    return Trace::Line(clLogRed, text);
}

// "0x%08X" of an address, as the wrapper prints it.
std::string Hex32(const void* address);
