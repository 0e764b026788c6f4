// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailOperations.h"

#include <string>

// The boxes of a Delete or Archive that failed for some messages (UTF-8):
// how many failed of how many marked, why the first failed, its name and
// its folder or the archive directory, and that the failed ones are still
// listed and marked. Names and directories are isolated (ShownAsIs).
// report must have failed.
[[nodiscard]] std::string DeleteFailedText(const COperationReport& report);
[[nodiscard]] std::string ArchiveFailedText(const COperationReport& report,
                                            const std::string& archiveDir);
