/*
 * Turns the service's bytes into a flat table of typed values. Parse first settles whether the
 * answer as a whole is accepted, then copies its members one by one, noting those it leaves out.
 * The getters look only at that table, and the JSON document is gone once Parse returns.
 */
#include "platform/net/RemoteConfigAnswer.h"

#include <nlohmann/json.hpp>

namespace dunk {

using nlohmann::json;

RemoteConfigAnswer::Result RemoteConfigAnswer::Parse(std::string_view bytes) {
    Result result;
    if (bytes.empty()) {
        result.problem = "the answer is empty";
        return result;
    }
    if (bytes.size() > kMaxBytes) {
        result.problem = "the answer is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    // Members below the top level are dropped while parsing, so no deep structure is ever built.
    const json::parser_callback_t keepTopLevel = [](int depth, json::parse_event_t event, json&) {
        // An object or array directly under the top one starts at depth 1 and is kept, so the loop
        // below can note its key; the values inside it are at depth 2 and dropped.
        return depth <= 1 || event == json::parse_event_t::key;
    };
    const json doc = json::parse(bytes.begin(), bytes.end(), keepTopLevel, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        result.problem = "the answer is not JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.problem = "the answer is not a JSON object";
        return result;
    }
    RemoteConfigAnswer answer;
    for (const auto& [key, value] : doc.items()) {
        // Only stored members count, and exactly 256 of them pass without a note.
        if (answer.values_.size() >= kMaxKeys) {
            result.notes.push_back("more than " + std::to_string(kMaxKeys) + " keys; the rest are left out");
            break;
        }
        if (value.is_boolean()) {
            answer.values_.emplace(key, value.get<bool>());
        } else if (value.is_number()) {
            // Integers become doubles too, so those beyond 2^53 may be rounded.
            answer.values_.emplace(key, value.get<double>());
        } else if (value.is_string() && value.get_ref<const std::string&>().size() <= kMaxTextBytes) {
            answer.values_.emplace(key, value.get<std::string>());
        } else {
            result.notes.push_back("\"" + key + "\" is not a boolean, number or short text; left out");
        }
    }
    result.answer = std::move(answer);
    return result;
}

bool RemoteConfigAnswer::GetBool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null for another type, so a stored number 1 reads as the fallback, not as true.
    const bool* value = std::get_if<bool>(&it->second);
    return value != nullptr ? *value : fallback;
}

bool RemoteConfigAnswer::IsWrongType(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && !std::holds_alternative<bool>(it->second);
}

}  // namespace dunk
