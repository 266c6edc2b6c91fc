#pragma once
// Savepoints inside a database's open transaction: rolling back to one undoes
// what came after it and nothing before, and the transaction goes on. Each
// step takes the latest savepoint set.
#include "platform/data/driver.hpp"
#include "platform/data/file_errors.hpp"

namespace clinora::data {

enum class SavepointStep { Set, RollBack, Release };

// 0, 48 outside a transaction (65 for a rollback), 80 for a database whose
// driver has none.
int savepoint(Database& db, SavepointStep step);

// Each driver's part: 80 when the database is not one of its own.
int sqliteSavepoint(Database& db, SavepointStep step);
int serverSavepoint(Database& db, SavepointStep step);

// A step on a driver's own database class, given it is one (else 80).
template <class Own>
int savepointOf(Database& db, SavepointStep step) {
    auto* own = dynamic_cast<Own*>(&db);
    if (!own) return ERR_UNSUPPORTED;
    switch (step) {
    case SavepointStep::Set: return own->savepoint();
    case SavepointStep::RollBack: return own->rollbackToSavepoint();
    case SavepointStep::Release: return own->releaseSavepoint();
    }
    return ERR_UNSUPPORTED;
}

}  // namespace clinora::data
