// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The mail store's layout, written here alone. The File Cabinet directory
// holds three fixed folders: basket.in (the In-Basket), basket.out (the
// Out-Basket) and cabinet, whose directories are the cabinet's folders; the
// archive directory stands apart and holds messages itself. A message is a
// file ending in .plx. The fixed names and the extension match without
// regard to case, as the system the store comes from matches them; a name
// starting with "." is hidden and never read.

inline constexpr std::string_view MESSAGE_EXTENSION = ".plx";

// The folders a message can lie in.
enum class EFolderKind : std::uint8_t { Archive, InBasket, OutBasket, Cabinet };

// The folder a message lies in: its kind and, for a folder of the cabinet,
// its name (its directory's name, the file system's own bytes).
struct CStoreFolder {
    EFolderKind m_kind = EFolderKind::Archive;
    std::string m_strName; // empty but for a cabinet folder

    [[nodiscard]] auto operator<=>(const CStoreFolder&) const = default;
};

// What a directory the scan lists is to the store.
enum class EStoreDirectoryKind : std::uint8_t {
    Archive,
    FileCabinet, // nothing of the store but the archive can be read without it
    Folder,      // a fixed folder or a folder of the cabinet
};

// A fixed folder of the File Cabinet directory. The cabinet (kind Cabinet)
// holds folders, not messages: each of its directories is a cabinet folder.
struct CFixedFolder {
    std::string_view m_strName;
    EFolderKind m_kind;
};

// In scan order.
inline constexpr CFixedFolder FIXED_FOLDERS[] = {
    {"basket.in", EFolderKind::InBasket},
    {"basket.out", EFolderKind::OutBasket},
    {"cabinet", EFolderKind::Cabinet},
};

// Which fixed folder a directory straight in the File Cabinet directory is,
// by its name; none for a name that is not the store's.
[[nodiscard]] std::optional<EFolderKind> FixedFolderKind(std::string_view name);

// The folder of the messages straight in a directory of the store: the
// archive directory (no fixed folder), a basket (its fixed folder's kind),
// or a directory of the cabinet (kind Cabinet, with the directory's name).
[[nodiscard]] CStoreFolder FolderOfDirectory(std::optional<EFolderKind> fixed,
                                             std::string_view name = {});

// Whether a name is one of a message file: something before ".plx".
[[nodiscard]] bool IsMessageFileName(std::string_view name);

// Whether a name is hidden: it starts with ".".
[[nodiscard]] inline bool IsHiddenName(std::string_view name) {
    return !name.empty() && name.front() == '.';
}
