// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Resource numbers of the program: the main window's set, dialogs, controls
// and the list's bitmaps.
enum EResourceId : std::uint16_t {
    IDR_MAINFRAME = 2, // menu, accelerators, icon, title, toolbar strip

    IDD_ABOUTBOX = 100,
    IDD_CONFIGURE = 118,
    IDD_EARLIEST_DATE = 121,
    IDD_SEARCH = 122,

    IDB_MESSAGE = 103,
    IDB_MINUS = 108,
    IDB_TEE = 109,
    IDB_PERSON = 110,
    IDB_BLANK = 111,
    IDB_CORNER = 112,
    IDB_FOLDER_OPEN = 113,
    IDB_FOLDER_CLOSED = 114,
    IDB_ARROW_LEFT = 115,
    IDB_ARROW_RIGHT = 116,
    IDB_MARKED = 120,
    IDB_PLUS_ROOT = 26568,
    IDB_PLUS = 26569,
    IDB_MINUS_ROOT = 26570,
    IDB_VLINE = 26571,

    IDOK = 1,
    IDCANCEL = 2,
    IDC_COMPUSERVE_DIR = 1001,
    IDC_ARCHIVE_DIR = 1004,
    IDC_FILE_CABINET_DIR = 1005,
    IDC_EARLIEST_DATE = 1005,
    IDC_SEARCH_STRING = 1006,

    IDC_MESSAGE_LIST = 109,
    IDC_BODY = 110,
    IDC_TO = 113,
    IDC_FROM = 114,
    IDC_DELETE = 115,
    IDC_MARK_CLEAR = 116,
    IDC_ARCHIVE = 117,
};
