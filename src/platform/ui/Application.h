#pragma once
// The library's own application object, distinct from the host's.
//
// It owns the library's windows and non-visual containers (freed with it, newest
// first), holds the exception handler every event handler reports to, and makes the
// hidden main window on request. Widgets need one QApplication per process: the
// host's is used when there is one; otherwise the library makes its own.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

class QApplication;
class QObject;
class QWidget;

namespace vazod::ui {

using TExceptionEvent = std::function<void(const std::exception &)>;

class TApplication {
  public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // The handler of every exception that escapes an event handler. Empty means the
    // default: the message in a plain error box.
    TExceptionEvent OnException;
    // Title of the library's message boxes.
    std::string Title = "VAZOD";

    // Hands `e` to OnException (or shows it); a silent abort is ignored. An
    // exception raised by the handler itself is shown in the plain box.
    void HandleException(const std::exception &e);
    // The default handling: the message in an error box with one OK button.
    void ShowException(const std::exception &e);

    // Takes ownership: the object is deleted with the application unless it was
    // deleted before. Returns the object for chaining.
    template <class T> T *Own(T *object) {
        OwnObject(object);
        return object;
    }
    // Number of owned objects still alive.
    std::size_t OwnedCount() const;
    // Deletes every owned object still alive, newest first.
    void FreeOwned();

    // The hidden main window; made once, on the first call.
    QWidget *CreateHiddenMainWindow();
    QWidget *MainWindow() const;

    // Lets Qt handle the pending events once.
    void ProcessMessages();
    // True when the library made the QApplication itself (no host QApplication).
    bool OwnsQtApplication() const { return ownQt_ != nullptr; }

  private:
    void OwnObject(QObject *object);

    // QApplication keeps references to argc and argv for its whole life.
    int argc_ = 1;
    char arg0_[16] = "vazod";
    char *argv_[2] = {arg0_, nullptr};
    std::unique_ptr<QApplication> ownQt_;
    std::vector<QPointer<QObject>> owned_;
    QPointer<QWidget> mainWindow_;
};

// The library's application object, made on first use.
TApplication &Application();
// Frees the library's application object: its windows first, then its own
// QApplication if it made one. The next Application() call makes a fresh one.
void DestroyApplication();

} // namespace vazod::ui
