#pragma once
// The one pause of the program. Phone calls are paced through it; tests replace it with a
// recorder so that pacing is checked without waiting.

#include <functional>

namespace platform {

using PauseFunction = std::function<void(unsigned milliseconds)>;

// Sleeps the calling thread, or calls the installed replacement.
void Pause(unsigned milliseconds);

// Installs a replacement for Pause and returns the one it replaces. An empty function
// restores the real sleep.
PauseFunction SetPauseFunction(PauseFunction replacement);

} // namespace platform
