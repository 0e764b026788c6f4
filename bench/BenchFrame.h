// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BenchStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

class CMailBrowserApp;
class CMainFrame;

// The program's main frame on the bench store, started as the program
// starts it: in a temporary working directory whose QUORVINE.INI names the
// store's File Cabinet and archive, lets every date pass and places the
// window over the whole offscreen screen, with Include Archives on. The
// message boxes the program would show are collected instead.
class CBenchFrame {
public:
    // Throws std::runtime_error when no main frame came up.
    CBenchFrame(CMailBrowserApp& app, const CBenchStore& store);
    // Shuts the frame down and returns to the previous working directory.
    ~CBenchFrame();
    CBenchFrame(const CBenchFrame&) = delete;
    CBenchFrame& operator=(const CBenchFrame&) = delete;

    [[nodiscard]] CMainFrame& Frame() const;

    // Throws std::runtime_error, naming what was done, when the program
    // showed a message box: a figure would then be about other work.
    void ExpectNoMessage(const std::string& during);

private:
    void Start();
    void Stop();
    // Makes the settings file; returns the working directory left.
    std::filesystem::path EnterWorkingDirectory(const CBenchStore& store) const;

    CMailBrowserApp& m_app;
    QTemporaryDir m_dir;
    std::filesystem::path m_previousDir;
    QStringList m_messages;
};
