// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

// A display of its own for the tests: an Xvfb server on a free display
// number with openbox managing its windows (or with no window manager at
// all, where nobody hands the focus around), both ended with the object.
class CVirtualDisplay {
public:
    explicit CVirtualDisplay(bool withWindowManager = true);
    ~CVirtualDisplay();
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    // Starts both and waits until openbox manages the screen. False, with
    // the reason in Failure(), when either cannot be started.
    [[nodiscard]] bool Start();

    // ":N" once started.
    [[nodiscard]] const std::string& Name() const { return m_strName; }
    [[nodiscard]] const std::string& Failure() const { return m_strFailure; }

private:
    bool Fail(const std::string& why);

    bool m_bWithWindowManager = true;
    pid_t m_nServer = -1;
    pid_t m_nWindowManager = -1;
    std::string m_strName;
    std::string m_strFailure;
    std::string m_strReadyFile;
};
