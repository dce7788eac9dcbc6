// The seem verbs: one record to or from a ".seem" file, through the same record functions as
// the seem editor; a record is overwritten only after the seem journal keeps the phone's copy,
// as in the window; the journal's copies listed.

#include "program/CommandLine.h"
#include "program/PhoneSession.h"
#include "program/Verbs.h"
#include "seem/SeemFile.h"
#include "seem/SeemJournal.h"
#include "seem/SeemRecord.h"
#include "support/Texts.h"
#include "support/WholeFile.h"

#include <cstdio>
#include <vector>

namespace {

// A seem or record number as the seem editor shows it: one to four hexadecimal digits.
std::optional<std::int32_t> HexNumber(const std::string& text) {
    // Empty text and texts longer than four characters are refused before any digit is read, so a
    // value always lies between 0 and 0xFFFF and cannot overflow.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        // Upper- and lower-case digits count alike; any other character, a sign or a space
        // included, makes the whole text no number. For example, "1a" gives 1 * 16 + 10 = 26.
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// "seem 0032, record 0001".
std::string RecordName(std::int32_t seem, std::int32_t record) {
    // Both numbers print as four upper-case hex digits, so 0x32 and 1 show as 0032 and 0001
    // whatever case the user typed.
    return FormatText(Translated("CommandLine", "seem %04X, record %04X"), unsigned(seem),
                      unsigned(record));
}

// The seem and record numbers of the command line; nothing after saying which is wrong.
bool ReadNumbers(const VerbLine& line, std::int32_t& seem, std::int32_t& record) {
    // Callers guarantee at least two words. The table gives seem read and seem write exactly
    // three, and seem history calls this only when it has exactly two.
    const std::optional<std::int32_t> s = HexNumber(line.words[0]);
    const std::optional<std::int32_t> r = HexNumber(line.words[1]);
    if (!s || !r) {
        // The message names the first bad word: the seem word when it fails, otherwise the record
        // word.
        VerbError(line,
                  FormatText(Translated("CommandLine", "'%s' is no seem or record number (one "
                                                       "to four hexadecimal digits)"),
                             line.words[s ? 1 : 0].c_str()));
        return false;
    }
    seem = *s;
    record = *r;
    return true;
}

} // namespace

int VerbSeemRead(const VerbLine& line) {
    std::int32_t seem = 0;
    std::int32_t record = 0;
    if (!ReadNumbers(line, seem, record))
        return kExitUsage;
    const std::string& file = line.words[2];
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    // The buffer holds the largest record a transfer can carry. A negative size from
    // ReadSeemRecord means the phone gave nothing.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kSeemTransferSize));
    const std::int32_t size = ReadSeemRecord(session.Phone(), seem, record, buffer.data());
    if (size < 0) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: the phone did not give it"),
                                   RecordName(seem, record).c_str()));
        return kExitFailed;
    }
    std::string reason;
    // Only the first size bytes of the buffer are written. On failure, reason holds the cause,
    // which follows the file's name in the error.
    if (!WriteSeemFile(file, buffer.data(), std::size_t(size), reason)) {
        VerbError(line, file + ": " + reason);
        return kExitFailed;
    }
    return kExitOk;
}

int VerbSeemWrite(const VerbLine& line) {
    std::int32_t seem = 0;
    std::int32_t record = 0;
    if (!ReadNumbers(line, seem, record))
        return kExitUsage;
    const std::string& file = line.words[2];
    // Read before the phone is asked for: a file that cannot be sent sends nothing.
    const FileRead read = ReadFileWhole(file, std::uint64_t(kSeemTransferSize) + 1);
    // tooLarge is checked before the general read error, so an oversized file is reported with the
    // record limit, and no phone session is opened.
    if (read.tooLarge) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: a record holds no more than %d "
                                                             "bytes; nothing was sent"),
                                   file.c_str(), int(kSeemTransferSize)));
        return kExitFailed;
    }
    if (!read.error.empty()) {
        VerbError(line, file + ": " + read.error);
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    // The callback runs only when no journal copy could be kept. With --no-journal it prints a
    // notice and returns true, so the record is sent anyway; without it, it returns false and
    // nothing is sent.
    const SeemJournalWrite write = WriteSeemRecordWithJournal(
        session.Phone(), SeemJournalFolder(), seem, record, read.bytes.data(),
        std::int32_t(read.bytes.size()), [&line](const std::string& reason) {
            if (line.noJournal)
                VerbError(line, FormatText(Translated("CommandLine",
                                                      "no journal copy (%s); sent without one"),
                                           reason.c_str()));
            return line.noJournal;
        });
    // sent is false when the journal kept no copy and the callback declined; noCopy carries the
    // journal's reason.
    if (!write.sent) {
        VerbError(line,
                  FormatText(Translated("CommandLine", "%s: no journal copy (%s); nothing was sent "
                                                       "('--no-journal' sends it without one)"),
                             RecordName(seem, record).c_str(), write.noCopy.c_str()));
        return kExitFailed;
    }
    // The kept copy is named only under -v, and only when a copy was kept, not when the record
    // went without one.
    if (line.verbose && write.copy.kept)
        std::fprintf(line.err, "%s\n", SeemJournalCopyText(seem, record, write.copy).c_str());
    // A record that was sent but not taken still exits with a failure, after any journal copy has
    // been reported.
    if (!write.written) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: the phone did not take it"),
                                   RecordName(seem, record).c_str()));
        return kExitFailed;
    }
    return kExitOk;
}

int VerbSeemHistory(const VerbLine& line) {
    // only stays empty to list the whole journal, or holds the one seem and record pair to filter
    // by.
    std::optional<std::pair<std::int32_t, std::int32_t>> only;
    // A record number alone is refused because it needs its seem. No words lists every copy; two
    // words narrow the list to one record.
    if (line.words.size() == 1) {
        VerbError(line, Translated("CommandLine", "give both SEEM and REC, or neither"));
        return kExitUsage;
    }
    if (line.words.size() == 2) {
        std::int32_t seem = 0;
        std::int32_t record = 0;
        if (!ReadNumbers(line, seem, record))
            return kExitUsage;
        only = std::pair{seem, record};
    }
    // The journal's rows, for scripts too: they stay English.
    for (const SeemJournalCopy& copy : ListSeemJournal(SeemJournalFolder(), only))
        std::fprintf(line.out, "%04X\t%04X\t%s\t%llu\t%s\n", unsigned(copy.seem),
                     unsigned(copy.record), SeemJournalTime(copy.timeMs).c_str(),
                     static_cast<unsigned long long>(copy.size), copy.path.c_str());
    return kExitOk;
}
