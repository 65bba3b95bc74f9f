#pragma once
// Where the leaderboard keeps its games and best scores: SQLite in one file (one server) or PostgreSQL (any
// number of servers sharing one database). Every query is a prepared statement with bound values; no text
// from a request is ever part of SQL. Thread-safe: the HTTP threads share one store.
//
// Two tables: every game judged (accepted or rejected, with the reason), keyed by (player, game) so the
// same game sent again finds its first verdict; and each player's best accepted score per mode, from which
// ranks are counted (higher score first; of equal scores the one reached first).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dunk::board {

struct JudgedGame {
    std::string player, game, mode, name, address;
    int32_t score = 0, level = 0, shots = 0;
    bool accepted = false;
    std::string reason;   // why rejected
    int64_t atUs = 0;     // when judged, microseconds since 1970
};

struct Verdict {
    bool accepted = false;
    std::string reason;
};

struct BoardRow {
    int64_t rank = 0;
    std::string player, name;
    int32_t score = 0, level = 0;
};

struct RankInfo {
    int64_t rank = 0;
    int32_t score = 0;
    std::vector<BoardRow> around;  // the player's row with up to `around` rows on each side
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // The verdict already given for this game, if any.
    virtual std::optional<Verdict> FindGame(const std::string& player, const std::string& game) = 0;
    // Stores the game's verdict, and an accepted score as the player's best when it is higher. A game
    // already stored is left as it was: false, and the first verdict stands.
    virtual bool Record(const JudgedGame& game) = 0;
    virtual std::vector<BoardRow> Top(const std::string& mode, int limit) = 0;
    virtual std::optional<RankInfo> Rank(const std::string& mode, const std::string& player, int around) = 0;
    // Counts for tests and the load run.
    virtual int64_t CountGames() = 0;
    virtual int64_t CountBest(const std::string& mode) = 0;

    // "sqlite:PATH" or "postgresql://..." (also "postgres://"); null with `problem` set otherwise.
    static std::unique_ptr<ScoreStore> Open(const std::string& address, std::string& problem);
};

}  // namespace dunk::board
