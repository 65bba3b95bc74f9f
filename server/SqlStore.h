#pragma once
// The store's logic over one database connection, shared by the SQLite and the PostgreSQL store: each
// runs the statements of Sql.h, prepared once when the connection opens. One connection, one lock: a
// server scales by running more instances against one PostgreSQL database.
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ScoreStore.h"

namespace dunk::board {

class SqlStore : public ScoreStore {
public:
    std::optional<Verdict> FindGame(const std::string& player, const std::string& game) override;
    bool Record(const JudgedGame& game) override;
    std::vector<BoardRow> Top(const std::string& mode, int limit) override;
    std::optional<RankInfo> Rank(const std::string& mode, const std::string& player, int around) override;
    int64_t CountGames() override;
    int64_t CountBest(const std::string& mode) override;

protected:
    enum Stmt { kFindGame, kInsertGame, kRaiseBest, kTop, kMine, kAheadCount, kAhead, kBehind, kCountGames, kCountBest,
                kBegin, kCommit, kRollback, kStmtCount };
    using Param = std::variant<int64_t, std::string>;
    using Rows = std::vector<std::vector<std::string>>;  // every value as text
    // The statements' SQL, by Stmt.
    static const char* Text(int stmt);
    // Runs a prepared statement; `changed` gets the rows it changed. Throws std::runtime_error on failure.
    virtual Rows Run(Stmt stmt, const std::vector<Param>& params, int64_t* changed = nullptr) = 0;

private:
    BoardRow RowOf(const std::vector<std::string>& row, int64_t rank) const;
    std::mutex mutex_;
};

}  // namespace dunk::board
