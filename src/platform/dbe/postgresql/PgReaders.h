#pragma once
// Connections beside a PostgreSQL connection that run its detail statements ahead, in
// other backends than the one that runs its main statement: one backend runs one
// statement at a time, and a book's thousands of detail runs would otherwise wait for
// the main statement's batches and it for them.
//
// A reader is opened with the connection's own parameters and session settings, and
// takes (Sync) what the connection's statements may depend on as it is now: its
// session's settings (the company, the NLS parameters). Like the connection's own
// statements outside a stricter transaction, each run on a reader sees what is
// committed when it runs (READ COMMITTED): the same rows the connection would read,
// but for what its own transaction changed and has not committed. Sync tells which
// tables it has changed, and a statement that reads one of them is left to the
// connection (PgCursor); so is any statement while the connection is in a transaction
// of a stricter isolation level. (Its snapshot cannot be shared instead:
// pg_export_snapshot fails inside a savepoint, and would stop the run there.) Private
// tables (pg_temp) are the connection's alone: a statement that reads one is left to
// it too.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "dbe/postgresql/PgDb.h"

namespace vazod::dbe::postgresql {

class PgReaders {
  public:
    explicit PgReaders(size_t count) : count_(count) {}

    // Opens the readers (on first use) and gives them `main`'s state as of its current
    // generation (PgDb::generation), once per generation. False when they cannot be
    // used now: a failed or stricter transaction on `main`, or a reader that cannot be
    // opened or set up (from then on none is used).
    bool Sync(PgDb &main);
    // The tables (schema.name) `main`'s transaction changed, as of the last Sync.
    const std::set<std::string> &Changed() const { return changed_; }
    size_t Count() const { return dbs_.size(); }
    const std::shared_ptr<PgDb> &At(size_t i) const { return dbs_[i]; }
    // Cancels what the readers run (Connection::Interrupt; from any thread).
    void Cancel();

  private:
    void Open(PgDb &main);

    size_t count_;
    std::mutex lock_; // dbs_ against Cancel
    std::vector<std::shared_ptr<PgDb>> dbs_;
    unsigned long synced_ = 0; // the generation of `main` given to the readers (0: none)
    bool usable_ = false;      // as of that generation
    std::set<std::string> changed_;
    bool broken_ = false;
};

// The relations (schema.name, lower case) the plan of the prepared statement `name`
// reads with `params`, views expanded; none (and `private` set) when it reads a
// private table. Raises dbe::Error.
std::set<std::string> PlanRelations(PgDb &db, const std::string &name,
                                    const std::vector<const char *> &params, bool &readsPrivate);

} // namespace vazod::dbe::postgresql
