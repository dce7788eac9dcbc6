#include "program/PhoneSession.h"

#include "phone/Log.h"
#include "phonefs/Model.h"
#include "phonefs/PhoneCore.h"
#include "program/ExitStatus.h"
#include "support/Texts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

// How long a phone is waited for.
constexpr auto kPhoneWait = std::chrono::seconds(5);
// How often the progress line is written anew at most.
constexpr auto kProgressEvery = std::chrono::milliseconds(100);

// The signal that stopped the verb; 0 while none came.
std::atomic<int> stopSignal{0};
// Where the signal handler writes: standard error's descriptor, and whether a progress line
// may stand there to be cleared first.
std::atomic<int> errDescriptor{STDERR_FILENO};
std::atomic<bool> errTerminal{false};
// The verb's line after the handler's own when it ends the verb at once; null for none.
std::atomic<const char*> endNote{nullptr};
// The handler's own lines, in the language spoken: looked up when the session begins, not in
// the handler.
std::atomic<const char*> stoppingText{""};
std::atomic<const char*> endedText{""};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<const char*>::is_always_lock_free,
              "read and written by a signal handler");

// Writes the text with write(2) alone, as a signal handler may.
void SayFromHandler(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(errDescriptor, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= std::size_t(written);
    }
}

// The first signal asks the verb to stop between two chunks; the second, while the verb still
// runs (a phone call that does not come back), ends the process at once by the signal's own
// default action, so that the shell sees what ended it.
extern "C" void OnStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (stopSignal.compare_exchange_strong(none, signal)) {
        if (errTerminal)
            SayFromHandler("\r\033[K");
        SayFromHandler(stoppingText);
        errno = savedErrno;
        return;
    }
    if (errTerminal)
        SayFromHandler("\r\033[K");
    SayFromHandler(endedText);
    if (const char* note = endNote)
        SayFromHandler(note);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while this handler runs: delivered, with the default action, as it returns.
    ::raise(signal);
    errno = savedErrno;
}

const char* ColourOn(LogColour colour) {
    if (colour == clLogRed)
        return "\033[31m";
    if (colour == clLogGreen)
        return "\033[32m";
    return "";
}

} // namespace

PhoneSession::PhoneSession(bool verbose, std::FILE* err)
    : err(err), verbose(verbose), terminal(::isatty(::fileno(err)) == 1) {
    stopSignal = 0;
    errDescriptor = ::fileno(err);
    errTerminal = terminal;
    stoppingText = Translated("CommandLine", "zanfor: stopping; Ctrl+C again ends it at once\n");
    endedText = Translated("CommandLine", "zanfor: ended at once, without cleaning up: a file or "
                                          "backup folder part-way may stay\n");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        // A signal ignored when the verb began (nohup, a background job) stays ignored.
        struct sigaction current {};
        if (::sigaction(kStopSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(kStopSignals[i], &action, &previous[i]) == 0;
    }
    SetLogSink([this](LogColour colour, const char* line) {
        if (!this->verbose)
            return;
        ClearProgress();
        const bool coloured = terminal && colour != clLogBlack;
        std::fprintf(this->err, "%s%s%s\n", coloured ? ColourOn(colour) : "", line,
                     coloured ? "\033[0m" : "");
    });
    // Ctrl+C ends a transfer between two chunks; the progress line follows each chunk.
    phone.OnChunk = [this](std::int32_t done) {
        ShowProgress(done, false);
        return !Interrupted();
    };
}

PhoneSession::~PhoneSession() {
    endNote = nullptr;
    ClearProgress();
    phone.OnChunk = nullptr;
    SetLogSink({});
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (installed[i])
            ::sigaction(kStopSignals[i], &previous[i], nullptr);
    }
}

void PhoneSession::SetEndNote(std::string note) {
    endNote = nullptr;
    endNoteText = std::move(note);
    endNote = endNoteText.empty() ? nullptr : endNoteText.c_str();
}

std::optional<int> PhoneSession::Connect() {
    if (!phone.Init(kPhoneLibrary)) {
        std::fputs(Translated("CommandLine",
                              "zanfor: the phone library (liblinkcore2.so) cannot be loaded\n"),
                   err);
        return kExitNoPhone;
    }
    phone.SetPort(0);
    phone.SwitchMode(1, ConnectionCallback);
    const auto limit = std::chrono::steady_clock::now() + kPhoneWait;
    while (!PhoneConnected && std::chrono::steady_clock::now() < limit && !Interrupted())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (PhoneConnected)
        return std::nullopt;
    if (Interrupted()) {
        std::fputs(Translated("CommandLine", "zanfor: stopped while waiting for the phone\n"), err);
        return kExitStopped;
    }
    std::fprintf(err,
                 Translated("CommandLine", "zanfor: no phone is connected (waited %lld seconds)\n"),
                 static_cast<long long>(kPhoneWait.count()));
    return kExitNoPhone;
}

PhoneListing PhoneSession::ListVolumesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> volumes;
    for (const std::string& path : paths)
        volumes.push_back(PhoneVolumeOf(path));
    return ListPhone(
        phone,
        [&volumes](const std::string& volume) {
            return std::find(volumes.begin(), volumes.end(), volume) == volumes.end();
        },
        nullptr);
}

void PhoneSession::BeginTransfer(const std::string& name, std::int64_t size) {
    label = name;
    bytes = size;
    ShowProgress(0, false);
}

void PhoneSession::EndTransfer() {
    ClearProgress();
    label.clear();
}

bool PhoneSession::Interrupted() {
    return stopSignal != 0;
}

int PhoneSession::StoppedStatus() {
    const int signal = stopSignal;
    return signal != 0 ? 128 + signal : kExitStopped;
}

void PhoneSession::ShowProgress(std::int32_t done, bool last) {
    if (!terminal || label.empty())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (progressShown && !last && now - shown < kProgressEvery)
        return;
    shown = now;
    const long long percent = bytes > 0 ? done * 100LL / bytes : 100;
    const std::string line = FormatText(Translated("CommandLine", "%s: %lld of %lld KiB (%lld%%)"),
                                        label.c_str(), static_cast<long long>(done) / 1024,
                                        static_cast<long long>(bytes) / 1024, percent);
    std::fprintf(err, "\r\033[K%s", line.c_str());
    std::fflush(err);
    progressShown = true;
}

void PhoneSession::ClearProgress() {
    if (!progressShown)
        return;
    std::fputs("\r\033[K", err);
    std::fflush(err);
    progressShown = false;
}
