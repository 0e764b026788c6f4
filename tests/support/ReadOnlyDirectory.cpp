// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadOnlyDirectory.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// The effective capabilities of the calling thread (the raw calls act on
// one thread, unlike the C library's set*id calls).
struct CThreadCaps {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

constexpr unsigned OVERRIDES = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

bool SetOverrides(bool on) {
    CThreadCaps caps;
    if (syscall(SYS_capget, &caps.header, caps.data) != 0)
        return false;
    if ((caps.data[0].permitted & OVERRIDES) == 0)
        return false; // nothing to set aside: permissions hold already
    caps.data[0].effective =
        on ? (caps.data[0].effective | OVERRIDES) : (caps.data[0].effective & ~OVERRIDES);
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

} // namespace

CReadOnlyDirectory::CReadOnlyDirectory(std::filesystem::path dir) : m_dir(std::move(dir)) {
    namespace fs = std::filesystem;
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    m_bOverrideSetAside = SetOverrides(false);
}

CReadOnlyDirectory::~CReadOnlyDirectory() {
    if (m_bOverrideSetAside)
        (void)SetOverrides(true);
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
}
