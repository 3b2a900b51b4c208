#include "forms/CancellableWork.h"

#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

#include "core/Exceptions.h"

namespace vazod::saidas {

namespace {

// The box: the text and "Cancelar"; Esc and closing it cancel as well.
class WorkBox : public QDialog {
  public:
    WorkBox(QWidget *owner, const std::string &text) : QDialog(owner ? owner->window() : nullptr) {
        setObjectName("CancellableWorkBox");
        setWindowTitle(owner ? owner->window()->windowTitle() : QString());
        setWindowModality(Qt::ApplicationModal);
        auto *label = new QLabel(QString::fromStdString(text), this);
        label->setObjectName("CancellableWorkText");
        cancel_ = new QPushButton("Cancelar", this);
        cancel_->setObjectName("CancellableWorkCancel");
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cancel_);
        // A framed panel: the box reads as one also where windows have no border.
        auto *panel = new QFrame(this);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(16, 14, 16, 12);
        column->setSpacing(12);
        column->addWidget(label);
        column->addLayout(buttons);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(panel);
        setMinimumWidth(340);
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The request is taken: the button says so until the work stops.
    void Cancelling() {
        cancel_->setEnabled(false);
        cancel_->setText("Cancelando...");
    }

  private:
    QPushButton *cancel_;
};

} // namespace

void RunCancellable(QWidget *owner, const std::string &text, const std::function<void()> &work,
                    const std::function<void()> &interrupt) {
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
        WorkBox box(owner, text);
        // An interruption stops only the statement running then: it is asked again
        // until the work ends, so that a statement started next stops too.
        QTimer again;
        QObject::connect(&again, &QTimer::timeout, [&] { interrupt(); });
        QObject::connect(&box, &QDialog::rejected, [&] {
            if (cancelled) return;
            cancelled = true;
            box.Cancelling();
            box.show(); // a rejected dialog hides itself: it stays until the work ends
            interrupt();
            again.start(100);
        });
        box.show();
        while (!finished)
            loop.exec();
        again.stop();
    }
    worker.join();
    if (cancelled) core::Abort();
    if (failure) std::rethrow_exception(failure);
}

} // namespace vazod::saidas
