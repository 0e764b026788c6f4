// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourceImages.h"

#include "ResourceIds.h"

#include <QString>
#include <array>
#include <map>

namespace {

struct CBitmapFile {
    std::uint16_t id;
    const char* path;
};

// Where each bitmap lives among the embedded files (quorvine.qrc).
constexpr std::array BITMAP_FILES{
    CBitmapFile{IDR_MAINFRAME, ":/bitmaps/toolbar.xpm"},
    CBitmapFile{IDB_MESSAGE, ":/bitmaps/message.xpm"},
    CBitmapFile{IDB_MINUS, ":/bitmaps/minus.xpm"},
    CBitmapFile{IDB_TEE, ":/bitmaps/tee.xpm"},
    CBitmapFile{IDB_PERSON, ":/bitmaps/person.xpm"},
    CBitmapFile{IDB_BLANK, ":/bitmaps/blank.xpm"},
    CBitmapFile{IDB_CORNER, ":/bitmaps/corner.xpm"},
    CBitmapFile{IDB_FOLDER_OPEN, ":/bitmaps/folder_open.xpm"},
    CBitmapFile{IDB_FOLDER_CLOSED, ":/bitmaps/folder_closed.xpm"},
    CBitmapFile{IDB_ARROW_LEFT, ":/bitmaps/arrow_left.xpm"},
    CBitmapFile{IDB_ARROW_RIGHT, ":/bitmaps/arrow_right.xpm"},
    CBitmapFile{IDB_MARKED, ":/bitmaps/marked.xpm"},
    CBitmapFile{IDB_PLUS_ROOT, ":/bitmaps/plus_root.xpm"},
    CBitmapFile{IDB_PLUS, ":/bitmaps/plus.xpm"},
    CBitmapFile{IDB_MINUS_ROOT, ":/bitmaps/minus_root.xpm"},
    CBitmapFile{IDB_VLINE, ":/bitmaps/vline.xpm"},
};

// Loaded at the first call and kept for the whole run: the list draws every
// line from these, so they must not be read again per line.
const std::map<std::uint16_t, QPixmap>& Bitmaps() {
    // Built inside the function, not at namespace scope: a QPixmap needs a QGuiApplication, and
    // there is none yet while static objects are initialised.
    static const std::map<std::uint16_t, QPixmap> table = [] {
        std::map<std::uint16_t, QPixmap> loaded;
        for (const CBitmapFile& file : BITMAP_FILES) {
            // A picture that cannot be loaded is stored as a null pixmap with no error raised
            // here, so callers see the same as for an unknown number.
            loaded.emplace(file.id, QPixmap(QString::fromLatin1(file.path)));
        }
        return loaded;
    }();
    return table;
}

} // namespace

// The reference stays valid until the program ends, since the table and the null pixmap are both
// static and the table never changes once built.
const QPixmap& ResourceBitmap(std::uint16_t id) {
    static const QPixmap none;
    const auto& table = Bitmaps();
    const auto found = table.find(id);
    return found == table.end() ? none : found->second;
}

const QPixmap& ToolbarStrip() {
    return ResourceBitmap(IDR_MAINFRAME);
}

QIcon ProgramIcon() {
    // One icon carries both drawings, so Qt can choose between them by the size asked for. The
    // copies returned share its data.
    static const QIcon icon = [] {
        QIcon sizes;
        sizes.addFile(QStringLiteral(":/bitmaps/quorvine32.xpm"), QSize(32, 32));
        sizes.addFile(QStringLiteral(":/bitmaps/quorvine16.xpm"), QSize(16, 16));
        return sizes;
    }();
    return icon;
}

QUrl HelpContentsUrl() {
    return HelpPageUrl(QStringLiteral("index.html"));
}

// The page name is appended as it stands, so "viewer.html" becomes "qrc:/help/viewer.html". A QUrl
// needs the qrc scheme here, not the ":/" form the pixmap paths use.
QUrl HelpPageUrl(const QString& page) {
    return QUrl(QStringLiteral("qrc:/help/") + page);
}
