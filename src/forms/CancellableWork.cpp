#include "forms/CancellableWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "dbe/Connection.h"
#include "forms/WorkBox.h"

namespace vazod::saidas {

namespace {

// While the work runs no window closes: the work uses what the windows own. The
// box, once shown, blocks the others; before it shows, a close request (from the
// window manager: not user input) would still get through.
class HoldCloses : public QObject {
  public:
    HoldCloses() { qApp->installEventFilter(this); }
    ~HoldCloses() override { qApp->removeEventFilter(this); }
    // The box's own close button cancels, as Esc does. (A window's close request
    // reaches its native window first, then the widget.)
    void Allow(QWidget *box) { allowed_ = {box, box->windowHandle()}; }

  protected:
    bool eventFilter(QObject *target, QEvent *event) override {
        if (event->type() != QEvent::Close) return false;
        if (target == allowed_.first || (target && target == allowed_.second)) return false;
        event->ignore();
        return true;
    }

  private:
    std::pair<QObject *, QObject *> allowed_{nullptr, nullptr};
};

} // namespace

void RunCancellable(QWidget *owner, const std::string &text, const std::function<void()> &work,
                    const std::function<void()> &interrupt) {
    RunCancellable(owner, text, work, interrupt, nullptr);
}

void RunCancellable(QWidget *owner, const std::string &text, const std::function<void()> &work,
                    const std::function<void()> &interrupt,
                    const std::function<std::string()> &status) {
    HoldCloses holdCloses;
    QEventLoop loop;
    std::atomic<bool> finished = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    // A short wait shows nothing and takes no input: a click is kept for later.
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, [&loop] { loop.quit(); });
    delay.start(kCancellableBoxDelayMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    bool cancelled = false;
    if (!finished) {
        TWorkBox box(owner, text);
        // Asked again until the work ends, for an interruption that stops only the
        // statement running then (a connection's lasts until it is cleared).
        QTimer again;
        QObject::connect(&again, &QTimer::timeout, [&] { interrupt(); });
        box.OnCancel = [&] {
            cancelled = true;
            interrupt();
            again.start(100);
        };
        QTimer progress;
        if (status) {
            QObject::connect(&progress, &QTimer::timeout, [&] {
                if (!cancelled) box.SetText(status());
            });
            progress.start(200);
        }
        box.show();
        holdCloses.Allow(&box);
        while (!finished)
            loop.exec();
        again.stop();
        box.hide();
        // The window gets the keyboard back, shortcuts included (a window manager
        // would do it; without one nobody does).
        if (owner) owner->window()->activateWindow();
    }
    worker.join();
    if (cancelled) core::Abort();
    if (failure) std::rethrow_exception(failure);
}

void RunCancellableOnDatabase(QWidget *owner, const std::string &alias, const std::string &text,
                              const std::function<void()> &work,
                              const std::function<std::string()> &status,
                              const std::function<void()> &alsoOnCancel) {
    const std::shared_ptr<dbe::Connection> connection = db::TDatabase::ForAlias(alias).Connection();
    struct Resume {
        dbe::Connection &connection;
        ~Resume() { connection.ClearInterrupt(); }
    } resume{*connection};
    RunCancellable(
        owner, text, work,
        [connection, alsoOnCancel] {
            if (alsoOnCancel) alsoOnCancel();
            connection->Interrupt();
        },
        status);
}

} // namespace vazod::saidas
