#include "program/PhoneSession.h"

#include "app/Names.h"
#include "fm/Model.h"
#include "fm/PhoneCore.h"
#include "phone/Log.h"
#include "program/Verbs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// How long a phone is waited for.
constexpr auto kPhoneWait = std::chrono::seconds(5);
// How often the progress line is written anew at most.
constexpr auto kProgressEvery = std::chrono::milliseconds(100);

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
    interrupted = true;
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
    interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInterrupt);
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
        return !interrupted;
    };
}

PhoneSession::~PhoneSession() {
    ClearProgress();
    phone.OnChunk = nullptr;
    SetLogSink({});
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
}

std::optional<int> PhoneSession::Connect() {
    if (!phone.Init(kPhoneLibrary)) {
        std::fputs("zanfor: the phone library (liblinkcore2.so) cannot be loaded\n", err);
        return kExitNoPhone;
    }
    phone.SetPort(0);
    phone.SwitchMode(1, ConnectionCallback);
    const auto limit = std::chrono::steady_clock::now() + kPhoneWait;
    while (!PhoneConnected && std::chrono::steady_clock::now() < limit && !interrupted)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (PhoneConnected)
        return std::nullopt;
    if (interrupted) {
        std::fputs("zanfor: stopped while waiting for the phone\n", err);
        return kExitStopped;
    }
    std::fprintf(err, "zanfor: no phone is connected (waited %lld seconds)\n",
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
    return interrupted;
}

void PhoneSession::ShowProgress(std::int32_t done, bool last) {
    if (!terminal || label.empty())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (progressShown && !last && now - shown < kProgressEvery)
        return;
    shown = now;
    const long long percent = bytes > 0 ? done * 100LL / bytes : 100;
    std::fprintf(err, "\r\033[K%s: %lld of %lld KiB (%lld%%)", label.c_str(),
                 static_cast<long long>(done) / 1024, static_cast<long long>(bytes) / 1024,
                 percent);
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
