// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppFixture.h"
#include "StoreWriter.h"

#include <QStringList>
#include <string>

class CBrowserWnd;

// A mail store in the test's working directory, where the settings' default
// directories point (CSERVE/FCABINET/, CSERVE/ARCHIVE/), and the browser
// opened on it as the user opens it.
class BrowserFixture : public AppFixture {
public:
    // Public, so that a test may hand it on as a member function pointer.
    // Writes a message file under the working directory, e.g. at
    // "CSERVE/FCABINET/basket.in/A.plx".
    void WriteMessage(const std::string& relative, const std::string& subject,
                      const std::string& from, const std::string& to,
                      const storewriter::Stamp& date) const;
    // The same with the whole message given.
    void WriteMessage(const std::string& relative, const storewriter::Message& message) const;

protected:
    void TearDown() override;

    // View > EMail Browser, chosen from the menu; the browser it opened.
    CBrowserWnd& OpenBrowser();
    [[nodiscard]] CBrowserWnd& Browser() const;

    // The texts of the list's lines, from the top, as shown.
    [[nodiscard]] QStringList LineTexts() const;
    // The index of the line that shows text; fails the test when none does.
    [[nodiscard]] int LineOf(const QString& text) const;
    // A double-click on the line at index, with the mouse on the list.
    void DoubleClickLine(int index) const;
    void DoubleClickLine(const QString& text) const { DoubleClickLine(LineOf(text)); }
};

// Midnight on a day.
[[nodiscard]] storewriter::Stamp Day(int year, int month, int day);
