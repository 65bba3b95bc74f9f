// The desktop's data folder is the file system itself: nothing to read in before the game, and a written
// file is on disk once FileStore::Write returns.
#include "platform/backend/FileStore.h"

#include <cstdlib>

namespace dunk {

std::filesystem::path FileStore::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "dunkstorm";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "dunkstorm";
    }
    return std::filesystem::current_path() / ".dunkstorm";
}

void FileStore::OpenFolder(const std::filesystem::path&, ReadyCallback ready) {
    if (ready != nullptr) ready(true);
}

void FileStore::Persist() {}

bool FileStore::Lasting() { return true; }

}  // namespace dunk
