/*
 * Checks where runtime files are looked up: a name is tried beside the executable first, then in
 * share/dunkstorm next to the executable's directory. The first test grows one temporary tree step
 * by step, so each expectation depends on the directories made before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/desktop/RuntimeFiles.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;

TEST(RuntimeFiles, FoundBesideTheExecutableOrInTheInstalledLayout) {
    std::string pattern = testing::TempDir() + "dunk-runtime-XXXXXX";
    // mkdtemp replaces the X characters in place, so root can be read from the string only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root(pattern);
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(RuntimeFiles::Find("voice", bin), fs::path()) << "nothing there yet";

    fs::create_directories(root / "share" / "dunkstorm" / "voice");
    EXPECT_EQ(RuntimeFiles::Find("voice", bin), (root / "share" / "dunkstorm" / "voice").lexically_normal());

    fs::create_directories(bin / "voice");
    EXPECT_EQ(RuntimeFiles::Find("voice", bin), (bin / "voice").lexically_normal()) << "a build tree comes first";

    EXPECT_EQ(RuntimeFiles::Find("voice", fs::path()), fs::path());
    fs::remove_all(root);
}

TEST(RuntimeFiles, ExecutableDirIsWhereTheTestsRun) {
    EXPECT_TRUE(fs::equivalent(RuntimeFiles::ExecutableDir(), DUNK_BINARY_DIR));
}

}  // namespace
}  // namespace dunk
