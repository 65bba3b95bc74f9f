/*
 * Replaces a file as a whole and reads one back under a size cap. Write fills and flushes a
 * temporary file in the target's own folder, renames it over the target, then flushes the folder;
 * that order keeps half-written contents from ever carrying the target's name. Both report failure
 * as false plus a message.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dunk {

namespace {
std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    // write may take fewer bytes than offered: if it takes 6 of 10, the next round offers the
    // remaining 4 from offset 6. A call interrupted by a signal is simply repeated.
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

bool AtomicFile::Write(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    const std::string target = file.string();
    // A fresh name made with O_CREAT | O_EXCL: whatever already sits at a name (a link, a directory, another
    // writer's file) is never opened, followed or truncated.
    std::string temp = target + std::string(kTempInfix) + std::string(kTempSuffixLength, 'X');
    bool created = false;
    const auto fail = [&](const std::string& what) {
        error = what + ": " + ErrnoText();
        if (created) ::unlink(temp.c_str());
        return false;
    };
    // close may change errno, so the value is put back for fail, which builds its message from it.
    const auto failClosing = [&](int fd, const std::string& what) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail(what);
    };

    // mkostemp replaces the X's inside `temp`, so the messages, the unlink and the rename below
    // use the real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file next to " + target);
    created = true;
    // mkostemp creates the file with mode 0600, and the rename carries the mode over to the
    // target.
    if (::fchmod(fd, 0644) != 0) return failClosing(fd, "cannot set the mode of " + temp);
    if (!WriteAll(fd, bytes)) return failClosing(fd, "cannot write " + temp);
    if (::fsync(fd) != 0) return failClosing(fd, "cannot flush " + temp);
    // Uses fail and not failClosing: on Linux the descriptor is released even when close reports
    // an error, and a second close could hit another file's.
    if (::close(fd) != 0) return fail("cannot close " + temp);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace " + target + " with " + temp);
    // The temporary name no longer exists, so the failures below must not unlink it. They return
    // false with the new contents already in place.
    created = false;

    // The rename is only durable once the directory entry is on disk.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail("written, but " + dir + " cannot be opened to flush it");
    const bool flushed = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: this file system cannot sync folders
    const int saved = errno;
    ::close(dirFd);
    if (!flushed) {
        errno = saved;
        return fail("written, but " + dir + " cannot be flushed");
    }
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error) {
    // Non-blocking, so that a FIFO or a device put in the file's place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + ErrnoText();
        return false;
    }
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file tested is the one that is
    // read.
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
        // Counted while reading, so the cap does not depend on a size reported beforehand. On
        // failure `bytes` keeps what was read so far.
        if (bytes.size() > maxBytes) {
            error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

}  // namespace dunk
