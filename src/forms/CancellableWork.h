#pragma once
// Database work that may take long (a book's queries over a long period) run on a
// thread of its own while the windows keep painting. After a moment a box tells
// what is being done and offers "Cancelar" (Esc too), which interrupts the
// statement running; until then input waits, so nothing starts twice.
//
//   RunCancellable(this, "Consultando o banco de dados...", [&] { OpenQueries(); },
//                  [connection] { connection->Interrupt(); });
//
// The work must not touch widgets. Returns when it ended; throws what it threw, or
// core::EAbort (a silent stop) when it was cancelled.

#include <QWidget>
#include <functional>
#include <string>

namespace vazod::saidas {

// How long the work runs before the box shows.
constexpr int kCancellableBoxDelayMs = 400;

void RunCancellable(QWidget *owner, const std::string &text, const std::function<void()> &work,
                    const std::function<void()> &interrupt);
// The same with the box's text asked of `status` (on the window's thread) a few
// times a second, for work that counts its progress.
void RunCancellable(QWidget *owner, const std::string &text, const std::function<void()> &work,
                    const std::function<void()> &interrupt,
                    const std::function<std::string()> &status);

// Work on the connection of the database `alias`: "Cancelar" interrupts its statement
// (and calls `alsoOnCancel`, for work that checks a flag of its own between
// statements); once the work has stopped, the connection serves the next statements
// again. `status` as above, or none.
void RunCancellableOnDatabase(QWidget *owner, const std::string &alias, const std::string &text,
                              const std::function<void()> &work,
                              const std::function<std::string()> &status = {},
                              const std::function<void()> &alsoOnCancel = {});

} // namespace vazod::saidas
