#pragma once
// The check of a connection's storage, run beside the work that reads it: started when
// a run starts, on connections and threads of its own (Connection::StorageCheckParts),
// and waited for before what the run made is committed. A damaged file ends a query
// early as if the rows stopped there: a book printed from it would look whole.
//
//   dbe::StorageCheck check(connection);   // starts now
//   ... the queries, the layout, the file written beside its target ...
//   if (!check.Damage().empty()) fail;     // waits for the check to end; before the rename
//
// Destroying it stops the check and waits for its threads.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dbe/Api.h"
#include "dbe/Connection.h"

namespace vazod::dbe {

class VAZOD_DBE_API StorageCheck {
  public:
    // `threads` at most (0: a few, by the processors the machine has).
    explicit StorageCheck(Connection &connection, unsigned threads = 0);
    ~StorageCheck();
    StorageCheck(const StorageCheck &) = delete;
    StorageCheck &operator=(const StorageCheck &) = delete;

    // The damage found, one line per damaged file or table ("FILE: what"), once the
    // check has ended (waits for it); empty when the storage is sound.
    const std::vector<std::string> &Damage();
    // Whether the check has ended (Damage then returns at once).
    bool Done() const { return remaining_.load() == 0; }
    // Stops the check; Damage then holds what was found so far.
    void Stop();

  private:
    void Work();

    std::vector<Connection::StoragePart> parts_;
    std::vector<std::vector<std::string>> found_; // [part]
    std::atomic<size_t> next_{0};
    std::atomic<size_t> remaining_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
    std::mutex joining_;
    bool joined_ = false;
    std::vector<std::string> damage_;
};

} // namespace vazod::dbe
