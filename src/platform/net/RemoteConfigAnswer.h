#pragma once
// The answer of the remote configuration service, read from its bytes: a JSON object whose members are
// the configuration keys, each a boolean, a number or a text ({"SetAdmobOn": true, ...}). A pure function
// of the bytes (no I/O, no log, no global state), so it can be fuzzed and reused for the cached copy.
//
// The whole answer is refused when it is empty, larger than kMaxBytes, not JSON, or not an object; then
// nothing of it is used. Within an accepted answer, a member that is not a plain value (an object, an
// array, null, or a text longer than kMaxTextBytes) is left out and named in `notes`; a key of the wrong
// type for its reader reads as the reader's fallback.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dunk {

class RemoteConfigAnswer {
public:
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr size_t kMaxKeys = 256;
    static constexpr size_t kMaxTextBytes = 1024;

    using Value = std::variant<bool, double, std::string>;

    struct Result;
    static Result Parse(std::string_view bytes);

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    // The key's value when it is a boolean; `fallback` when it is missing or of another type.
    bool GetBool(std::string_view key, bool fallback = false) const;
    // True when the key is present with a value that is not a boolean.
    bool IsWrongType(std::string_view key) const;
    size_t Size() const { return values_.size(); }

private:
    std::map<std::string, Value, std::less<>> values_;
};

struct RemoteConfigAnswer::Result {
    std::optional<RemoteConfigAnswer> answer;  // empty: refused
    std::string problem;                       // why it was refused
    std::vector<std::string> notes;            // members left out of an accepted answer
};

}  // namespace dunk
