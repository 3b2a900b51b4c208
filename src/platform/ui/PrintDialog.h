#pragma once
// TPrintDialog: the standard printer dialog as a component. The dialog itself is
// made on Execute and shown through the scriptable modal service.

#include <memory>

#include <QObject>

class QPrinter;
class QPrintDialog;

namespace vazod::ui {

class TPrintDialog : public QObject {
  public:
    enum TPrintDialogOption { poPageNums = 1 };

    TPrintDialog(QObject *owner, const char *name, int options = 0);
    ~TPrintDialog() override;

    int Options() const { return options_; }
    // Shows the dialog; true when the user confirmed it.
    bool Execute();
    // The printer the dialog configures (made on first use).
    QPrinter &Printer();

  private:
    int options_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vazod::ui
