/*
 * Before a write, keeps the phone's current bytes of a record as timestamped files in a journal
 * folder, and lists them back. WriteSeemRecordWithJournal reads the record and passes it to
 * KeepInSeemJournal before it sends the new bytes. KeepInSeemJournal skips bytes identical to the
 * newest copy; otherwise it writes a temporary file and hard-links it under the first free copy
 * name. Copies are recognised by file name alone, and ParseCopyName accepts a name only if
 * CopyName produces exactly that name.
 */
#include "seem/SeemJournal.h"

#include "seem/SeemFile.h"
#include "seem/SeemRecord.h"
#include "support/Paths.h"
#include "support/Texts.h"
#include "support/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The copy's file name: "0032_0001_20261213-031844-123.seem", "..._1.seem" for the second copy
// of one millisecond.
std::string CopyName(std::int32_t seem, std::int32_t record, std::int64_t timeMs, int sequence) {
    // The time splits into whole seconds, formatted in UTC, and a remainder of three millisecond
    // digits: for example, timeMs 5123 gives second 5 and the millisecond field 123.
    const std::time_t seconds = std::time_t(timeMs / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char name[96];
    int length =
        std::snprintf(name, sizeof name, "%04X_%04X_%04d%02d%02d-%02d%02d%02d-%03d", unsigned(seem),
                      unsigned(record), utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour, utc.tm_min, utc.tm_sec, int(timeMs % 1000));
    // Sequence 0 adds no suffix, so the first copy of a millisecond has the plain name and later
    // ones get "_1", "_2" and so on.
    if (sequence > 0)
        length += std::snprintf(name + length, sizeof name - size_t(length), "_%d", sequence);
    std::snprintf(name + length, sizeof name - size_t(length), ".seem");
    return name;
}

// The copy a file name stands for; nothing when it is not the journal's.
std::optional<SeemJournalCopy> ParseCopyName(const std::string& name) {
    unsigned seem = 0;
    unsigned record = 0;
    std::tm utc{};
    int ms = 0;
    int sequence = 0;
    // All nine fields must convert, or the name is not a copy.
    if (std::sscanf(name.c_str(), "%8X_%8X_%4d%2d%2d-%2d%2d%2d-%3d", &seem, &record, &utc.tm_year,
                    &utc.tm_mon, &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms) != 9)
        return std::nullopt;
    // Index four past the last '-' is the character after the three millisecond digits: '_' there
    // starts a sequence number, as in "-123_1.seem", while '.' leaves sequence 0.
    const size_t tail = name.rfind('-') + 4;
    if (tail < name.size() && name[tail] == '_')
        sequence = std::atoi(name.c_str() + tail + 1);
    // sscanf read the calendar year and a month counted from 1; std::tm wants years since 1900 and
    // months from 0, and timegm reads it as UTC, matching CopyName's gmtime_r.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::int64_t timeMs = std::int64_t(::timegm(&utc)) * 1000 + ms;
    SeemJournalCopy copy;
    copy.seem = std::int32_t(seem);
    copy.record = std::int32_t(record);
    copy.timeMs = timeMs;
    copy.sequence = sequence;
    // Only the names the journal writes: anything else in the folder is not a copy.
    if (sequence < 0 || CopyName(copy.seem, copy.record, timeMs, sequence) != name)
        return std::nullopt;
    return copy;
}

// A file that cannot be read counts as different, so an unreadable newest copy leads to a new copy
// rather than a skipped one.
bool SameBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    return ReadSeemFile(path, bytes, reason) && bytes.size() == size &&
           (size == 0 || std::memcmp(bytes.data(), data, size) == 0);
}

// Puts the finished file in its place under the name, never over another file: false when the
// name is taken.
bool LinkNew(const std::string& from, const std::string& to, std::string& reason) {
    // link fails instead of replacing when the target exists; on EEXIST it leaves reason empty so
    // the caller moves to the next sequence number, and any other error is reported.
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno != EEXIST)
        reason = SystemErrorText(errno);
    return false;
}

} // namespace

std::string SeemJournalFolder() {
    const std::string data = ZanforDataFolder();
    return data.empty() ? data : data + "/seem-journal";
}

std::int64_t SeemJournalNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string SeemJournalTime(std::int64_t timeMs) {
    const std::time_t seconds = std::time_t(timeMs / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::vector<SeemJournalCopy>
ListSeemJournal(const std::string& folder,
                std::optional<std::pair<std::int32_t, std::int32_t>> record) {
    std::vector<SeemJournalCopy> copies;
    std::error_code error;
    // An error in opening or advancing the directory ends the loop without a report, so a missing
    // folder yields an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::optional<SeemJournalCopy> copy = ParseCopyName(it->path().filename().string());
        if (!copy || !it->is_regular_file(error))
            continue;
        if (record && (copy->seem != record->first || copy->record != record->second))
            continue;
        copy->path = it->path().string();
        copy->size = it->file_size(error);
        copies.push_back(std::move(*copy));
    }
    // Newest first by time, then the higher sequence within one millisecond, with the path as a
    // last tiebreak so the order is fixed.
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        if (a.timeMs != b.timeMs)
            return a.timeMs > b.timeMs;
        if (a.sequence != b.sequence)
            return a.sequence > b.sequence;
        return a.path > b.path;
    });
    return copies;
}

SeemJournalKeep KeepInSeemJournal(const std::string& folder, std::int32_t seem, std::int32_t record,
                                  const std::uint8_t* data, std::size_t size, std::int64_t timeMs) {
    SeemJournalKeep keep;
    if (folder.empty()) {
        keep.reason =
            Translated("Messages", "no data folder: neither XDG_DATA_HOME nor HOME is set");
        return keep;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        keep.reason = folder + ": " + SystemErrorText(error.value());
        return keep;
    }
    const std::vector<SeemJournalCopy> copies = ListSeemJournal(folder, std::pair{seem, record});
    // Only the newest copy is compared, so bytes that match an older copy but not the newest are
    // kept again.
    if (!copies.empty() && SameBytes(copies.front().path, data, size)) {
        keep.kept = true;
        keep.path = copies.front().path;
        return keep;
    }
    // Written whole under a name of its own first, then given the copy's name, which it never
    // takes from another file.
    const std::string first = (fs::path(folder) / CopyName(seem, record, timeMs, 0)).string();
    const std::string temporary = TemporaryPathBeside(first);
    if (std::string reason = WriteFileWhole(temporary, data, size, LinkAtPath::Replace);
        !reason.empty()) {
        keep.reason = temporary + ": " + reason;
        return keep;
    }
    std::string reason;
    // Sequences 0 to 999 are tried; the loop stops at the first link that succeeds or at the first
    // error other than a taken name.
    for (int sequence = 0; sequence < 1000 && reason.empty() && !keep.kept; ++sequence) {
        const std::string path =
            (fs::path(folder) / CopyName(seem, record, timeMs, sequence)).string();
        if (LinkNew(temporary, path, reason)) {
            keep.kept = keep.added = true;
            keep.path = path;
        }
    }
    ::unlink(temporary.c_str());
    // The temporary name was unlinked either way; a linked copy keeps the data under its own name.
    // With no copy, the reason is the link error if there was one, otherwise all 1000 names were
    // taken.
    if (!keep.kept)
        keep.reason =
            folder + ": " +
            (reason.empty() ? std::string(Translated("Messages", "no free name for the copy"))
                            : reason);
    return keep;
}

std::string SeemJournalCopyText(std::int32_t seem, std::int32_t record,
                                const SeemJournalKeep& copy) {
    if (copy.added)
        return FormatText(
            Translated("Messages", "Seem %04X, record %04X as the phone had it: kept in %s"),
            unsigned(seem), unsigned(record), copy.path.c_str());
    return FormatText(
        Translated("Messages", "Seem %04X, record %04X as the phone had it: already kept in %s"),
        unsigned(seem), unsigned(record), copy.path.c_str());
}

SeemJournalWrite
WriteSeemRecordWithJournal(CLinkcore& phone, const std::string& folder, std::int32_t seem,
                           std::int32_t record, const std::uint8_t* data, std::int32_t size,
                           const std::function<bool(const std::string& reason)>& writeWithoutCopy) {
    SeemJournalWrite write;
    // The buffer is sized to the transfer limit, and the returned length says how many of its
    // bytes are the record.
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kSeemTransferSize));
    const std::int32_t length = ReadSeemRecord(phone, seem, record, before.data());
    // A negative length means the phone gave nothing, so there is nothing to keep.
    if (length < 0) {
        write.noCopy = Translated("Messages", "the phone did not give the record as it is now");
    } else {
        write.copy = KeepInSeemJournal(folder, seem, record, before.data(), std::size_t(length),
                                       SeemJournalNow());
        if (!write.copy.kept)
            write.noCopy = FormatText(Translated("Messages", "the journal cannot keep it: %s"),
                                      write.copy.reason.c_str());
    }
    // Without a copy the write goes ahead only if writeWithoutCopy is set and returns true; an
    // empty function counts as a refusal and leaves sent false.
    if (!write.noCopy.empty() && !(writeWithoutCopy && writeWithoutCopy(write.noCopy)))
        return write;
    write.sent = true;
    // written carries the phone's answer; a copy already kept stays in the journal even if this
    // write fails.
    write.written = WriteSeemRecord(phone, seem, record, data, size);
    return write;
}
