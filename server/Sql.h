#pragma once
// The leaderboard's SQL, the same text for SQLite and PostgreSQL: parameters are $1, $2, ... and each
// first appears in its number's order (SQLite numbers named parameters by first appearance).
namespace dunk::board::sql {

inline constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS games (player TEXT NOT NULL, game TEXT NOT NULL, mode TEXT NOT NULL, "
    "name TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL, shots INTEGER NOT NULL, "
    "accepted INTEGER NOT NULL, reason TEXT NOT NULL, address TEXT NOT NULL, judged_at BIGINT NOT NULL, "
    "PRIMARY KEY (player, game))",
    // Board order is one ascending key: the score negated, then when it was reached, then the player, so a
    // rank and the rows around it are range scans of one index.
    "CREATE TABLE IF NOT EXISTS best (mode TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL, "
    "score INTEGER NOT NULL, neg_score INTEGER NOT NULL, level INTEGER NOT NULL, achieved BIGINT NOT NULL, "
    "PRIMARY KEY (mode, player))",
    "CREATE INDEX IF NOT EXISTS best_order ON best (mode, neg_score, achieved, player)",
};

inline constexpr const char* kFindGame = "SELECT accepted, reason FROM games WHERE player = $1 AND game = $2";
inline constexpr const char* kInsertGame =
    "INSERT INTO games (player, game, mode, name, score, level, shots, accepted, reason, address, judged_at) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) ON CONFLICT (player, game) DO NOTHING";
inline constexpr const char* kRaiseBest =
    "INSERT INTO best (mode, player, name, score, neg_score, level, achieved) VALUES ($1, $2, $3, $4, -CAST($4 AS INTEGER), $5, $6) "
    "ON CONFLICT (mode, player) DO UPDATE SET name = excluded.name, score = excluded.score, "
    "neg_score = excluded.neg_score, level = excluded.level, achieved = excluded.achieved "
    "WHERE excluded.score > best.score";
inline constexpr const char* kTop =
    "SELECT player, name, score, level FROM best WHERE mode = $1 "
    "ORDER BY neg_score ASC, achieved ASC, player ASC LIMIT $2";
inline constexpr const char* kMine =
    "SELECT neg_score, achieved, name, level FROM best WHERE mode = $1 AND player = $2";
// Rows ahead of (neg_score $2, achieved $3, player $4): their count is the rank less one.
inline constexpr const char* kAheadCount =
    "SELECT COUNT(*) FROM best WHERE mode = $1 AND (neg_score, achieved, player) < ($2, $3, $4)";
inline constexpr const char* kAhead =
    "SELECT player, name, score, level FROM best WHERE mode = $1 AND (neg_score, achieved, player) < ($2, $3, $4) "
    "ORDER BY neg_score DESC, achieved DESC, player DESC LIMIT $5";
inline constexpr const char* kBehind =
    "SELECT player, name, score, level FROM best WHERE mode = $1 AND (neg_score, achieved, player) > ($2, $3, $4) "
    "ORDER BY neg_score ASC, achieved ASC, player ASC LIMIT $5";
inline constexpr const char* kCountGames = "SELECT COUNT(*) FROM games";
inline constexpr const char* kCountBest = "SELECT COUNT(*) FROM best WHERE mode = $1";

}  // namespace dunk::board::sql
