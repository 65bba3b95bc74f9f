/*
 * Runs the store's prepared statements over one libpq connection. Open connects, makes the tables
 * under an advisory lock and prepares each statement under a name built from its number; Run then
 * executes by that name and returns the rows as text. Prepared statements belong to the database
 * session, so Run prepares them again after a reconnect. Failures in Open come back as a null
 * store with `problem` set, those in Run as exceptions.
 */
#include "PostgresStore.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "Sql.h"

namespace dunk::board {

namespace {
std::string Name(int stmt) { return "dunk" + std::to_string(stmt); }
}  // namespace

std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& address, std::string& problem) {
    std::unique_ptr<PostgresStore> store(new PostgresStore());
    store->conn_ = PQconnectdb(address.c_str());
    // PQconnectdb gives a handle even when connecting fails. The message is read from it first;
    // the return then destroys the store, whose destructor frees it.
    if (PQstatus(store->conn_) != CONNECTION_OK) {
        problem = std::string("PostgreSQL: ") + PQerrorMessage(store->conn_);
        return nullptr;
    }
    PQsetNoticeProcessor(store->conn_, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
    // Several instances may start at once against a new database: one of them makes the tables.
    PGresult* lock = PQexec(store->conn_, "SELECT pg_advisory_lock(7411)");
    PQclear(lock);
    for (const char* statement : sql::kSchema) {
        PGresult* r = PQexec(store->conn_, statement);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) problem = std::string("PostgreSQL: the tables cannot be made: ") + PQerrorMessage(store->conn_);
        PQclear(r);
        // No unlock is needed on this path: the lock belongs to the session, which ends when the
        // store is destroyed.
        if (!ok) return nullptr;
    }
    PQclear(PQexec(store->conn_, "SELECT pg_advisory_unlock(7411)"));
    if (!store->Prepare(problem)) return nullptr;
    return store;
}

bool PostgresStore::Prepare(std::string& problem) {
    for (int i = 0; i < kStmtCount; ++i) {
        // No parameter types are given, so the server infers them from the statement; that is what
        // lets Run send integers as text.
        PGresult* r = PQprepare(conn_, Name(i).c_str(), Text(i), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) problem = std::string("PostgreSQL: a statement does not prepare: ") + PQerrorMessage(conn_);
        PQclear(r);
        if (!ok) return false;
    }
    return true;
}

PostgresStore::~PostgresStore() { PQfinish(conn_); }

SqlStore::Rows PostgresStore::Run(Stmt stmt, const std::vector<Param>& params, int64_t* changed) {
    // A connection lost between requests is made again once (its prepared statements with it).
    if (PQstatus(conn_) != CONNECTION_OK) {
        PQreset(conn_);
        std::string problem;
        if (PQstatus(conn_) != CONNECTION_OK || !Prepare(problem)) throw std::runtime_error("PostgreSQL: the connection is lost");
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const Param& p : params) {
        texts.push_back(std::holds_alternative<int64_t>(p) ? std::to_string(std::get<int64_t>(p)) : std::get<std::string>(p));
    }
    // These pointers lead into `texts`, which must therefore be complete before this loop and stay
    // unchanged until the statement has run.
    std::vector<const char*> values;
    for (const std::string& t : texts) values.push_back(t.c_str());
    PGresult* r = PQexecPrepared(conn_, Name(stmt).c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    // A statement that returns no rows ends in COMMAND_OK, one that can return rows in TUPLES_OK,
    // even with none found.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string error = PQerrorMessage(conn_);
        PQclear(r);
        throw std::runtime_error("PostgreSQL: " + error);
    }
    Rows rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<std::string> row;
        // libpq gives an empty string for an SQL NULL, so a caller cannot tell the two apart.
        for (int c = 0; c < PQnfields(r); ++c) row.emplace_back(PQgetvalue(r, i, c));
        rows.push_back(std::move(row));
    }
    // The count arrives as text owned by `r`, so it is read before PQclear; where a statement has
    // no count the text is empty and becomes 0.
    if (changed != nullptr) *changed = std::atoll(PQcmdTuples(r));
    PQclear(r);
    return rows;
}

}  // namespace dunk::board
