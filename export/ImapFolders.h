// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputNames.h"
#include "StoreLayout.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 as IMAP writes folder names: printable ASCII as it is ("&" as
// "&-"), everything else in runs of "&" + modified base64 of UTF-16 + "-".
// Bytes that are not UTF-8 are read as Windows-1252.
[[nodiscard]] std::string ModifiedUtf7(std::string_view text);

// The account's folder for each folder of the store: ROOT, ROOT/In-Basket,
// ROOT/Out-Basket, ROOT/Archive and ROOT/Cabinet/FOLDER, joined by the
// server's delimiter and written as IMAP writes names: in modified UTF-7,
// or in UTF-8 where the server enabled UTF8=ACCEPT. "/" in the root
// separates its levels. A cabinet folder's name loses what the server
// would read otherwise (the delimiter, the wildcards "%" and "*", control
// characters: "_" each) and is then made unique among the cabinet's as the
// other exports make names unique (COutputNames), so that no two folders
// of the store share one. A server without a hierarchy (no delimiter) is
// given "/" as if it had one.
class CImapFolders {
public:
    CImapFolders(std::string_view root, char delimiter, bool utf8 = false);

    // The full name of the folder on the server.
    [[nodiscard]] const std::string& NameOf(const CStoreFolder& folder);
    // The folders that must exist before the folder can be made, and the
    // folder itself, outermost first.
    [[nodiscard]] std::vector<std::string> LevelsOf(const CStoreFolder& folder);

private:
    [[nodiscard]] std::string Joined(const std::vector<std::string>& levels) const;
    [[nodiscard]] std::vector<std::string> PathOf(const CStoreFolder& folder);

    char m_delimiter;
    bool m_bUtf8;
    std::vector<std::string> m_root; // its levels, as the user wrote them
    COutputNames m_cabinetNames;
    std::map<CStoreFolder, std::vector<std::string>> m_paths;
    std::map<CStoreFolder, std::string> m_names;
};
