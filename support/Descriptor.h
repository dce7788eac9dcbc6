#pragma once
// A POSIX file descriptor owned by one object: closed when it goes out of scope.

#include <cerrno>
#include <unistd.h>

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // The descriptor; negative when none was opened.
    [[nodiscard]] int Get() const { return fd; }
    // Closes now; the error of close, 0 when it went well.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};
