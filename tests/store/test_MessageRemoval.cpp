// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingFileSystem.h"
#include "MessageRemoval.h"
#include "PosixFileSystem.h"
#include "TestFiles.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A file another program removed before Delete is what Delete wanted; a
// removal that fails keeps the file and says why.
TEST(RemoveMessageFileTest, TellsRemovedGoneAndFailedApart) {
    const CTempDir dir;
    const std::string path = dir.Write("basket.in/MSG1.PLX", "message");
    const CSeenFile seen = SeenNow(path);
    CPosixFileSystem real;
    CFailingFileSystem failing(EFsStep::Remove, 1);

    const CRemovalResult failed = RemoveMessageFile(path, seen, failing);
    EXPECT_EQ(failed.m_outcome, ERemovalOutcome::Failed);
    EXPECT_EQ(failed.m_nError, EIO);
    EXPECT_FALSE(failed.Gone());
    EXPECT_TRUE(fs::exists(path));

    const CRemovalResult removed = RemoveMessageFile(path, seen, real);
    EXPECT_EQ(removed.m_outcome, ERemovalOutcome::Removed);
    EXPECT_TRUE(removed.Gone());
    EXPECT_FALSE(fs::exists(path));

    const CRemovalResult gone = RemoveMessageFile(path, seen, real);
    EXPECT_EQ(gone.m_outcome, ERemovalOutcome::AlreadyGone);
    EXPECT_EQ(gone.m_nError, 0);
    EXPECT_TRUE(gone.Gone());
}
