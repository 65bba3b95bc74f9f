// The desktop's data folder is the file system itself: nothing to read in before the game, and a written
// file is on disk once FileStore::Write returns.
#include "platform/backend/FileStore.h"

namespace dunk {

void FileStore::OpenFolder(const std::filesystem::path&, ReadyCallback ready) {
    if (ready != nullptr) ready(true);
}

void FileStore::Persist() {}

}  // namespace dunk
