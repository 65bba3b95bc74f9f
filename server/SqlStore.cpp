/*
 * Turns the store's questions into runs of prepared statements, which a derived class carries out
 * through Run, with every result value as text. Each public method holds mutex_ for its whole
 * length, so a transaction, or a rank made of several queries, is not interleaved with another
 * thread's work on the same connection. The mutex is not recursive: these methods must not call
 * one another.
 */
#include "SqlStore.h"

#include <algorithm>

#include "Sql.h"

namespace dunk::board {

const char* SqlStore::Text(int stmt) {
    // Indexed by Stmt, so the order here must follow the enum exactly; a swapped pair would run
    // the wrong SQL.
    static constexpr const char* kTexts[kStmtCount] = {
        sql::kFindGame, sql::kInsertGame, sql::kRaiseBest, sql::kTop, sql::kMine, sql::kAheadCount, sql::kAhead,
        sql::kBehind, sql::kCountGames, sql::kCountBest, "BEGIN", "COMMIT", "ROLLBACK"};
    return kTexts[stmt];
}

std::optional<Verdict> SqlStore::FindGame(const std::string& player, const std::string& game) {
    std::lock_guard lock(mutex_);
    const Rows rows = Run(kFindGame, {player, game});
    if (rows.empty()) return std::nullopt;
    return Verdict{rows[0][0] == "1", rows[0][1]};
}

bool SqlStore::Record(const JudgedGame& g) {
    std::lock_guard lock(mutex_);
    Run(kBegin, {});
    try {
        int64_t inserted = 0;
        Run(kInsertGame, {g.player, g.game, g.mode, g.name, int64_t{g.score}, int64_t{g.level}, int64_t{g.shots},
                          int64_t{g.accepted ? 1 : 0}, g.reason, g.address, g.atUs},
            &inserted);
        // A repeated game inserts 0 rows and so does not touch the best score. The statement
        // itself replaces only a lower score, so an equal one leaves the earlier time, and with it
        // the place, as it was.
        if (inserted > 0 && g.accepted) Run(kRaiseBest, {g.mode, g.player, g.name, int64_t{g.score}, int64_t{g.level}, g.atUs});
        Run(kCommit, {});
        return inserted > 0;
    } catch (...) {
        // A failing rollback is swallowed so that the caller gets the first error.
        try {
            Run(kRollback, {});
        } catch (...) {
        }
        throw;
    }
}

BoardRow SqlStore::RowOf(const std::vector<std::string>& row, int64_t rank) const {
    return BoardRow{rank, row[0], row[1], static_cast<int32_t>(std::stol(row[2])), static_cast<int32_t>(std::stol(row[3]))};
}

std::vector<BoardRow> SqlStore::Top(const std::string& mode, int limit) {
    std::lock_guard lock(mutex_);
    std::vector<BoardRow> out;
    for (const auto& row : Run(kTop, {mode, int64_t{limit}})) out.push_back(RowOf(row, static_cast<int64_t>(out.size()) + 1));
    return out;
}

std::optional<RankInfo> SqlStore::Rank(const std::string& mode, const std::string& player, int around) {
    std::lock_guard lock(mutex_);
    const Rows mine = Run(kMine, {mode, player});
    if (mine.empty()) return std::nullopt;
    const int64_t negScore = std::stoll(mine[0][0]);
    const int64_t achieved = std::stoll(mine[0][1]);
    RankInfo info;
    info.score = static_cast<int32_t>(-negScore);
    info.rank = std::stoll(Run(kAheadCount, {mode, negScore, achieved, player})[0][0]) + 1;
    if (around > 0) {
        // The nearest rows come first, so they are reversed into board order. For rank 5 and
        // around 2 the query gives ranks 4 and 3; once reversed, numbering starts at 5 - 2 = 3.
        // Near the top fewer rows come back, and the start follows their real number.
        Rows ahead = Run(kAhead, {mode, negScore, achieved, player, int64_t{around}});
        std::reverse(ahead.begin(), ahead.end());
        int64_t rank = info.rank - static_cast<int64_t>(ahead.size());
        for (const auto& row : ahead) info.around.push_back(RowOf(row, rank++));
    }
    info.around.push_back(BoardRow{info.rank, player, mine[0][2], info.score, static_cast<int32_t>(std::stol(mine[0][3]))});
    if (around > 0) {
        int64_t rank = info.rank + 1;
        for (const auto& row : Run(kBehind, {mode, negScore, achieved, player, int64_t{around}})) info.around.push_back(RowOf(row, rank++));
    }
    return info;
}

int64_t SqlStore::CountGames() {
    std::lock_guard lock(mutex_);
    return std::stoll(Run(kCountGames, {})[0][0]);
}

int64_t SqlStore::CountBest(const std::string& mode) {
    std::lock_guard lock(mutex_);
    return std::stoll(Run(kCountBest, {mode})[0][0]);
}

}  // namespace dunk::board
