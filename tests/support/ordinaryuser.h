#pragma once
// Runs `work` as a program of an ordinary user runs, also when the tests run
// as the superuser: on a thread of its own that has given up the rights to
// read, write and search any file regardless of its permissions. Linux keeps
// these rights per thread, so the rest of the test keeps its own; a thread
// that gave them up cannot take them back, so nothing in `work` bypasses a
// file's permissions.

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <thread>

inline void asOrdinaryUser(const std::function<void()>& work)
{
    std::thread thread([&work] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
        ASSERT_EQ(syscall(SYS_capget, &header, rights), 0);
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            rights[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
            rights[CAP_TO_INDEX(right)].permitted &= ~CAP_TO_MASK(right);
        }
        ASSERT_EQ(syscall(SYS_capset, &header, rights), 0);
        work();
    });
    thread.join();
}
