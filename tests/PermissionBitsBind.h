#pragma once
// Tests of refusals that permission bits make: they must hold when the tests run as root too.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, permission bits bind this thread as they bind an ordinary user, also when it
// runs as root: the capabilities that override them leave the thread's effective set and come
// back at the end. (Capabilities belong to a thread; the window runs on this one.)
class PermissionBitsBind {
public:
    PermissionBitsBind() {
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~PermissionBitsBind() {
        if (dropped)
            ::syscall(SYS_capset, &header, saved);
    }
    PermissionBitsBind(const PermissionBitsBind&) = delete;
    PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    bool dropped = false;
};
