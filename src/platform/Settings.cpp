#include "platform/Settings.h"

#include "platform/backend/FileStore.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace dunk {

namespace {

using nlohmann::json;

// Real settings files are a few hundred bytes; anything this large is not ours and is not read into memory.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// The bits of a float (std::bit_cast is missing from the browser toolchain's library).
uint32_t FloatBits(float value) {
    static_assert(sizeof(uint32_t) == sizeof(float));
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string Quoted(std::string_view text) {
    // Built by appending: GCC 12 reports a false -Wrestrict for "\"" + std::string at -O3.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::optional<int32_t> ExactInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Only values a 32-bit float holds exactly are accepted: our own files always round-trip bit for bit, so
// anything else was not written by us and reading it would silently change it.
std::optional<float> ExactFloat(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        const auto f = static_cast<float>(u);
        if (f >= 0x1p64f || static_cast<uint64_t>(f) != u) return std::nullopt;  // guard: the cast back is UB
        return f;
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        const auto f = static_cast<float>(i);
        if (f >= 0x1p63f || static_cast<int64_t>(f) != i) return std::nullopt;
        return f;
    }
    if (value.is_number_float()) {
        const auto d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
        const auto f = static_cast<float>(d);
        if (static_cast<double>(f) != d) return std::nullopt;
        return f;
    }
    return std::nullopt;
}

// JSON text must be UTF-8; a key that is not would make every later save throw.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Temporary files of a save (FileStore): "<settings file>.tmp-" and six characters.
constexpr std::string_view kTempInfix = FileStore::kTempInfix;
constexpr size_t kTempSuffixLength = FileStore::kTempSuffixLength;

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

}  // namespace

Settings::Settings(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (file_.empty()) {
        writable_ = false;
        return;
    }
    Load();
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t Settings::GetInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

void Settings::SetInt(std::string_view key, int32_t value) { Set(key, value); }

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_.Error("Settings: refused SetFloat(" + Quoted(key) + ") with a value that is not finite");
        return;
    }
    Set(key, value);
}

void Settings::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        const Value& old = it->second;
        // Compare bits, not values: 0.0f and -0.0f are different settings to store.
        const bool same = old.index() == value.index() &&
                          (std::holds_alternative<int32_t>(old)
                               ? std::get<int32_t>(old) == std::get<int32_t>(value)
                               : FloatBits(std::get<float>(old)) == FloatBits(std::get<float>(value)));
        if (same) return;
        it->second = value;
    } else {
        if (!IsValidUtf8(key)) {
            log_.Error("Settings: refused a key that is not valid UTF-8");
            return;
        }
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
    retryPending_ = false;
}

bool Settings::Lasting() { return FileStore::Lasting(); }

bool Settings::Save() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!writable_) {
        log_.Error("Settings not saved to " + file_.string() + ": the store is memory-only (see the earlier error)");
        return false;
    }
    if (!WriteFile()) return false;
    dirty_ = false;
    retryPending_ = false;
    return true;
}

void Settings::FlushIfDirty() {
    if (!dirty_ || retryPending_) return;
    if (!Save()) retryPending_ = true;
}

json Settings::ToJson() const {
    json out = json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = *i;
        } else {
            out[key] = static_cast<double>(std::get<float>(value));  // exact: every float is a double
        }
    }
    return out;
}

bool Settings::OwnsPath(const std::filesystem::path& file, const std::filesystem::path& path) {
    std::error_code ec;
    // A hard link to the settings file is the file itself under another name.
    if (std::filesystem::equivalent(file, path, ec) && !ec) return true;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return false;
    const std::filesystem::path dir =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec).parent_path(), ec);
    if (ec || resolved.parent_path() != dir) return false;
    const std::string name = resolved.filename().string();
    const std::string own = file.filename().string();
    return name.compare(0, own.size(), own) == 0;
}

void Settings::Load() {
    const std::filesystem::path dir = file_.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            log_.Error("Settings: cannot create directory " + dir.string() + " (" + ec.message() +
                       "); settings are kept in memory only");
            writable_ = false;
            return;
        }
    }

    const auto status = std::filesystem::status(file_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;  // first run
    if (ec) return KeepUnread("cannot be examined: " + ec.message());

    RemoveStaleTemporaries();

    std::string text;
    bool unreadable = false;
    std::string problem = FileStore::ReadRegular(file_, kMaxFileBytes, text, &unreadable);
    if (unreadable) return KeepUnread(problem);
    if (problem.empty()) problem = Parse(text);
    if (!problem.empty()) MoveAside(problem);
}

// A file we may not read (another user's, an I/O error) may hold good records: it is neither moved nor
// saved over, and this run keeps its settings in memory.
void Settings::KeepUnread(const std::string& reason) {
    log_.Error("Settings file " + file_.string() + " " + reason +
               "; it is left as it is, and this run plays without saving its settings");
    writable_ = false;
}

std::string Settings::Parse(const std::string& text) {
    if (text.empty()) return "is empty";
    // The JSON reader keeps the last of a repeated key and drops the others without a word: a repeated
    // key (a second "ints" section) would lose records, so it marks the file as damaged.
    std::vector<std::set<std::string, std::less<>>> openObjects;
    std::string repeated;
    const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            openObjects.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!openObjects.empty()) openObjects.pop_back();
        } else if (event == json::parse_event_t::key && !openObjects.empty() && repeated.empty() &&
                   !openObjects.back().insert(parsed.get<std::string>()).second) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    const json doc = json::parse(text, noteKeys, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return "is not valid JSON (truncated or not a settings file)";
    if (!repeated.empty()) return "has the key " + Quoted(repeated) + " more than once in one object";
    if (!doc.is_object()) return "has no object at the top level";

    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [section, entries] : doc.items()) {
        const bool ints = section == "ints";
        if (!ints && section != "floats") return "has an unknown member " + Quoted(section);
        if (!entries.is_object()) return "has " + Quoted(section) + " that is not an object";
        for (const auto& [key, value] : entries.items()) {
            Value parsed;
            if (ints) {
                const auto i = ExactInt(value);
                if (!i) return "has " + section + "." + Quoted(key) + " that is not a 32-bit integer";
                parsed = *i;
            } else {
                const auto f = ExactFloat(value);
                if (!f) return "has " + section + "." + Quoted(key) + " that is not a 32-bit float";
                parsed = *f;
            }
            if (!loaded.emplace(key, parsed).second) return "has " + Quoted(key) + " both as an int and a float";
        }
    }
    values_ = std::move(loaded);
    return {};
}

// A save killed between creating its temporary file and the rename leaves that file behind. Only one process
// uses a data folder at a time (the folder lock), so any such file found at start-up is a leftover.
void Settings::RemoveStaleTemporaries() {
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    const std::string prefix = file_.filename().string() + std::string(kTempInfix);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;  // not one of ours
        if (FileStore::Remove(it->path())) log_.Info("Settings: removed " + it->path().string() + " left by an interrupted save");
    }
}

void Settings::MoveAside(const std::string& reason) {
    const std::string from = file_.string();
    const std::string base = from + ".damaged-" + UtcStamp();
    constexpr int kMaxAttempts = 1000;
    for (int n = 0; n < kMaxAttempts; ++n) {
        const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        std::string error;
        const FileStore::MoveResult result = FileStore::MoveAside(from, to, error);
        if (result == FileStore::MoveResult::TargetExists) continue;
        if (result == FileStore::MoveResult::Failed) {
            log_.Error("Settings file " + from + " " + reason + ", and it cannot be moved aside to " + to +
                       " (" + error + "); settings are kept in memory only so it is not overwritten");
            writable_ = false;
            return;
        }
        log_.Error("Settings file " + from + " " + reason + "; moved it to " + to + " and starting from empty settings");
        return;
    }
    log_.Error("Settings file " + from + " " + reason + ", and no free name to move it aside to was found;" +
               " settings are kept in memory only so it is not overwritten");
    writable_ = false;
}

bool Settings::WriteFile() {
    json doc = {{"ints", json::object()}, {"floats", json::object()}};
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            doc["ints"][key] = *i;
        } else {
            doc["floats"][key] = static_cast<double>(std::get<float>(value));
        }
    }
    std::string bytes;
    try {
        bytes = doc.dump(2) + "\n";
    } catch (const json::exception& e) {
        log_.Error("Settings not saved to " + file_.string() + ": " + e.what());
        return false;
    }

    std::string error;
    if (!FileStore::Write(file_, bytes, error)) {
        log_.Error("Settings not saved to " + file_.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace dunk
