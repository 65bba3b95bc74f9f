#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

// Everything a test process makes in the temporary folder (its own folders and files, and those of the game
// runs it starts, which inherit TMPDIR) goes into one folder of this process, removed when the run ends, so
// a run leaves nothing behind there even where a test forgets or fails half-way.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code error;
    std::string root = (std::filesystem::temp_directory_path(error) / "dunkstorm-tests-XXXXXX").string();
    const bool ownFolder = !error && mkdtemp(root.data()) != nullptr;
    if (ownFolder) {
        // Searchable by others: one test runs the settings store as an ordinary user on its own files here.
        chmod(root.c_str(), 0755);
        setenv("TMPDIR", root.c_str(), 1);
        setenv("TEST_TMPDIR", (root + "/").c_str(), 1);
    }
    const int result = RUN_ALL_TESTS();
    if (ownFolder) std::filesystem::remove_all(root, error);
    return result;
}
