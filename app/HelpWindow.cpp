#include "HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr const char* HELP_TITLE = "Quorvine Help";

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QString::fromLatin1(HELP_TITLE));
    setObjectName(QStringLiteral("helpWindow"));

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setEnabled(false);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    connect(contents, &QPushButton::clicked, this, [this] {
        if (m_contents.isValid()) {
            m_browser->setSource(m_contents);
        }
    });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    resize(640, 520);
}

bool CHelpWindow::ShowPage(const QUrl& url) {
    if (!m_browser->loadResource(QTextDocument::HtmlResource, url).isValid()) {
        return false;
    }
    if (!m_contents.isValid()) {
        m_contents = url;
    }
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}
