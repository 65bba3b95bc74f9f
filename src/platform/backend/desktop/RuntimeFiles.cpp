/*
 * Finds a data folder starting from the running executable, whose path Linux gives through the
 * /proc/self/exe link. A folder beside the executable wins over the installed one, and an empty
 * path means nothing was found.
 */
#include "platform/backend/desktop/RuntimeFiles.h"

#include <system_error>

namespace dunk {

#ifndef DUNK_DATA_FROM_BIN
#define DUNK_DATA_FROM_BIN "../share/dunkstorm"
#endif

std::filesystem::path RuntimeFiles::ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

std::filesystem::path RuntimeFiles::Find(std::string_view folder, const std::filesystem::path& exeDir) {
    // An empty folder name would otherwise match exeDir itself.
    if (exeDir.empty() || folder.empty()) return {};
    for (const std::filesystem::path& candidate : {exeDir / folder, exeDir / DUNK_DATA_FROM_BIN / folder}) {
        std::error_code ec;
        // With the error code, a path that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    return {};
}

}  // namespace dunk
