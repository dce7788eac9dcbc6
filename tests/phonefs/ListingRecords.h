#pragma once
// Builds file-list records the way the phone lays them out, and records the log.

#include "phone/Log.h"
#include "phonefs/Listing.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using ListRecord = std::array<unsigned char, kListRecordSize>;

inline ListRecord MakeRecord(std::string_view path, std::uint32_t size = 0, std::uint16_t aux = 0,
                             std::uint16_t attributes = 0) {
    ListRecord record{};
    for (int i = 0; i < 4; ++i)
        record[kListRecordSizeOffset + i] = static_cast<unsigned char>(size >> (8 * i));
    record[kListRecordAuxOffset] = static_cast<unsigned char>(aux);
    record[kListRecordAuxOffset + 1] = static_cast<unsigned char>(aux >> 8);
    record[kListRecordAttributesOffset] = static_cast<unsigned char>(attributes);
    record[kListRecordAttributesOffset + 1] = static_cast<unsigned char>(attributes >> 8);
    std::memcpy(record.data() + kListRecordPathOffset, path.data(),
                std::min(path.size(), kListRecordPathSize));
    return record;
}

struct LogLine {
    LogColour colour;
    std::string text;
};

// Records every log line while it lives; restores the previous sink after.
class LogRecorder {
public:
    LogRecorder() {
        previous = SetLogSink([this](LogColour colour, const char* line) {
            lines.push_back({colour, line});
        });
    }
    ~LogRecorder() { SetLogSink(std::move(previous)); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Lines whose text starts with the prefix, in order.
    std::vector<LogLine> Starting(std::string_view prefix) const {
        std::vector<LogLine> found;
        for (const LogLine& line : lines) {
            if (line.text.starts_with(prefix))
                found.push_back(line);
        }
        return found;
    }

    std::vector<LogLine> lines;

private:
    LogSink previous;
};
