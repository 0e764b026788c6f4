// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFolder.h"

const char* OutputFolderName(EFolderKind kind) {
    switch (kind) {
    case EFolderKind::Archive:
        return "Archive";
    case EFolderKind::InBasket:
        return "In-Basket";
    case EFolderKind::OutBasket:
        return "Out-Basket";
    case EFolderKind::Cabinet:
        break;
    }
    return "Cabinet";
}
