#pragma once
// The keys of the records kept in the stored settings between runs, the values each may hold, and the two
// ways they change: a best score or level record is only ever raised, a lifetime total only ever added to.
// Every reader and writer of a record goes through these names. A stored value outside its key's range (a
// hand-edited or foreign file: a negative total, level 9 of 5) reads as absent for that key, so the next
// write replaces it; LogOutOfRange() says so once, when the store is opened.
#include <cstdint>

namespace dunk {

class Log;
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

    // Levels of a game of each mode: the most a level record can hold.
    static constexpr int32_t kStandardLevels = 5;
    static constexpr int32_t kSpreeLevels = 12;

    // Whether `value` is one `key` may hold (any value for a key that is not a record's).
    static bool InRange(const char* key, int32_t value);
    // Logs, at error level, every record whose stored value is outside its range.
    static void LogOutOfRange(const Settings& settings, Log& log);

    // Whether `key` holds a whole number within its range. A key that holds a float or a value outside its
    // range (a damaged or hand-edited file) counts as absent, so the next write replaces it with a proper
    // record.
    static bool HasInt(const Settings& settings, const char* key);
    // The stored whole number, or `absent` when there is none.
    static int32_t Read(const Settings& settings, const char* key, int32_t absent = 0);
    // The whole number stored, even one outside the key's range, or `absent` when there is none: for the
    // records panel's stars, which leave an out-of-range level record to the scene.
    static int32_t ReadAsStored(const Settings& settings, const char* key, int32_t absent = 0);
    // Stores `value` if the key is absent or holds less; records never go down.
    static void Raise(Settings& settings, const char* key, int32_t value);
    // Stores the stored value (0 when absent) + `count`, held within the key's range.
    static void AddToTotal(Settings& settings, const char* key, int32_t count);
};

}  // namespace dunk
