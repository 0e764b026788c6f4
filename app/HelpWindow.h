// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The program's help: its own HTML pages in a window of their own beside the
// main window, with Contents and Back; Esc closes it. One help window serves
// every request; it goes away with the main window.
class CHelpWindow : public QWidget {
    Q_OBJECT

public:
    // `contents` is the page that the Contents button goes back to.
    explicit CHelpWindow(QUrl contents, QWidget* parent = nullptr);

    // Shows the page at `url`, bringing the window up. False, with the window
    // unchanged, when the page cannot be read.
    [[nodiscard]] bool ShowPage(const QUrl& url);

    [[nodiscard]] QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_back = nullptr;
    QUrl m_contents;
};
