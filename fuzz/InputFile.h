#pragma once
// The temporary file a fuzz target hands its input to, for the readers that take a file name.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz {

// A file "/tmp/zanfor-fuzz-<name>-XXXXXX", made when constructed and removed when destroyed
// (a target keeps one as a static, so it goes when the fuzzer exits).
class InputFile {
public:
    explicit InputFile(const std::string& name) {
        std::string pattern = "/tmp/zanfor-fuzz-" + name + "-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd >= 0)
            close(fd);
        path = pattern;
    }
    ~InputFile() { unlink(path.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    [[nodiscard]] const std::string& Path() const { return path; }

    // Replaces the file's contents with the input's bytes.
    void Write(const std::uint8_t* data, std::size_t size) const {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }

private:
    std::string path;
};

} // namespace fuzz
