#pragma once
// TF_Preview: the library's preview window. A tool bar with exit and print, page
// navigation, the page box and the zoom list above the page viewer, a status line
// below, keyboard paging and scrolling in the page box, and a context menu with
// shortcuts. Callers create it, call Execute with a prepared report and free it.
//
// The pages are made while the window answers: the status line counts them and
// offers "Cancelar", and Esc cancels too while they are being made (afterwards it
// closes the window); a cancelled report says how far it got and that it is cut. An
// error while they are made is shown, and the window closes. Closing stops the
// generation before Execute returns.

#include <QFrame>
#include <QLabel>
#include <QMenu>

#include "forms/NumEdit.h"
#include "report/Viewer.h"
#include "ui/Form.h"
#include "ui/SpeedButton.h"

class QComboBox;

namespace vazod::report {
class TppReport;
}

namespace vazod::saidas {

// Shift state of a key event: which of Shift, Alt and Ctrl are held.
using TShiftState = Qt::KeyboardModifiers;
using TKeyEvent = std::function<void(QObject *Sender, int &Key, TShiftState Shift)>;

class TF_Preview : public ui::TForm {
  public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    QWidget *ToolBar1;
    ui::TSpeedButton *B_Sair;
    ui::TSpeedButton *B_Imprime;
    QWidget *ToolButton7;
    QWidget *Panel4;
    QFrame *Panel2;
    QLabel *Label2;
    ui::TSpeedButton *SpeedButton3;
    ui::TSpeedButton *SpeedButton4;
    TNumEdit *NumEdit1;
    ui::TSpeedButton *SpeedButton5;
    ui::TSpeedButton *SpeedButton6;
    QFrame *Panel3;
    QLabel *Label3;
    QComboBox *AdrockComboBox1;
    report::TppViewer *ppViewer1;
    QWidget *Panel1;
    QLabel *L_Status;
    ui::TSpeedButton *B_Cancelar; // on the status line while the pages are being made
    QMenu *PopupMenu1;
    QAction *Imprime1, *N1, *Irparapgina1, *Zoom1, *N3, *Sair1;
    QAction *Cancelar1; // Esc while the pages are being made; not in the menu

    // True once the report has been generated into the viewer during this showing.
    bool Executed = false;
    // Key events of the page box (VCL key codes: 13 Enter, 33..40 paging and arrows).
    TKeyEvent NumEdit1OnKeyDown;

    // Gives `report` to the viewer and shows the window modally; returns when it closes.
    void Execute(report::TppReport *report);

    // Published handlers.
    void FormShow(QObject *Sender);
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int &Key, TShiftState Shift);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);
    void AdrockComboBox1Change(QObject *Sender);
    void B_CancelarClick(QObject *Sender);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void BuildToolBar();
    void BuildMenu();
    void LayoutParts();
    void ppViewer1GeneratingChange(QObject *Sender);

    // The page box's keys: the menu's shortcuts first, then NumEdit1OnKeyDown.
    bool PageBoxEvent(QEvent *event);
    class PageBoxFilter;
    PageBoxFilter *pageBoxFilter_ = nullptr;

    QFrame *toolBarBorder_;
    bool enteredThisShowing_ = false;
};

// Runs one preview the way every caller does: create, Execute, free (also when
// the preview fails).
void PreviewReport(report::TppReport *report, QWidget *owner = nullptr);

} // namespace vazod::saidas
