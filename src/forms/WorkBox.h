#pragma once
// The small modal box of long work: a line of text and "Cancelar". Esc, closing it
// and a click on the button cancel (Enter does not); the box stays (its button saying
// "Cancelando...") until whoever runs the work closes it.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace vazod::saidas {

class TWorkBox : public QDialog {
  public:
    TWorkBox(QWidget *owner, const std::string &text);
    void SetText(const std::string &text);
    std::function<void()> OnCancel; // once, on the first request
    bool CancelRequested() const { return cancelRequested_; }

  private:
    void reject() override;

    QLabel *text_;
    QPushButton *cancel_;
    bool cancelRequested_ = false;
};

} // namespace vazod::saidas
