#include "match/Records.h"

#include <algorithm>
#include <limits>

#include "platform/Settings.h"

namespace dunk {

namespace {
constexpr int32_t kNotAnInt = std::numeric_limits<int32_t>::min();
}

bool Records::HasInt(const Settings& settings, const char* key) {
    // GetInt gives the fallback for a key of the other type; no record is ever the smallest int32.
    return settings.HasKey(key) && settings.GetInt(key, kNotAnInt) != kNotAnInt;
}

int32_t Records::Read(const Settings& settings, const char* key, int32_t absent) {
    return HasInt(settings, key) ? settings.GetInt(key) : absent;
}

void Records::Raise(Settings& settings, const char* key, int32_t value) {
    if (!HasInt(settings, key) || settings.GetInt(key) < value) settings.SetInt(key, value);
}

void Records::AddToTotal(Settings& settings, const char* key, int32_t count) {
    const int64_t sum = static_cast<int64_t>(Read(settings, key, 0)) + count;
    const int64_t held = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min() + 1,
                                             std::numeric_limits<int32_t>::max());
    settings.SetInt(key, static_cast<int32_t>(held));
}

}  // namespace dunk
