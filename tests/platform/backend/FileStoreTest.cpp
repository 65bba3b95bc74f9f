// Atomic writes: the new contents replace the old in one step, and nothing that sits at an obvious
// temporary name (a link, a folder) is followed, truncated or in the way.
#include "platform/backend/FileStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace dunk::test {
namespace {

namespace fs = std::filesystem;

// Each case works in its own new directory. TearDown deletes the whole tree, so a case may leave
// links, folders or half-finished files behind.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the trailing XXXXXX in place, so it needs a writable string, and dir_
        // can only be taken from it after the call.
        std::string pattern = testing::TempDir() + "dunk-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        file_ = dir_ / "remote-config.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be opened reads as an empty string, so a lost file shows up as a failed
    // comparison.
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the folder except `file_` and what a case planted.
    int StrayFiles(const fs::path& planted) const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            // The iterator does not descend, so a planted folder's "sub" is not counted.
            if (entry.path() != file_ && entry.path() != planted && entry.path() != dir_ / "victim") ++n;
        }
        return n;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(FileStoreTest, ReplacesTheFileAndLeavesNoTemporaryWhateverSitsAtTheOldTemporaryName) {
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "precious";
    const fs::path planted = file_.string() + ".tmp";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"nothing", [] {}},
        {"symlink to another file", [&] { fs::create_symlink(victim, planted); }},
        {"directory", [&] { fs::create_directories(planted / "sub"); }},
        {"dangling symlink", [&] { fs::create_symlink(dir_ / "nowhere", planted); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a symlink itself and not its target, so the victim survives from case
        // to case. It also accepts a path that does not exist, as in the first round.
        fs::remove_all(planted);
        std::ofstream(file_) << "old";
        c.plant();
        std::string error;
        ASSERT_TRUE(FileStore::Write(file_, "new contents", error)) << error;
        EXPECT_EQ(Contents(file_), "new contents");
        // Had the write gone through the planted link, "new contents" would have ended up here.
        EXPECT_EQ(Contents(victim), "precious");
        EXPECT_EQ(StrayFiles(planted), 0);
    }
}

TEST_F(FileStoreTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    std::ofstream(file_) << "old";
    // The parent folder does not exist, so the write fails before any target file is touched.
    const fs::path missing = dir_ / "no-such-folder" / "remote-config.json";
    std::string error;
    EXPECT_FALSE(FileStore::Write(missing, "new", error));
    EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
    EXPECT_EQ(Contents(file_), "old");
}

}  // namespace
}  // namespace dunk::test
