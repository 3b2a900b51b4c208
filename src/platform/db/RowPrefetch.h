#pragma once
// A dataset's rows read ahead on a thread of its own: the cursor stepped and each row
// copied while the rows before it are used (laid out into pages), a bounded number of
// rows ahead. While it runs the cursor is its own; Stop gives it back.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "db/RowWindow.h"

namespace vazod::db {

class RowPrefetch {
  public:
    // Starts reading `cursor` (positioned on a row already taken) from its next row.
    RowPrefetch(dbe::Cursor &cursor, int columns, size_t capacity);
    ~RowPrefetch() { Stop(); }
    RowPrefetch(const RowPrefetch &) = delete;
    RowPrefetch &operator=(const RowPrefetch &) = delete;

    // The next row, moved into `row` (waiting for it); false at the end. Raises what
    // the cursor raised, where the rows stopped.
    bool Next(Row &row);
    // A row done with, whose strings keep their room for the rows to come.
    void Recycle(Row &&row);
    // Stops reading and waits for the thread.
    void Stop();

  private:
    void Read();

    dbe::Cursor &cursor_;
    const int columns_;
    const size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Row> ready_;
    std::vector<Row> spare_;
    bool ended_ = false, stopping_ = false;
    bool waiting_ = false; // Next waits for a row
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace vazod::db
