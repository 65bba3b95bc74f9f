/*
 * Turns an optional JSON file into a settings record that starts out full of defaults and is
 * overwritten member by member. Problems go to the log and not to the caller, who gets the record
 * with whatever was not replaced, so a partly wrong file still applies its good members.
 */
#include "platform/net/ServiceConfig.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/backend/FileStore.h"
#include "platform/Log.h"

namespace dunk {

namespace {
constexpr size_t kMaxFileBytes = 16 * 1024;

// An absent key leaves the field alone without a message, while an empty string in the file does
// replace the default.
void ReadText(const nlohmann::json& doc, const char* key, std::string& field, Log& log, const std::string& file) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string()) {
        log.Error("Service configuration " + file + ": \"" + key + "\" is not a text; the default is kept");
        return;
    }
    field = it->get<std::string>();
}
}  // namespace

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file, Log& log) {
    ServiceConfig config;
    std::error_code ec;
    // The error_code overload returns false when the query itself fails, so that case also gives
    // the defaults without a message.
    if (file.empty() || !std::filesystem::exists(file, ec)) return config;
    std::string bytes, error;
    if (!FileStore::Read(file, kMaxFileBytes, bytes, error)) {
        log.Error("Service configuration not read: " + error + "; online services use their defaults");
        return config;
    }
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error yields a discarded value, which is no object either, so
    // it ends here too.
    if (!doc.is_object()) {
        log.Error("Service configuration " + file.string() + " is not a JSON object; online services use their defaults");
        return config;
    }
    const std::string name = file.string();
    ReadText(doc, "remoteConfig", config.remoteConfigUrl, log, name);
    ReadText(doc, "adServer", config.adServerUrl, log, name);
    ReadText(doc, "videoGameId", config.videoGameId, log, name);
    ReadText(doc, "displayAppId", config.displayAppId, log, name);
    ReadText(doc, "displayInterstitialId", config.displayInterstitialId, log, name);
    if (const auto it = doc.find("timeoutMs"); it != doc.end()) {
        if (it->is_number_integer()) {
            // Clamped in 64 bits before narrowing: 5000000000 becomes 30000 and 20 becomes 100.
            config.timeoutMs = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), kMinTimeoutMs, kMaxTimeoutMs));
        } else {
            log.Error("Service configuration " + name + ": \"timeoutMs\" is not a whole number; the default is kept");
        }
    }
    return config;
}

}  // namespace dunk
