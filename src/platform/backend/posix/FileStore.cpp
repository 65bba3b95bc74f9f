/*
 * Saves, loads, moves and removes whole files. Write puts the new bytes under a temporary name
 * beside the target, flushes them and renames them over it, so a reader finds either the old file
 * or the complete new one. Read and ReadRegular load at most a given number of bytes and turn away
 * anything but a regular file. Write, MoveAside and Remove call Persist once their change has
 * succeeded. Error texts come from errno, so it has to be read or saved before another call can
 * change it.
 */
#include "platform/backend/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <system_error>

namespace dunk {

namespace {
std::string ErrnoText() { return std::strerror(errno); }

const char* FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a plain file";
}

// A single write may take only part of the data: if 4096 of 10000 bytes go out, the next call
// starts at 4096 with 5904 left. On false, errno still belongs to the failed write.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool FileStore::Write(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    const std::string target = file.string();
    // A fresh name made with O_CREAT | O_EXCL: whatever already sits at a name (a link, a directory, another
    // writer's file) is never opened, followed or truncated.
    std::string temp = target + std::string(kTempInfix) + std::string(kTempSuffixLength, 'X');
    // True only while the temporary file exists under our name, so that `fail` never unlinks a
    // file this call did not make.
    bool created = false;
    // The text is built before unlink can change errno. Returning false lets callers pass the
    // result straight on.
    const auto fail = [&](const std::string& what) {
        error = what + ": " + ErrnoText();
        if (created) ::unlink(temp.c_str());
        return false;
    };
    // For failures while the descriptor is open: the error to report is that of the earlier step,
    // not one left by close.
    const auto failClosing = [&](int fd, const std::string& what) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail(what);
    };

    // mkostemp writes the chosen name over the X's in `temp`, so the messages and the rename below
    // use the real one. The file sits in the target's own folder because rename cannot cross file
    // systems.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file next to " + target);
    created = true;
    // mkostemp creates the file for its owner alone; this lets others read it, whatever the umask.
    if (::fchmod(fd, 0644) != 0) return failClosing(fd, "cannot set the mode of " + temp);
    if (!WriteAll(fd, bytes)) return failClosing(fd, "cannot write " + temp);
    // Must come before the rename: otherwise a power loss could leave the target name on a file
    // whose bytes never reached the disk.
    if (::fsync(fd) != 0) return failClosing(fd, "cannot flush " + temp);
    // The descriptor must not be closed a second time even when close fails, hence `fail` and not
    // `failClosing`.
    if (::close(fd) != 0) return fail("cannot close " + temp);
    // Replaces the name in one step; if the target is a symbolic link, the link itself is replaced
    // and not the file it points to.
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace " + target + " with " + temp);
    created = false;

    // The rename is only durable once the directory entry is on disk.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on a false return means the new bytes are already in place under the target name,
    // and only their surviving a power loss is in doubt.
    if (dirFd < 0) return fail("written, but " + dir + " cannot be opened to flush it");
    const bool flushed = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: this file system cannot sync folders
    const int saved = errno;
    ::close(dirFd);
    if (!flushed) {
        errno = saved;
        return fail("written, but " + dir + " cannot be flushed");
    }
    Persist();
    return true;
}

// On success `bytes` holds the whole file. After a failed read or an oversized file it may hold
// part of the contents, so callers must go by the return value.
bool FileStore::Read(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error) {
    // Non-blocking, so that a FIFO or a device put in the file's place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + ErrnoText();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file.string() + " is not a regular file";
        return false;
    }
    bytes.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + file.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk, so memory stays within maxBytes plus one buffer: with a limit
        // of 10000, the sizes run 4096, 8192, 12288, and the third is refused.
        if (bytes.size() > maxBytes) {
            error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Returns an empty string on success, otherwise a phrase meant to follow the file's name.
// `unreadable` is set only when the system refused to open, examine or read the file, which sets
// that apart from a file of the wrong kind or size.
std::string FileStore::ReadRegular(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                                   bool* unreadable) {
    bool cannotRead = false;
    // Callers may pass null; pointing at a local spares every later assignment a check.
    if (unreadable == nullptr) unreadable = &cannotRead;
    *unreadable = false;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *unreadable = true;
        return "cannot be opened: " + ErrnoText();
    }
    bytes.clear();
    std::string problem;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = "cannot be examined: " + ErrnoText();
        *unreadable = true;
    } else if (!S_ISREG(info.st_mode)) {
        problem = std::string("is not a regular file (") + FileKind(info.st_mode) + ")";
    } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        problem = "is too large (" + std::to_string(info.st_size) + " bytes)";
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "cannot be read: " + ErrnoText();
                *unreadable = true;
                break;
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
            // The size is tested again because the file may have grown since fstat.
            if (bytes.size() > maxBytes) {
                problem = "is too large";
                break;
            }
        }
    }
    ::close(fd);
    return problem;
}

// TargetExists leaves `from` where it was, so the caller can try another name. `error` is filled
// only for Failed.
FileStore::MoveResult FileStore::MoveAside(const std::filesystem::path& from, const std::filesystem::path& to,
                                           std::string& error) {
    // link() refuses to replace an existing name, so nothing already at `to` can ever be overwritten.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // Even if the old name stays, the next save only replaces that name; the bytes live on under `to`.
        ::unlink(from.c_str());
        Persist();
        return MoveResult::Moved;
    }
    if (errno == EEXIST) return MoveResult::TargetExists;
    // No hard links here (some file systems, or a directory): fall back to rename after a check.
    std::error_code ec;
    // If it cannot be told whether `to` exists, it counts as taken, because rename would replace
    // it.
    if (std::filesystem::exists(to, ec) || ec) return MoveResult::TargetExists;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = ErrnoText();
        return MoveResult::Failed;
    }
    Persist();
    return MoveResult::Moved;
}

bool FileStore::Remove(const std::filesystem::path& file) {
    // Removes the name itself, so a symbolic link goes and its target stays. A missing file gives
    // false.
    if (::unlink(file.c_str()) != 0) return false;
    Persist();
    return true;
}

bool FileStore::PrepareFolder(const std::filesystem::path& dir, std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Only the error code counts here: create_directories also returns false when the folder
    // already exists, which is fine. Missing parent folders are made as well.
    if (ec) {
        problem = "cannot create data folder " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        problem = "data folder " + dir.string() + " is not a folder";
        return false;
    }
    if (!CanReadAndWrite(dir)) {
        problem = "data folder " + dir.string() + " is not readable and writable";
        return false;
    }
    return true;
}

bool FileStore::CanReadAndWrite(const std::filesystem::path& folder) {
    // A folder needs the execute bit too: without it the files inside cannot be reached, even if
    // their names can be listed.
    return ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
}

}  // namespace dunk
