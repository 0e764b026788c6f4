// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

namespace {

// Builds the help window around one QTextBrowser and shows pages in it. ShowPage tries to load a
// page before it touches anything, so a page that cannot be read leaves the window as it was. The
// Contents button goes through that same method, while Back relies on the text browser's own
// history. The constructor also registers the accessibility factory that gives the window its
// role.
constexpr const char* HELP_TITLE = "Quorvine Help";
constexpr const char* HELP_PAGE_NAME = "Help page";

// The help is a window of its own, not a pane: assistive technology is told
// so, as it is of a dialog or the main window.
QAccessibleInterface* HelpWindowAccessible(const QString& className, QObject* object) {
    // Qt may ask about objects of other classes too, so the class name has to match exactly;
    // isWidgetType() is what justifies the cast below.
    if (className == QLatin1String("CHelpWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null leaves the object to the other factories.
    return nullptr;
}

} // namespace

CHelpWindow::CHelpWindow(QUrl contents, QWidget* parent)
    : QWidget(parent, Qt::Window), m_contents(std::move(contents)) {
    // A function-local static is initialised once, so a second help window does not install the
    // factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(&HelpWindowAccessible);
        return true;
    }();
    (void)accessible;
    setWindowTitle(QString::fromLatin1(HELP_TITLE));
    setObjectName(QStringLiteral("helpWindow"));

    auto* contentsButton = new QPushButton(QStringLiteral("&Contents"), this);
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setEnabled(false);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QString::fromLatin1(HELP_PAGE_NAME));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    // The result can be dropped: when the contents page cannot be read, the current page stays.
    connect(contentsButton, &QPushButton::clicked, this, [this] { (void)ShowPage(m_contents); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    // Esc puts the help away, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    resize(640, 520);
}

bool CHelpWindow::ShowPage(const QUrl& url) {
    // loadResource gives an invalid QVariant for a page it cannot read; testing that first keeps
    // setSource from replacing the page shown.
    if (!m_browser->loadResource(QTextDocument::HtmlResource, url).isValid()) {
        return false;
    }
    m_browser->setSource(url);
    show();
    // The window may already be open behind others, where show() alone would change nothing.
    raise();
    activateWindow();
    return true;
}
