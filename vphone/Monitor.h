#pragma once
// The connection monitor: reports the phone's state through the connection callback at once
// when started, then from its own thread about four times a second whenever it changes.
// The callback must not start or stop the monitor.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vphone {

class ConnectionMonitor {
public:
    using Callback = void (*)(int32_t state);
    using Probe = std::function<bool()>; // true while the phone is attached

    static constexpr int kIntervalMs = 250;

    ConnectionMonitor() = default;
    ConnectionMonitor(const ConnectionMonitor&) = delete;
    ConnectionMonitor& operator=(const ConnectionMonitor&) = delete;
    ~ConnectionMonitor() { Stop(); }

    // How the state is found; set once before any other call.
    void SetProbe(Probe probe);
    // Stops a running monitor, reports the state at once on the caller's thread, then starts
    // the polling thread.
    void Start(Callback callback);
    // Stops and joins the polling thread; the callback is not called any more.
    void Stop();
    // Probes now and calls the callback on the caller's thread: always when force is set,
    // otherwise only on a change. Returns the state.
    bool Refresh(bool force);

private:
    void Run();

    std::recursive_mutex reportMutex_; // one report at a time, in order
    Callback callback_ = nullptr;
    Probe probe_;
    std::optional<bool> reported_;

    std::mutex waitMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace vphone
