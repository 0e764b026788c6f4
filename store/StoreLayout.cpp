// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreLayout.h"

#include "AsciiCase.h"

// Sorts directory and file names into the store's layout by comparing them, ASCII case ignored,
// with fixed names and an extension.
std::optional<EFolderKind> FixedFolderKind(std::string_view name) {
    for (const CFixedFolder& fixed : FIXED_FOLDERS) {
        if (EqualsIgnoringAsciiCase(name, fixed.m_strName))
            return fixed.m_kind;
    }
    return std::nullopt;
}

CStoreFolder FolderOfDirectory(std::optional<EFolderKind> fixed, std::string_view name) {
    if (!fixed)
        return {EFolderKind::Archive, {}};
    if (*fixed == EFolderKind::Cabinet)
        return {EFolderKind::Cabinet, std::string(name)};
    // The name is dropped, so "BASKET.IN" and "basket.in" give equal folders.
    return {*fixed, {}};
}

bool IsMessageFileName(std::string_view name) {
    // The length test comes first: for a shorter name the unsigned subtraction would wrap and
    // substr throw.
    return name.size() > MESSAGE_EXTENSION.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - MESSAGE_EXTENSION.size()),
                                   MESSAGE_EXTENSION);
}
