/*
 * Picks the store by the address's prefix: SQLite gets only the path after it, PostgreSQL the
 * whole address.
 */
#include "ScoreStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace dunk::board {

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& address, std::string& problem) {
    // The bare prefix, 7 characters, names no file and is refused.
    if (address.rfind("sqlite:", 0) == 0 && address.size() > 7) return SqliteStore::Open(address.substr(7), problem);
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        return PostgresStore::Open(address, problem);
    }
    problem = "--db must be sqlite:PATH or postgresql://...";
    return nullptr;
}

}  // namespace dunk::board
