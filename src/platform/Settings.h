#pragma once
// The stored settings: a typed map from text keys to 32-bit ints and 32-bit floats, kept in one JSON file
// ({"ints": {...}, "floats": {...}}). Every save is atomic (temporary file in the same directory, fsync,
// rename over, fsync of the directory), so a crash or a killed process leaves either the previous or the new
// file, never a mix. The engine calls FlushIfDirty() at the end of every frame.
//
// The temporary file gets a fresh name each save ("<file>.tmp-XXXXXX", created exclusively), so links or
// other files placed at a fixed name are never written through; leftovers of a killed save are removed at
// the next start. Only one process may use a file at a time: the app holds a DataFolderLock for that.
//
// A damaged file (not JSON of our shape, a key given twice, not a regular file such as a FIFO or a
// directory, too large) is moved aside to "<file>.damaged-<UTC time>[-n]" (never deleted, never
// overwritten), reported at error level, and play continues from empty settings. If it cannot even be moved
// aside, the store stays memory-only so the damaged file is not overwritten either. A file this process may
// not read (another user's, an I/O error) says nothing about its records: it is left where it is, and the
// store stays memory-only, with an error line.
//
// Lifetime: the Log must outlive the Settings. Not thread-safe; used from the main loop only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace dunk {

class Settings {
public:
    // file empty: memory only (tests). Loads the file if present; creates its directory if missing.
    Settings(std::filesystem::path file, Log& log);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool HasKey(std::string_view key) const;
    // The fallback is also returned when the key holds the other type.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    // Marks the store dirty only if the stored value (type or bits) changes. A key that is not valid UTF-8
    // and a float that is not finite cannot be written to JSON: they are refused with an error log.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);

    // Writes the file now. False (and an error log) on failure; the values stay in memory and dirty.
    // Memory-only stores (empty file name) have nothing to write and return true.
    bool Save();
    bool Dirty() const { return dirty_; }
    // Saves if something changed. After a failed save it waits for the next change before trying again,
    // so a full disk costs one attempt per change, not one per frame.
    void FlushIfDirty();

    // False when what is saved will not outlive this run (the browser keeps nothing for the page): the
    // game plays on and tells the player once.
    static bool Lasting();

    // Every key with its value, sorted by key: ints as JSON integers, floats as JSON numbers.
    nlohmann::json ToJson() const;

    // True when `path` (through links) is the settings file `file` or one of the files kept beside it:
    // its temporary and moved-aside copies and its lock, all named "<file>...". Writing any of them from
    // outside would destroy records.
    static bool OwnsPath(const std::filesystem::path& file, const std::filesystem::path& path);
    // The lock file that keeps a second process off `file` (see DataFolderLock).
    static std::filesystem::path LockFile(const std::filesystem::path& file) { return file.string() + ".lock"; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int32_t, float>;

    void Set(std::string_view key, Value value);
    void Load();
    std::string Parse(const std::string& text);  // what is wrong with the text; empty when it loaded
    void MoveAside(const std::string& reason);
    void KeepUnread(const std::string& reason);
    void RemoveStaleTemporaries();
    bool WriteFile();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool retryPending_ = false;  // a save failed and nothing changed since
    bool writable_ = true;       // false: memory only (no file, or a damaged file that could not be moved)
};

}  // namespace dunk
