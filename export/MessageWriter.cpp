// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageWriter.h"

#include "AsciiCase.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The path as the file system resolves it, as far as it exists.
fs::path Resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path.empty() ? "." : path, error);
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    // When resolving fails, the absolute path is only tidied by its text, and links in it stay as
    // they are.
    return error ? absolute.lexically_normal() : resolved;
}

// Compares whole components, so /mail/arch2 is not within /mail/arch, while a path counts as
// within itself. Both paths should come from Resolved, or a link or a ".." could hide a match.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto at = inner.begin();
    for (const fs::path& part : outer) {
        if (part.empty())
            continue; // the trailing separator of a directory
        if (at == inner.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}

} // namespace

void CheckOutsideStore(const std::string& path, const CScanSettings& settings) {
    const fs::path output = Resolved(path);
    const fs::path cabinet = Resolved(settings.m_strFileCabinetDir);
    bool inStore = IsWithin(output, Resolved(settings.m_strArchiveDir)) || output == cabinet ||
                   output.parent_path() == cabinet;
    if (IsWithin(output, cabinet) && output != cabinet) {
        // The first component below the File Cabinet directory decides: with /fc as that
        // directory, /fc/cabinet/x/out.mbox gives "cabinet" and is refused, while
        // /fc/export/out.mbox gives "export" and passes.
        const std::string folder = output.lexically_relative(cabinet).begin()->string();
        for (const char* name : {"basket.in", "basket.out", "cabinet"})
            inStore = inStore || EqualsIgnoringAsciiCase(folder, name);
    }
    if (inStore)
        throw CExportError(path + " lies in the mail store, which the exporter never writes into");
}

// Reads errno, so it has to be called before another system call can change it.
std::string WriteFailure(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}
