/*
 * Formats each line into this thread's LogBuffer and hands it to the installed sink.
 */
#include "phone/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

thread_local char LogBuffer[kLogBufferSize];

namespace {
LogSink& InstalledSink() {
    static LogSink sink;
    return sink;
}
} // namespace

LogSink SetLogSink(LogSink sink) {
    return std::exchange(InstalledSink(), std::move(sink));
}

void WriteLog(LogColour colour, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // A null format or a formatting error still reaches the sink, as an empty line.
    if (!format || std::vsnprintf(LogBuffer, sizeof LogBuffer, format, arguments) < 0)
        LogBuffer[0] = '\0';
    va_end(arguments);
    if (const LogSink& sink = InstalledSink())
        sink(colour, LogBuffer);
}
