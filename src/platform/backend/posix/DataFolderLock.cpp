/*
 * Holds an exclusive flock on a file for as long as the object lives, and tells a second taker
 * InUse at once instead of making it wait. The kernel drops the lock when the process ends, even
 * in a crash, so a lock file left on disk blocks nobody.
 */
#include "platform/backend/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dunk {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& lockFile,
                                               std::optional<DataFolderLock>& lock, std::string& problem) {
    // O_NOFOLLOW: a link placed at the name must not make us create or lock some other file.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        problem = "cannot lock " + lockFile.string() + ": " + std::strerror(error);
        return Result::Failed;
    }
    // From here the object owns the descriptor, and its destructor releases the lock by closing
    // it.
    lock.emplace(DataFolderLock(fd));
    return Result::Locked;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace dunk
