#pragma once
// The store of the game's small files (settings, cached answers) on the machine's file system: a folder
// the backend makes ready once (the browser's is IndexedDB, read in before the game starts), files written
// so that a crash or a killed process leaves the previous or the new contents, never a mix (temporary file
// beside it, flush, rename over, flush of the folder), and read with a size cap.
// The temporary file is "<file>.tmp-" followed by six random characters, created exclusively, so nothing
// already at some name (a link, a folder, another writer's file) is ever followed or truncated.
// Every backend implements this header; the reading and writing are POSIX on both (backend/posix), what
// makes a folder ready and lasting is the backend's own (the browser copies it back to IndexedDB).
// Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dunk {

class FileStore {
public:
    static constexpr std::string_view kTempInfix = ".tmp-";
    static constexpr size_t kTempSuffixLength = 6;

    // Where the game keeps its files unless told otherwise. Desktop: $XDG_DATA_HOME/dunkstorm, else
    // ~/.local/share/dunkstorm, else .dunkstorm in the current folder; browser: /data.
    static std::filesystem::path DefaultFolder();

    // Puts `folder`'s stored contents in place (the desktop's are there already) and calls `ready` once
    // they are, with false when what was stored could not be read back (the folder is then empty but
    // usable, and nothing is copied back over what is stored). On the desktop `ready` runs before this
    // returns; in the browser it runs later, from the event loop.
    using ReadyCallback = void (*)(bool readBack);
    static void OpenFolder(const std::filesystem::path& folder, ReadyCallback ready);
    // Makes what was written so far last (the browser's copy to IndexedDB, which runs between frames and
    // so never sees a half-done save); nothing to do on the desktop, where a written file is on disk.
    static void Persist();
    // False once the backend knows that what is written will not outlive this session: the browser gives
    // the page no lasting storage (no IndexedDB, storage blocked) or refused to store it (a full quota).
    // Always true on the desktop, where a failed write is reported by Write itself.
    static bool Lasting();

    // False with `error` set when any step fails; the old file is then left as it was. Persists on success.
    static bool Write(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    // False with `error` set when the file is missing, unreadable or larger than `maxBytes`.
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error);

    // Reads a file that must be a regular one of at most `maxBytes`: empty on success, else what is wrong,
    // phrased to follow the file's name ("is not a regular file (a FIFO)", "is too large (N bytes)").
    // `unreadable`, when given, tells a file this process may not open or read (another user's, an I/O
    // error), which says nothing about its contents, from one that is not a regular file or too large.
    static std::string ReadRegular(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                                   bool* unreadable = nullptr);
    // Moves `from` to the new name `to`, never over something already there.
    enum class MoveResult { Moved, TargetExists, Failed };
    static MoveResult MoveAside(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::string& error);
    // Removes a file (not a folder); false when it could not be.
    static bool Remove(const std::filesystem::path& file);
    // Makes `folder` (and its parents) where missing; false with `problem` set when it cannot be made, is
    // not a folder or cannot be read and written, so no stored record would silently be lost.
    static bool PrepareFolder(const std::filesystem::path& folder, std::string& problem);
    // True when `folder` is a folder this process may read and write.
    static bool CanReadAndWrite(const std::filesystem::path& folder);
};

}  // namespace dunk
