#pragma once
// File permissions as a user without privileges meets them, also when the
// tests run as root: a port whose mode denies the user then really refuses
// its open with EACCES.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread has no override of file permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH leave its effective set; they stay
// permitted and come back with the guard's end). Other threads keep theirs.
class FilePermissionsInForce {
public:
    FilePermissionsInForce()
    {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0; // the calling thread
        if (syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        lowered_ = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~FilePermissionsInForce()
    {
        if (lowered_)
            syscall(SYS_capset, &header, saved);
    }
    FilePermissionsInForce(const FilePermissionsInForce &) = delete;
    FilePermissionsInForce &operator=(const FilePermissionsInForce &) = delete;

    // For a child between fork and exec: the program it runs never gets the
    // override (they leave the bounding set, which root's exec respects).
    static void DropForExec()
    {
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    }

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool lowered_ = false;
};
