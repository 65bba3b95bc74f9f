#pragma once
// The store in one SQLite file (WAL journal, so readers do not wait for a writer).
#include <memory>
#include <string>

#include "SqlStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dunk::board {

class SqliteStore : public SqlStore {
public:
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& problem);
    ~SqliteStore() override;

protected:
    Rows Run(Stmt stmt, const std::vector<Param>& params, int64_t* changed) override;

private:
    SqliteStore() = default;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
};

}  // namespace dunk::board
