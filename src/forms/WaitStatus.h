#pragma once
// A wait cursor and a status text on a window from a click until the work it starts
// opens a window of its own (a preview): Release ends them, the destructor ends them
// on every other path (an error, a validation message).
//
//   TWaitStatus wait(this, "Preparando a visualização...");
//   wait.ReleaseWhenAWindowRuns();
//   preview.Execute(&report);

#include <QLabel>
#include <QPointer>
#include <memory>
#include <string>

namespace vazod::saidas {

class TWaitStatus {
  public:
    // Shows `text` at the right of `form`'s top strip and the wait cursor.
    TWaitStatus(QWidget *form, const std::string &text);
    ~TWaitStatus();
    TWaitStatus(const TWaitStatus &) = delete;
    TWaitStatus &operator=(const TWaitStatus &) = delete;

    void Release();
    // Releases once an event loop runs again: the first one is the modal window's
    // that the caller opens next.
    void ReleaseWhenAWindowRuns();
    bool Active() const { return active_; }

  private:
    QPointer<QLabel> label_;
    bool active_ = true;
    std::shared_ptr<TWaitStatus *> self_; // a release still due finds this object gone
};

} // namespace vazod::saidas
