#pragma once
// The command line's verbs run as a user runs them: the built program, no display, a phone
// image of the test's own ($ZANFOR_PHONE), faults planned through the virtual phone's
// environment.

#include "tests/ProgramRun.h"
#include "tests/platform/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;

// size bytes of a pattern that no two offsets of a chunk share.
inline std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The phone: /a/x/ holds a.jpg, README and sub/s.txt, /a/big.bin 40 KiB, /b/k/b.txt; seem 0032
// record 0001 holds eight bytes.
class Verbs : public testing::Test {
protected:
    void SetUp() override {
        PhoneBytes("a/x/a.jpg", "abc");
        PhoneBytes("a/x/README", "hello");
        PhoneBytes("a/x/sub/s.txt", "s");
        PhoneBytes("a/big.bin", Pattern(40 * 1024));
        PhoneBytes("b/k/b.txt", "b");
        PhoneBytes("seems/0032_0001.seem", "\x01\x02\x03\x04\x05\x06\x07\x08");
        fs::create_directories(Local(""));
    }

    void PhoneBytes(const std::string& path, const std::string& bytes) const {
        fs::create_directories(fs::path(Phone(path)).parent_path());
        TempDir::Write(Phone(path), bytes);
    }
    [[nodiscard]] std::string Phone(const std::string& path) const {
        return root.File("phone/" + path);
    }
    [[nodiscard]] std::string Local(const std::string& name) const {
        return root.File("local/" + name);
    }
    [[nodiscard]] std::vector<std::string> LocalNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Local("")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // zanfor with the arguments, without a display, on the test's phone; `set` adds to the
    // environment (the virtual phone's planned faults); `executable` runs instead of zanfor
    // (nohup, with zanfor among the arguments).
    ProgramRun Zanfor(const std::vector<std::string>& arguments,
                      std::vector<std::pair<std::string, std::string>> set = {},
                      std::function<void(const std::string&, pid_t)> watch = {},
                      const std::string& executable = ZANFOR_EXECUTABLE) {
        set.emplace_back("ZANFOR_PHONE", root.File("phone"));
        set.emplace_back("XDG_DATA_HOME", root.File("data")); // the seem journal's home
        // The desktop's language is the test's: English unless the test sets one.
        ProgramEnvironment environment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                        "LC_ALL", "LC_MESSAGES", "LANG"},
                                       std::move(set),
                                       std::move(watch)};
        return RunProgram(executable, arguments, environment, root.File("stdout.txt"));
    }

    TempDir root;
};

// Presses Ctrl+C (once) as soon as standard error shows `marker`; `pressed` tells whether it did.
inline std::function<void(const std::string&, pid_t)> CtrlCOnceItSays(std::string marker,
                                                                      bool& pressed) {
    pressed = false;
    return [marker = std::move(marker), &pressed](const std::string& err, pid_t child) {
        if (!pressed && err.find(marker) != std::string::npos) {
            ::kill(child, SIGINT);
            pressed = true;
        }
    };
}
