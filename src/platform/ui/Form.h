#pragma once
// TForm: a top-level window standing in for a VCL form.
//
// What the library's windows rely on: events bound like stored events (OnCreate
// after construction, OnShow, OnDestroy before freeing, OnKeyPress with key
// preview, OnClose/OnCloseQuery), the active control (clearing it makes the focused
// control run its exit handling), modal showing through the scriptable service,
// and the dialog next-control step of the Enter key.

#include <functional>
#include <memory>
#include <string>

#include <QChar>
#include <QWidget>

#include "ui/Application.h"

namespace vazod::ui {

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;
using TCloseQueryEvent = std::function<void(QObject *Sender, bool &CanClose)>;

enum class TBorderStyle { bsSingle, bsSizeable };
enum class TCloseAction { caNone, caHide, caFree };
using TCloseEvent = std::function<void(QObject *Sender, TCloseAction &Action)>;

class TForm : public QWidget {
  public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Stored events.
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    TKeyPressEvent OnKeyPress;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    // The form sees every character key before the focused control.
    bool KeyPreview = false;

    std::string Caption() const;
    void SetCaption(const std::string &caption);
    // A single border fixes the size; a sizeable one lets the user change it.
    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    // Title-bar buttons besides the system menu (close).
    void SetBorderIcons(bool minimize, bool maximize);
    // Client area size of the stored definition.
    void SetClientSize(int width, int height);
    // Centred on the screen when first shown.
    bool CenterOnScreen = true;

    // Runs OnCreate once; CreateForm calls it after construction.
    void DoCreate();
    // Runs OnDestroy once, then deletes the form.
    void Free();
    // Runs OnDestroy once (the owner calls it before deleting the form).
    void DoDestroy();

    void Show();
    // Shows the form modally (scriptable) and returns its ModalResult.
    int ShowModal();
    // The normal close path: OnCloseQuery, OnClose; a modal form ends with mrCancel.
    void Close();
    int ModalResult() const { return modalResult_; }
    // A non-zero result ends a modal form.
    void SetModalResult(int result);
    bool Modal() const { return modal_; }

    // The focused control of this form, or null.
    QWidget *ActiveControl() const;
    // Null clears the focus: the focused control loses it and runs its exit handling.
    void SetActiveControl(QWidget *control);
    // The dialog next-control message: the focus moves to the next control in tab order.
    void SelectNext(bool forward = true);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    bool placed_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool modal_ = false;
    bool inPreview_ = false;
    int modalResult_ = 0;
};

// Makes a form owned by the library's Application and runs its OnCreate; a form
// whose OnCreate fails is freed and the error raised to the caller.
template <class T, class... Args> T *CreateForm(Args &&...args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->DoCreate();
    return Application().Own(form.release());
}

} // namespace vazod::ui
