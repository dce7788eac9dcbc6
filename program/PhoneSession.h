#pragma once
// The phone as the command line's verbs use it, without a window: the same phone library and
// phone image as the window, through the same wrapper. For one verb's run it holds
//   - the wrapper, its library loaded and a phone waited for;
//   - the wrapper's log lines, on standard error with -v (green and red on a terminal only);
//   - a progress line of the transfer in flight, on standard error when that is a terminal;
//   - Ctrl+C (SIGINT), SIGTERM and SIGHUP, which stop the transfer between two chunks as the
//     window's Stop does; a second one while the verb still runs (a phone call that does not
//     come back) ends the process at once. A signal ignored when the session began (nohup)
//     stays ignored.

#include "phone/Linkcore.h"
#include "phonefs/PhoneCore.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class PhoneSession {
public:
    PhoneSession(bool verbose, std::FILE* err);
    ~PhoneSession();
    PhoneSession(const PhoneSession&) = delete;
    PhoneSession& operator=(const PhoneSession&) = delete;

    // Loads the phone library and waits a few seconds for a phone. Nothing once it came;
    // otherwise the exit status, after saying on standard error what is missing (the library,
    // or a phone), or that Ctrl+C stopped the wait.
    [[nodiscard]] std::optional<int> Connect();

    [[nodiscard]] CLinkcore& Phone() { return phone; }

    // Lists into the model the volumes that the phone paths lie on; the other volumes are only
    // named (as Skip disks leaves them). Answers what could not be listed.
    [[nodiscard]] PhoneListing ListVolumesOf(const std::vector<std::string>& paths);

    // The transfer of `bytes` bytes named `label` begins, and ends: the progress line follows
    // it on a terminal.
    void BeginTransfer(const std::string& label, std::int64_t bytes);
    void EndTransfer();

    // A line that a second signal, which ends the verb at once, writes after its own (where
    // the verb keeps what it changes).
    void SetEndNote(std::string note);

    // Ctrl+C was pressed (or SIGTERM or SIGHUP came): no further file is touched.
    [[nodiscard]] static bool Interrupted();

    // The exit status of a verb so stopped: 128 and the signal's number (130 for Ctrl+C, 143
    // for SIGTERM, 129 for SIGHUP); 130 when no signal came.
    [[nodiscard]] static int StoppedStatus();

private:
    void ShowProgress(std::int32_t done, bool last);
    void ClearProgress();

    std::FILE* err;
    bool verbose;
    bool terminal; // standard error is a terminal: colours and the progress line
    CLinkcore phone;
    std::string label;
    std::string endNoteText; // the text of the end note
    std::int64_t bytes = 0;
    bool progressShown = false;
    std::chrono::steady_clock::time_point shown;
    static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous[std::size(kStopSignals)]{};
    bool installed[std::size(kStopSignals)] = {};
};
