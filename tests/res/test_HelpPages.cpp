// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourceImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <gtest/gtest.h>

// The help window follows links between the embedded pages; a link that
// leads nowhere, or out of the program, shows the user an empty page.

namespace {

// Reads the HTML pages embedded under this directory and checks that the help can be browsed
// without a dead end. References collects the links and pictures of a page, QUrl resolves each
// against the page's own address, and ResourcePath turns the outcome into a path QFile can open.
// The tests check the contents page, then the titles and listing of the pages, then the target of
// each reference.
const QString kHelpDir = QStringLiteral(":/help");

// The embedded file a qrc URL names; empty for any other URL.
QString ResourcePath(const QUrl& url) {
    if (url.scheme() != QLatin1String("qrc")) {
        return {};
    }
    // So qrc:/help/a.html#top becomes :/help/a.html; the fragment is not part of the path.
    return QLatin1Char(':') + url.path();
}

QString ReadPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A page that cannot be opened looks like an empty one, so callers check the text or the
        // file's existence.
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QUrl PageUrl(const QString& name) {
    return QUrl(QStringLiteral("qrc:/help/") + name);
}

QStringList Pages() {
    return QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files);
}

struct CReference {
    QString attribute; // href or src
    QString value;
};

QList<CReference> References(const QString& html) {
    // Finds values in double quotes only; a page that writes href='a.html' would have that link
    // passed over. The raw string needs its own delimiter because the pattern itself contains a
    // parenthesis followed by a quote.
    static const QRegularExpression pattern(QStringLiteral(R"re(\b(href|src)\s*=\s*"([^"]*)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<CReference> found;
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const auto next = match.next();
        found.append({next.captured(1).toLower(), next.captured(2)});
    }
    return found;
}

bool HasAnchor(const QString& html, const QString& anchor) {
    // The anchor is escaped so that characters such as a dot match only themselves. The closing
    // quote makes the match whole: "part" does not find "part2".
    const QRegularExpression pattern(
        QStringLiteral(R"re(\b(name|id)\s*=\s*"%1")re").arg(QRegularExpression::escape(anchor)),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(html).hasMatch();
}

TEST(HelpPages, ContentsPageIsEmbedded) {
    const QUrl contents = HelpContentsUrl();
    EXPECT_EQ(contents, PageUrl(QStringLiteral("index.html")));
    const QString html = ReadPage(ResourcePath(contents));
    ASSERT_FALSE(html.isEmpty());
    QTextDocument document;
    document.setHtml(html);
    EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
    EXPECT_FALSE(document.toPlainText().trimmed().isEmpty());
}

TEST(HelpPages, EveryPageHasATitleAndIsListedOnTheContentsPage) {
    const QStringList pages = Pages();
    // With no page but the contents page, the listing check below would have nothing to check.
    ASSERT_GT(pages.size(), 1);
    QSet<QString> listed;
    for (const CReference& reference : References(ReadPage(ResourcePath(HelpContentsUrl())))) {
        // Resolving and keeping only the path lets "a.html" and "a.html#top" both count as
        // /help/a.html.
        listed.insert(PageUrl(QStringLiteral("index.html")).resolved(reference.value).path());
    }
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        QTextDocument document;
        document.setHtml(ReadPage(kHelpDir + QLatin1Char('/') + page));
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        EXPECT_FALSE(document.toPlainText().trimmed().isEmpty());
        // The contents page need not list itself.
        if (page != QLatin1String("index.html")) {
            EXPECT_TRUE(listed.contains(QStringLiteral("/help/") + page));
        }
    }
}

TEST(HelpPages, EveryLinkAndPictureLeadsToAnEmbeddedFile) {
    for (const QString& page : Pages()) {
        const QUrl base = PageUrl(page);
        const QString html = ReadPage(ResourcePath(base));
        for (const CReference& reference : References(html)) {
            SCOPED_TRACE(
                (page + QLatin1Char(' ') + reference.attribute + QLatin1Char('=') + reference.value)
                    .toStdString());
            // A bare "#top" resolves to the page itself, so links within a page take the same way
            // as links to others.
            const QUrl target = base.resolved(QUrl(reference.value));
            const QString path = ResourcePath(target);
            // Any scheme but qrc gives an empty path, so a web link fails here.
            ASSERT_FALSE(path.isEmpty()) << "leads out of the program";
            ASSERT_TRUE(QFile::exists(path));
            if (reference.attribute == QLatin1String("src")) {
                // Existing is not enough for a picture: it must also decode.
                EXPECT_FALSE(QImage(path).isNull());
            } else if (target.hasFragment()) {
                // The fragment is looked up in the target page, which may differ from the page
                // that holds the link.
                EXPECT_TRUE(HasAnchor(ReadPage(path), target.fragment()));
            }
        }
    }
}

} // namespace
