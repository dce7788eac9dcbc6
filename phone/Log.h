#pragma once
// The message log: every line the program reports goes through WriteLog, in one of three
// colours. The line is formatted into LogBuffer and handed to one installed sink;
// the main window installs the sink that shows it, tests install one that records it.

#include <cstdint>
#include <functional>

struct LogColour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const LogColour&, const LogColour&) = default;
};

// Black: an operation about to run, progress and information.
inline constexpr LogColour clLogBlack{0, 0, 0};
// Green: success.
inline constexpr LogColour clLogGreen{0, 128, 0};
// Red: failure.
inline constexpr LogColour clLogRed{255, 0, 0};

inline constexpr int kLogBufferSize = 10000;

// The buffer each line is formatted into; a line holds up to 9,999 characters and a longer one
// is cut there. Each thread has its own: the phone library may report progress from its own
// thread while the window's thread logs.
extern thread_local char LogBuffer[kLogBufferSize];

using LogSink = std::function<void(LogColour colour, const char* line)>;

// Installs the sink that receives every line, returning the one it replaces. Without a sink
// lines are formatted and dropped.
LogSink SetLogSink(LogSink sink);

// Formats the line with printf rules and hands it to the sink. Only the format is
// interpreted: a "%" inside an argument is printed as it is.
void WriteLog(LogColour colour, const char* format, ...) __attribute__((format(printf, 2, 3)));
