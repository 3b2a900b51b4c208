#pragma once
// Modal message boxes and modal windows, through one service that tests can script.
//
// Production: real Qt message boxes and modal loops. Under a DialogScript (tests),
// every box and modal window is recorded; a box takes the next queued answer (or
// its first button when none is queued), and the next queued window action runs
// on whatever box or window shows next, inside its modal loop. A scripted window
// the action leaves open is closed, so a test can never hang on a modal loop.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vazod::ui {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// Answers of boxes and modal windows.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrHelp = 11
};

// Captions of the box kinds (warning, error, information, confirm) and the button
// texts in TMsgDlgBtn order. The translation components switch them per language.
struct TMsgDlgTexts {
    std::array<std::string, 4> Captions;
    std::array<std::string, 11> Buttons;
    static TMsgDlgTexts English();
};
TMsgDlgTexts &MsgDlgTexts();

// Shows a box of `type` with `buttons` (shown in TMsgDlgBtn order) and returns the
// answer as a TModalResult. `helpCtx` is accepted for the callers' sake; there is no
// help system.
int MessageDlg(const std::string &msg, TMsgDlgType type, const TMsgDlgButtons &buttons,
               int helpCtx = 0);
// A box with its own `caption` (the system's message box): `type` chooses the icon.
int MessageBox(const std::string &msg, const std::string &caption, TMsgDlgType type,
               const TMsgDlgButtons &buttons);
// An information-less box with the application's title and one OK button.
void ShowMessage(const std::string &msg);

// Shows `window` modally and returns when it is hidden (closed). A QDialog runs its
// own exec(). Under a script, the next queued window action acts on it.
void RunModal(QWidget *window);

// One recorded box.
struct TShownMessage {
    TMsgDlgType Type;
    std::string Caption;
    std::string Text;
    TMsgDlgButtons Buttons;
    int Answer;
};

// Scripts every box and modal window while it lives (one at a time).
class DialogScript {
  public:
    using WindowAction = std::function<void(QWidget *)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // The answer of the next box that has no window action queued.
    void QueueAnswer(int modalResult);
    // Runs on the next box or modal window once it shows; it may click, type, close.
    void OnNextWindow(WindowAction action);

    const std::vector<TShownMessage> &Messages() const { return messages_; }
    std::string LastMessage() const;
    // Modal windows (not boxes) shown so far, by object name.
    const std::vector<std::string> &Windows() const { return windows_; }
    std::size_t PendingAnswers() const { return answers_.size(); }
    std::size_t PendingActions() const { return actions_.size(); }

    static DialogScript *Current();

  private:
    friend struct DialogScriptAccess;
    friend int MessageBox(const std::string &, const std::string &, TMsgDlgType,
                          const TMsgDlgButtons &);
    std::deque<int> answers_;
    std::deque<WindowAction> actions_;
    std::vector<TShownMessage> messages_;
    std::vector<std::string> windows_;
};

} // namespace vazod::ui
