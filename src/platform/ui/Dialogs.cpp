#include "ui/Dialogs.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ui/Application.h"

namespace vazod::ui {

namespace {

DialogScript *current = nullptr;

constexpr std::array<int, 11> kButtonResults = {
    mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp};

int ResultOf(TMsgDlgBtn b) {
    return kButtonResults[static_cast<std::size_t>(b)];
}

// Buttons in their fixed order, each once; none means OK.
TMsgDlgButtons Normalised(TMsgDlgButtons buttons) {
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    if (buttons.empty()) buttons.push_back(TMsgDlgBtn::mbOK);
    return buttons;
}

bool Has(const TMsgDlgButtons &buttons, TMsgDlgBtn b) {
    return std::find(buttons.begin(), buttons.end(), b) != buttons.end();
}

// OK or Yes when present, otherwise the first button.
TMsgDlgBtn DefaultButton(const TMsgDlgButtons &buttons) {
    if (Has(buttons, TMsgDlgBtn::mbOK)) return TMsgDlgBtn::mbOK;
    if (Has(buttons, TMsgDlgBtn::mbYes)) return TMsgDlgBtn::mbYes;
    return buttons.front();
}

// Cancel, else No, else OK: what Esc answers.
TMsgDlgBtn EscapeButton(const TMsgDlgButtons &buttons) {
    for (TMsgDlgBtn b : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
        if (Has(buttons, b)) return b;
    return buttons.back();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString Q(const std::string &s) {
    return QString::fromStdString(s);
}

// Ends a modal loop when its window hides.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget *window, QEventLoop *loop) : window_(window), loop_(loop) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window_ && event->type() == QEvent::Hide) loop_->quit();
        return false;
    }

  private:
    QWidget *window_;
    QEventLoop *loop_;
};

// Closes what a scripted action left open, so no modal loop outlives the test.
void CloseLeftOpen(QWidget *window) {
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->reject();
        return;
    }
    window->close();
    if (window->isVisible()) window->hide();
}

void RunModalLoop(QWidget *window, DialogScript::WindowAction action) {
    if (action) {
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [guard, action] {
            if (guard && guard->isVisible()) action(guard);
            if (guard && guard->isVisible()) CloseLeftOpen(guard);
        });
    } else if (DialogScript::Current() != nullptr) {
        // Scripted, nothing to do on it: shown and closed at once.
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [guard] {
            if (guard && guard->isVisible()) CloseLeftOpen(guard);
        });
    }
    // The window that was active gets the activation back when this one goes (no
    // window manager may do it), and with it the control that had the focus, which
    // is entered again (a number field selects its text for retyping).
    struct Reactivate {
        QPointer<QWidget> window = QApplication::activeWindow();
        ~Reactivate() {
            if (window && window->isVisible() && !window->isActiveWindow())
                window->activateWindow();
        }
    } reactivate;
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
        return;
    }
    const Qt::WindowModality previous = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> guard(window);
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (window->isVisible()) loop.exec();
    if (guard) guard->setWindowModality(previous);
}

// The title bar's own buttons and margins, beside the caption's text.
constexpr int kTitleBarExtra = 140;

// A message box sizes itself to its text; a short text under a long caption would
// cut the caption off. A spacer across the box's layout keeps it wide enough.
void WidenForTitle(QMessageBox &box) {
    auto *layout = qobject_cast<QGridLayout *>(box.layout());
    if (layout == nullptr) return;
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

} // namespace

TMsgDlgTexts TMsgDlgTexts::English() {
    return {{"Warning", "Error", "Information", "Confirm"},
            {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All",
             "Yes to &All", "&Help"}};
}

TMsgDlgTexts &MsgDlgTexts() {
    static TMsgDlgTexts texts = TMsgDlgTexts::English();
    return texts;
}

int MessageDlg(const std::string &msg, TMsgDlgType type, const TMsgDlgButtons &buttons,
               int helpCtx) {
    (void)helpCtx;
    const std::string caption = type == TMsgDlgType::mtCustom
                                    ? Application().Title
                                    : MsgDlgTexts().Captions[static_cast<std::size_t>(type)];
    return MessageBox(msg, caption, type, buttons);
}

int MessageBox(const std::string &msg, const std::string &caption, TMsgDlgType type,
               const TMsgDlgButtons &buttons) {
    const TMsgDlgButtons shown = Normalised(buttons);
    DialogScript *script = DialogScript::Current();
    if (script != nullptr && (!script->answers_.empty() || script->actions_.empty())) {
        int answer = ResultOf(DefaultButton(shown));
        if (!script->answers_.empty()) {
            answer = script->answers_.front();
            script->answers_.pop_front();
        }
        script->messages_.push_back({type, caption, msg, shown, answer});
        return answer;
    }

    QMessageBox box(IconOf(type), Q(caption), Q(msg), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName("MessageDlg");
    WidenForTitle(box);
    std::map<QAbstractButton *, int> results;
    for (TMsgDlgBtn b : shown) {
        QPushButton *button = box.addButton(Q(MsgDlgTexts().Buttons[static_cast<std::size_t>(b)]),
                                            QMessageBox::ActionRole);
        results[button] = ResultOf(b);
        if (b == DefaultButton(shown)) box.setDefaultButton(button);
        if (b == EscapeButton(shown)) box.setEscapeButton(button);
    }
    DialogScript::WindowAction action;
    if (script != nullptr) {
        action = std::move(script->actions_.front());
        script->actions_.pop_front();
    }
    RunModalLoop(&box, action);
    int answer = ResultOf(EscapeButton(shown));
    if (auto found = results.find(box.clickedButton()); found != results.end())
        answer = found->second;
    if (script != nullptr) script->messages_.push_back({type, caption, msg, shown, answer});
    return answer;
}

void ShowMessage(const std::string &msg) {
    MessageDlg(msg, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK});
}

struct DialogScriptAccess {
    static DialogScript::WindowAction NextAction(DialogScript *script, QWidget *window) {
        script->windows_.push_back(window->objectName().toStdString());
        if (script->actions_.empty()) return {};
        auto action = std::move(script->actions_.front());
        script->actions_.pop_front();
        return action;
    }
};

void RunModal(QWidget *window) {
    DialogScript::WindowAction action;
    if (DialogScript *script = DialogScript::Current())
        action = DialogScriptAccess::NextAction(script, window);
    RunModalLoop(window, std::move(action));
}

DialogScript::DialogScript() {
    current = this;
}
DialogScript::~DialogScript() {
    if (current == this) current = nullptr;
}

void DialogScript::QueueAnswer(int modalResult) {
    answers_.push_back(modalResult);
}
void DialogScript::OnNextWindow(WindowAction action) {
    actions_.push_back(std::move(action));
}

std::string DialogScript::LastMessage() const {
    return messages_.empty() ? std::string() : messages_.back().Text;
}

DialogScript *DialogScript::Current() {
    return current;
}

} // namespace vazod::ui
