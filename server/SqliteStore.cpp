/*
 * Opens one SQLite file, prepares the statements once and runs them by index for SqlStore. Open
 * must create the tables before preparing, because SQLite looks up table names while it prepares.
 * Run resets, binds, steps through the rows and resets again, so a statement is ready for its next
 * use. The connection is opened without SQLite's own mutex and relies on the lock SqlStore holds
 * around Run.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include "Sql.h"

namespace dunk::board {

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& problem) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    // On failure SQLite may still hand back a handle, which carries the message; the store's
    // destructor closes it, here and on the later early returns.
    if (sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        problem = "the SQLite database " + path + " cannot be opened: " +
                  (store->db_ != nullptr ? sqlite3_errmsg(store->db_) : "out of memory");
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_, 5000);
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        sqlite3_exec(store->db_, setup, nullptr, nullptr, nullptr);
    }
    for (const char* statement : sql::kSchema) {
        char* error = nullptr;
        if (sqlite3_exec(store->db_, statement, nullptr, nullptr, &error) != SQLITE_OK) {
            problem = std::string("the SQLite database cannot be set up: ") + (error != nullptr ? error : "");
            sqlite3_free(error);
            return nullptr;
        }
    }
    for (int i = 0; i < kStmtCount; ++i) {
        if (sqlite3_prepare_v3(store->db_, Text(i), -1, SQLITE_PREPARE_PERSISTENT, &store->stmts_[i], nullptr) != SQLITE_OK) {
            problem = std::string("a statement does not prepare: ") + sqlite3_errmsg(store->db_);
            return nullptr;
        }
    }
    return store;
}

SqliteStore::~SqliteStore() {
    // Statements go first: sqlite3_close refuses to close while one is left. Finalizing null does
    // nothing, so a half-opened store can be destroyed too.
    for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
    sqlite3_close(db_);
}

SqlStore::Rows SqliteStore::Run(Stmt which, const std::vector<Param>& params, int64_t* changed) {
    sqlite3_stmt* s = stmts_[which];
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (size_t i = 0; i < params.size(); ++i) {
        // $1 is a name to SQLite, not a position, so its index is looked up; a number used twice,
        // as $4 in kRaiseBest, has one index.
        const std::string name = "$" + std::to_string(i + 1);
        const int at = sqlite3_bind_parameter_index(s, name.c_str());
        if (at == 0) continue;
        if (const auto* n = std::get_if<int64_t>(&params[i])) {
            sqlite3_bind_int64(s, at, *n);
        } else {
            const std::string& text = std::get<std::string>(params[i]);
            sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    Rows rows;
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            const std::string error = sqlite3_errmsg(db_);
            sqlite3_reset(s);
            throw std::runtime_error("SQLite: " + error);
        }
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            row.emplace_back(text != nullptr ? text : "");
        }
        rows.push_back(std::move(row));
    }
    // The count belongs to the latest INSERT, UPDATE or DELETE, so it says nothing about a SELECT.
    if (changed != nullptr) *changed = sqlite3_changes64(db_);
    sqlite3_reset(s);
    return rows;
}

}  // namespace dunk::board
