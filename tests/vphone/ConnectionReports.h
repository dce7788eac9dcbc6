#pragma once
// The connection states a callback was given, in order, from whatever thread they come. A test
// empties them in its set-up.

#include <cstdint>
#include <mutex>
#include <vector>

namespace vphone_test {

class ConnectionReports {
public:
    // The callback handed to the monitor or to Mode_SwitchToP2K.
    static void Record(int32_t state) {
        std::lock_guard lock(Mutex());
        States().push_back(state);
    }
    static std::vector<int32_t> Seen() {
        std::lock_guard lock(Mutex());
        return States();
    }
    static void Clear() {
        std::lock_guard lock(Mutex());
        States().clear();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<int32_t>& States() {
        static std::vector<int32_t> states;
        return states;
    }
};

} // namespace vphone_test
