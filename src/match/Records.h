#pragma once
// The keys of the records kept in the stored settings between runs, and the two ways they change: a best
// score or level record is only ever raised, a lifetime total only ever added to. Every reader and writer
// of a record goes through these names.
#include <cstdint>

namespace dunk {

class Settings;

class Records {
public:
    static constexpr const char* kHighScore = "HighScore";
    static constexpr const char* kHighScoreSpreeMode = "HighScoreSpreeMode";
    static constexpr const char* kMaxLevel = "MaxLevel";
    static constexpr const char* kMaxLevelSpreeMode = "MaxLevelSpreeMode";
    static constexpr const char* kTotalShoots = "TotalShoots";
    static constexpr const char* kTotalSuccessShoots = "TotalSuccessShoots";
    static constexpr const char* kTutorAvailability = "TutorAvailability";
    static constexpr const char* kStartGameTime = "StartGameTime";

    // Whether `key` holds a whole number. A key that holds a float (a damaged or hand-edited file) counts
    // as absent, so the next write replaces it with a proper record.
    static bool HasInt(const Settings& settings, const char* key);
    // The stored whole number, or `absent` when there is none.
    static int32_t Read(const Settings& settings, const char* key, int32_t absent = 0);
    // Stores `value` if the key is absent or holds less; records never go down.
    static void Raise(Settings& settings, const char* key, int32_t value);
    // Stores the stored value (0 when absent) + `count`, held within the 32-bit range.
    static void AddToTotal(Settings& settings, const char* key, int32_t count);
};

}  // namespace dunk
