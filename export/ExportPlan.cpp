// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportPlan.h"

#include "StoreLayout.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The first day a message can carry: its year byte counts from 1970.
constexpr const char* EVERY_DATE = "1/1/70";

// The path as the file system resolves it, as far as it exists.
fs::path Resolved(const std::string& path) {
    std::error_code error;
    // An empty path stands for the current directory.
    const fs::path absolute = fs::absolute(path.empty() ? "." : path, error);
    // Links are resolved in the part that exists and the rest is appended, so an output not made
    // yet can still be compared.
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

// Compares whole path components, not text: /mail/old2 is not within /mail/old, while a path is
// within itself.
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

bool LiesInStore(const std::string& path, const CScanSettings& settings) {
    const fs::path output = Resolved(path);
    const fs::path cabinet = Resolved(settings.m_strFileCabinetDir);
    if (IsWithin(output, Resolved(settings.m_strArchiveDir)) || output == cabinet ||
        output.parent_path() == cabinet)
        return true;
    // Deeper paths are judged by their first component below the cabinet: for cabinet/a/b/c that
    // is a. The cabinet itself and its direct children were answered above.
    return IsWithin(output, cabinet) &&
           FixedFolderKind(output.lexically_relative(cabinet).begin()->string()).has_value();
}

} // namespace

// Works on its own copy, so the caller's settings stay as they are; the fields not set here, such
// as the directories, carry over.
CScanSettings WholeStoreSettings(CScanSettings settings) {
    settings.m_bIncludeArchives = true;
    settings.m_strEarliestDate = EVERY_DATE;
    settings.m_strSearch.clear();
    return settings;
}

CTargetCheck CheckTarget(const CExportPlan& plan) {
    const std::string& target = plan.m_strTarget;
    // "-" skips the store check only for a one-file format; for the others it is an ordinary
    // directory name.
    if ((!WritesOneFile(plan.m_format) || target != "-") && LiesInStore(target, plan.m_settings))
        return {CTargetCheck::EKind::Refused,
                target + " lies in the mail store, which the exporter never writes into",
                {}};
    return WritesOneFile(plan.m_format) ? CheckFileOutput(target, plan.m_bReplace)
                                        : CheckDirectoryOutput(target, plan.m_bReplace);
}
