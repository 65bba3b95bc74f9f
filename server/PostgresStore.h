#pragma once
// The store in PostgreSQL (libpq): any number of server instances may share one database; the primary
// keys and ON CONFLICT settle two instances judging the same game at once.
#include <memory>
#include <string>

#include "SqlStore.h"

struct pg_conn;

namespace dunk::board {

class PostgresStore : public SqlStore {
public:
    static std::unique_ptr<PostgresStore> Open(const std::string& address, std::string& problem);
    ~PostgresStore() override;

protected:
    Rows Run(Stmt stmt, const std::vector<Param>& params, int64_t* changed) override;

private:
    PostgresStore() = default;
    bool Prepare(std::string& problem);
    pg_conn* conn_ = nullptr;
};

}  // namespace dunk::board
