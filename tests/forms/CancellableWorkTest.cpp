// Long database work run off the window's thread, with a box that can cancel it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "QtTestEnvironment.h"
#include "core/Exceptions.h"
#include "forms/CancellableWork.h"
#include "forms/PrintProgressBox.h"

using namespace vazod;
using saidas::RunCancellable;

namespace {

QWidget *Box() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "WorkBox" && w->isVisible()) return w;
    return nullptr;
}

// Cancels the box once it shows, by a click on "Cancelar", by Esc or by closing it;
// records whether it showed, and whether an Enter pressed first left the work going.
void CancelWhenTheBoxShows(bool &shown, bool byEscape = false, bool *enterIgnored = nullptr,
                           bool byClosing = false) {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=, &shown] {
        if (QWidget *box = Box()) {
            shown = true;
            auto *cancel = box->findChild<QPushButton *>("WorkBoxCancel");
            if (enterIgnored) {
                QTest::keyClick(box, Qt::Key_Return);
                *enterIgnored = cancel->isEnabled() && Box() != nullptr;
            }
            if (byEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (byClosing)
                box->close();
            else
                cancel->click();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

// Work that runs "statements" until one is interrupted; the first `ignored`
// interruptions find no statement running and are lost.
struct Statements {
    std::atomic<int> interrupts = 0;
    int ignored = 0;
    void Run() {
        while (interrupts <= ignored)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        throw std::runtime_error("interrupted");
    }
};

TEST(CancellableWork, ShortWorkShowsNothingAndPassesItsErrorOn) {
    QWidget owner;
    bool ran = false;
    RunCancellable(
        &owner, "Consultando...", [&] { ran = true; }, [] {});
    EXPECT_TRUE(ran);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_THROW(
        RunCancellable(
            &owner, "Consultando...", [] { throw core::EDatabaseError("no table"); }, [] {}),
        core::EDatabaseError);
}

TEST(CancellableWork, CancelInterruptsUntilTheWorkStopsAndEndsSilently) {
    for (int ignored : {0, 3}) {
        SCOPED_TRACE(ignored);
        QWidget owner;
        Statements work;
        work.ignored = ignored;
        bool shown = false;
        CancelWhenTheBoxShows(shown);
        EXPECT_THROW(RunCancellable(
                         &owner, "Consultando...", [&] { work.Run(); }, [&] { ++work.interrupts; }),
                     core::EAbort);
        EXPECT_TRUE(shown);
        EXPECT_GT(work.interrupts, ignored);
        EXPECT_EQ(Box(), nullptr);
    }
}

// Enter moves between the window's fields: one pressed as the box shows goes on
// working; Esc cancels.
TEST(CancellableWork, EnterDoesNotCancelAndEscDoes) {
    QWidget owner;
    Statements work;
    bool shown = false, enterIgnored = false;
    CancelWhenTheBoxShows(shown, true, &enterIgnored);
    EXPECT_THROW(RunCancellable(
                     &owner, "Consultando...", [&] { work.Run(); }, [&] { ++work.interrupts; }),
                 core::EAbort);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(enterIgnored);
}

// The work uses what the window owns: a close request while it runs (the window
// manager's, before the box shows) leaves the window open.
TEST(CancellableWork, ClosingTheBoxCancels) {
    QWidget owner;
    Statements work;
    bool shown = false;
    CancelWhenTheBoxShows(shown, false, nullptr, true);
    EXPECT_THROW(RunCancellable(
                     &owner, "Consultando...", [&] { work.Run(); }, [&] { ++work.interrupts; }),
                 core::EAbort);
    EXPECT_TRUE(shown);
}

TEST(CancellableWork, TheWindowDoesNotCloseWhileTheWorkRuns) {
    QWidget owner;
    owner.show();
    QTimer::singleShot(50, [&owner] { owner.close(); });
    RunCancellable(
        &owner, "Consultando...",
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }, [] {});
    EXPECT_TRUE(owner.isVisible());
    owner.close(); // afterwards it closes as before
    EXPECT_FALSE(owner.isVisible());
}

TEST(CancellableWork, LongWorkThatEndsByItselfReturnsWithoutInterrupting) {
    QWidget owner;
    std::atomic<int> interrupts = 0;
    RunCancellable(
        &owner, "Consultando...",
        [] {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(saidas::kCancellableBoxDelayMs + 200));
        },
        [&] { ++interrupts; });
    EXPECT_EQ(interrupts, 0);
    EXPECT_EQ(Box(), nullptr);
}

// A printer job's progress: nothing for a short job; later a box with the page
// being made, whose "Cancelar" stops the job at the next page.
TEST(PrintProgressBox, ShowsAfterAMomentAndCancelStopsTheJobAtTheNextPage) {
    saidas::TPrintProgressBox progress;
    auto page = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    for (int n = 1; n <= 5; ++n) {
        page(n);
        progress.Page(n);
    }
    EXPECT_EQ(Box(), nullptr); // 0.1 s: too short for a box
    progress.Ended();

    bool shown = false;
    CancelWhenTheBoxShows(shown);
    int stoppedAt = 0;
    try {
        for (int n = 1; n <= 500; ++n) {
            page(n);
            progress.Page(n);
        }
    } catch (const core::EAbort &) {
        stoppedAt = 1;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(stoppedAt, 1) << "the job ran to its end";
    progress.Ended();
    EXPECT_EQ(Box(), nullptr);
}

// The box bears the caption of the window that prints, also when no window is active
// (the print dialog has just closed), and a caption of its own without one: never
// the program's name.
TEST(PrintProgressBox, IsCaptionedAfterThePrintingWindowOrAsAPrint) {
    auto captionShown = [](QWidget *printing) {
        saidas::TPrintProgressBox progress;
        QString caption;
        for (int n = 1; caption.isEmpty() && n <= 500; ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            progress.Page(n);
            if (QWidget *box = Box()) caption = box->windowTitle();
        }
        progress.Ended();
        if (printing) printing->close();
        return caption.toStdString();
    };
    QWidget window;
    window.setWindowTitle("Registro de Apuração ICMS/IPI - Livro Saídas");
    window.show(); // shown, not active
    EXPECT_EQ(captionShown(&window), "Registro de Apuração ICMS/IPI - Livro Saídas");
    EXPECT_EQ(captionShown(nullptr), "Impressão");
}

} // namespace
