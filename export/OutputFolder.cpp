// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFolder.h"

const char* OutputFolderName(CFolderKind kind) {
    switch (kind) {
    case CFolderKind::Archive:
        return "Archive";
    case CFolderKind::InBasket:
        return "In-Basket";
    case CFolderKind::OutBasket:
        return "Out-Basket";
    case CFolderKind::Cabinet:
        break;
    }
    return "Cabinet";
}
