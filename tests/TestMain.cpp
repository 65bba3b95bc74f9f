#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = "dunkstorm-tests-";

// A run that crashed could not remove its folder; the next run removes every such folder whose process
// has ended. A folder is named after its process ("dunkstorm-tests-<pid>-XXXXXX"); one of a live process,
// or not named so, is left alone.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& temp) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        const char* digits = name.data() + kPrefix.size();
        pid_t pid = 0;
        const auto [rest, parsed] = std::from_chars(digits, name.data() + name.size(), pid);
        if (parsed != std::errc() || pid <= 0 || rest == digits || *rest != '-') continue;
        if (kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

// Everything a test process makes in the temporary folder (its own folders and files, and those of the game
// runs it starts, which inherit TMPDIR) goes into one folder of this process, removed when the run ends, so
// a run leaves nothing behind there even where a test forgets or fails half-way.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (!error) RemoveFoldersOfEndedRuns(temp);
    std::string root = (temp / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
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
