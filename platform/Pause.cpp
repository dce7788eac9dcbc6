#include "platform/Pause.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {

namespace {
PauseFunction& Installed() {
    static PauseFunction installed;
    return installed;
}
} // namespace

void Pause(unsigned milliseconds) {
    if (const auto& replacement = Installed()) {
        replacement(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

PauseFunction SetPauseFunction(PauseFunction replacement) {
    return std::exchange(Installed(), std::move(replacement));
}

} // namespace platform
