/*
 * Installs the built game into a fresh folder with cmake, checks the files and the menu entry,
 * then renames the prefix and runs the moved copy headless for two seconds. The desktop entry
 * holds the path of the first prefix, so it is checked before the move. Both commands send their
 * output to files under the same root, which are read back for messages and checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/RunProgram.h"

namespace dunk::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An installed copy is a working game wherever its prefix is, and still is once the whole tree is moved:
// nothing it reads at run time is looked up in the build tree.
TEST(Install, InstalledGameFindsItsFilesAndHasAMenuEntry) {
    const fs::path root = FreshDataDir();
    const fs::path prefix = root / "prefix";
    const std::string install = "cmake --install " + std::string(DUNK_BINARY_DIR) + " --prefix " + prefix.string() +
                                " >" + (root / "install.log").string() + " 2>&1";
    // The log is read only when the install failed, since gtest evaluates the streamed message
    // just then.
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(root / "install.log");

    const fs::path exe = prefix / "bin" / "dunkstorm";
    ASSERT_TRUE(fs::exists(exe));
    EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "dunkstorm.png"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "dunkstorm" / "icons" / "dunkstorm.png")) << "the window's icon";
    const std::string desktop = ReadText(prefix / "share" / "applications" / "dunkstorm.desktop");
    EXPECT_NE(desktop.find("Exec=\"" + exe.string() + "\""), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Icon=dunkstorm"), std::string::npos) << desktop;

    // Voice recordings may be absent from the source folder. The test asks for one file and
    // expects the install, and later the game's messages, to agree with the answer in either case.
    const bool recorded = fs::exists(fs::path(DUNK_VOICE_DIR) / "good_job.wav");
    EXPECT_EQ(fs::exists(prefix / "share" / "dunkstorm" / "voice" / "good_job.wav"), recorded);
    const fs::path moved = root / "moved";
    // A rename leaves nothing at the old prefix, so a path fixed at install time would no longer
    // lead anywhere.
    fs::rename(prefix, moved);
    fs::create_directories(root / "data");
    const std::string run = (moved / "bin" / "dunkstorm").string() +
                            " --headless --scene Game --seconds 2 --data-dir " + (root / "data").string() +
                            " >/dev/null 2>" + (root / "err").string();
    EXPECT_EQ(std::system(run.c_str()), 0);
    const std::string err = ReadText(root / "err");
    // With recordings the complaint must be missing; without them it must appear.
    EXPECT_EQ(err.find("has no recording") == std::string::npos, recorded) << err;
    const std::string folder = (moved / "share" / "dunkstorm" / "voice").string();
    // The folder named must be the one under moved, which shows that the game found it from its
    // new place.
    EXPECT_EQ(err.find("Voice lines read from " + folder) != std::string::npos, recorded) << err;
    fs::remove_all(root);
}

}  // namespace
}  // namespace dunk::test
