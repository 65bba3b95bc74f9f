#pragma once
// Keeps a second running game off a data folder: an exclusive advisory lock (flock) on "<folder>/<name>",
// held for the lock's lifetime and let go by the kernel when the process ends, however it ends. Two games
// writing one settings file would each save over the other's records.
#include <filesystem>
#include <optional>
#include <string>

namespace dunk {

class DataFolderLock {
public:
    enum class Result { Locked, InUse, Failed };

    // Takes the lock; InUse when another process holds it, Failed (with the reason in `problem`) when the
    // lock file cannot be made or locked at all.
    static Result Acquire(const std::filesystem::path& lockFile, std::optional<DataFolderLock>& lock,
                          std::string& problem);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace dunk
