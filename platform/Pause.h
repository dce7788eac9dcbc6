#pragma once
// The one pause of the program. Phone calls are paced through it; tests replace it with a
// recorder so that pacing is checked without waiting.
//
// A pause is the phone's rest between two calls: it ends its length after the later of the end
// of the phone's last call (RestFromNow) and the end of the pause before it. What the program
// does between the call and the pause (writing the log, saving what was read) takes up part of
// the rest instead of adding to it; the phone still rests at least as long as every pause asks,
// since consecutive pauses add up.

#include <functional>

namespace platform {

using PauseFunction = std::function<void(unsigned milliseconds)>;

// Waits out the rest, or calls the installed replacement.
void Pause(unsigned milliseconds);

// Marks the end of a call to the phone: the next pause counts from now. Before the first mark a
// pause counts from its own start.
void RestFromNow();

// Installs a replacement for Pause and returns the one it replaces. An empty function
// restores the real wait.
PauseFunction SetPauseFunction(PauseFunction replacement);

} // namespace platform
