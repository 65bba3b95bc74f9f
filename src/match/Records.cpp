#include "match/Records.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace dunk {

namespace {
constexpr int32_t kNotAnInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

struct RecordRange {
    const char* key;
    int32_t low;
    int32_t high;
};

// Scores and totals are counts; a level record counts completed levels. The tutorial flag has a rule of its
// own for other values (anything but 1 means done) and so no range here.
constexpr RecordRange kRecordRanges[] = {
    {Records::kHighScore, 0, kMost},
    {Records::kHighScoreSpreeMode, 0, kMost},
    {Records::kMaxLevel, 0, Records::kStandardLevels},
    {Records::kMaxLevelSpreeMode, 0, Records::kSpreeLevels},
    {Records::kTotalShoots, 0, kMost},
    {Records::kTotalSuccessShoots, 0, kMost},
};

const RecordRange* RangeOf(std::string_view key) {
    for (const RecordRange& range : kRecordRanges) {
        if (key == range.key) return &range;
    }
    return nullptr;
}
}  // namespace

bool Records::InRange(const char* key, int32_t value) {
    const RecordRange* range = RangeOf(key);
    return range == nullptr || (value >= range->low && value <= range->high);
}

void Records::LogOutOfRange(const Settings& settings, Log& log) {
    for (const RecordRange& range : kRecordRanges) {
        // GetInt gives the fallback for a key of the other type; no record is ever the smallest int32.
        if (!settings.HasKey(range.key)) continue;
        const int32_t value = settings.GetInt(range.key, kNotAnInt);
        if (value == kNotAnInt || InRange(range.key, value)) continue;
        log.Error(std::string("Stored record \"") + range.key + "\" holds " + std::to_string(value) + ", outside " +
                  std::to_string(range.low) + " to " + std::to_string(range.high) + "; it is read as absent");
    }
}

bool Records::HasInt(const Settings& settings, const char* key) {
    // GetInt gives the fallback for a key of the other type; no record is ever the smallest int32.
    if (!settings.HasKey(key)) return false;
    const int32_t value = settings.GetInt(key, kNotAnInt);
    return value != kNotAnInt && InRange(key, value);
}

int32_t Records::ReadAsStored(const Settings& settings, const char* key, int32_t absent) {
    if (!settings.HasKey(key)) return absent;
    const int32_t value = settings.GetInt(key, kNotAnInt);
    return value != kNotAnInt ? value : absent;
}

int32_t Records::Read(const Settings& settings, const char* key, int32_t absent) {
    return HasInt(settings, key) ? settings.GetInt(key) : absent;
}

void Records::Raise(Settings& settings, const char* key, int32_t value) {
    if (!HasInt(settings, key) || settings.GetInt(key) < value) settings.SetInt(key, value);
}

void Records::AddToTotal(Settings& settings, const char* key, int32_t count) {
    const int64_t sum = static_cast<int64_t>(Read(settings, key, 0)) + count;
    const RecordRange* range = RangeOf(key);
    const int64_t held = std::clamp<int64_t>(sum, range ? range->low : std::numeric_limits<int32_t>::min() + 1,
                                             range ? range->high : std::numeric_limits<int32_t>::max());
    settings.SetInt(key, static_cast<int32_t>(held));
}

}  // namespace dunk
