/*
 * Checks that a lock file has one holder at a time, even within one process, that the lock ends
 * with the object holding it, and that a symbolic link in its place is refused.
 */
#include "platform/backend/DataFolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace dunk {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
    std::string pattern = testing::TempDir() + "dunk-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path lockFile = fs::path(pattern) / "settings.json.lock";
    std::string problem;
    {
        std::optional<DataFolderLock> first, second;
        ASSERT_EQ(DataFolderLock::Acquire(lockFile, first, problem), DataFolderLock::Result::Locked) << problem;
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(DataFolderLock::Acquire(lockFile, second, problem), DataFolderLock::Result::InUse);
        EXPECT_FALSE(second.has_value());
    }
    // Both holders went out of scope with the block above, so the lock must be free again without
    // an explicit release.
    std::optional<DataFolderLock> again;
    EXPECT_EQ(DataFolderLock::Acquire(lockFile, again, problem), DataFolderLock::Result::Locked) << problem;
    again.reset();

    // A link planted at the name is not followed to lock (or create) some other file.
    fs::remove(lockFile);
    // The link's target does not exist, so an open that followed it and created the file would
    // leave "elsewhere" behind.
    fs::create_symlink(fs::path(pattern) / "elsewhere", lockFile);
    std::optional<DataFolderLock> viaLink;
    EXPECT_EQ(DataFolderLock::Acquire(lockFile, viaLink, problem), DataFolderLock::Result::Failed);
    EXPECT_NE(problem.find(lockFile.string()), std::string::npos) << problem;
    EXPECT_FALSE(fs::exists(fs::path(pattern) / "elsewhere"));
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace dunk
