// The simple base windows: Enter navigation, Esc, layout, locate and title sorting.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "QtTestEnvironment.h"
#include "core/Exceptions.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "ui/Cursor.h"
#include "ui/Dialogs.h"
#include "ui/GridNavigation.h"

using namespace vazod;
using saidas::TF_Consult_Form5;
using saidas::TF_Print_Form5;
using saidas::TF_Single_Form5;

namespace {

// A data-aware grid as the Enter rule sees it.
class TestGrid : public QTableWidget, public ui::TDBGridNavigation {
  public:
    // Three columns give FieldCount() 3, so the valid field indexes are 0 to 2.
    explicit TestGrid(QWidget *parent) : QTableWidget(3, 3, parent) {}
    int SelectedIndex() const override { return selected; }
    // Only records the index and leaves the table's current cell alone; the tests read `selected`
    // to see what the Enter rule asked for.
    void SetSelectedIndex(int index) override { selected = index; }
    int FieldCount() const override { return columnCount(); }
    int selected = 0;
};

// The inner site of the DevExpress-style grid.
class TestGridSite : public QWidget, public ui::TcxGridSiteMarker {
  public:
    // A plain QWidget takes no focus by Tab or click; StrongFocus puts it in the tab chain like an
    // input control.
    explicit TestGridSite(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
};

// Fields in tab order on any of the windows.
template <class Form> struct Fields {
    // Qt's tab order follows creation order: first, second, memo, grid, site, last. Reordering
    // these lines changes where Enter is expected to lead. The form is the parent and owner of the
    // controls, so the pointers are valid only while it lives.
    explicit Fields(Form &form) {
        form.SetClientSize(480, 320);
        first = new QLineEdit("abc", &form);
        first->setGeometry(10, 50, 100, 22);
        second = new QLineEdit(&form);
        second->setGeometry(10, 80, 100, 22);
        memo = new QPlainTextEdit(&form);
        memo->setGeometry(10, 110, 100, 50);
        grid = new TestGrid(&form);
        grid->setGeometry(120, 50, 200, 100);
        site = new TestGridSite(&form);
        site->setGeometry(120, 160, 100, 40);
        last = new QLineEdit(&form);
        last->setGeometry(10, 210, 100, 22);
    }
    QLineEdit *first, *second, *last;
    QPlainTextEdit *memo;
    TestGrid *grid;
    TestGridSite *site;
};

// Sends a press and release of the main keyboard's Return key straight to the widget, whichever
// control has the focus.
void PressEnter(QWidget *w) {
    QTest::keyClick(w, Qt::Key_Return);
}

TEST(SingleForm, EnterMovesOnFromFieldsAndStaysInMemosAndGrids) {
    TF_Single_Form5 form;
    form.DoCreate();
    Fields f(form);
    // hasFocus() is true only in the active window, so the focus checks mean nothing unless this
    // succeeds.
    ASSERT_TRUE(test::ShowActive(form));

    f.first->setFocus();
    PressEnter(f.first);
    EXPECT_TRUE(f.second->hasFocus());
    EXPECT_EQ(f.first->text(), "abc"); // nothing inserted

    f.memo->setFocus();
    PressEnter(f.memo);
    EXPECT_TRUE(f.memo->hasFocus());
    EXPECT_EQ(f.memo->toPlainText(), "\n");

    f.grid->setFocus();
    // Starting in the middle covers both cases with two presses: 1 goes to 2, and 2, the last of
    // three columns, goes back to 0.
    f.grid->selected = 1;
    PressEnter(f.grid);
    EXPECT_EQ(f.grid->selected, 2);
    PressEnter(f.grid); // last column wraps to the first
    EXPECT_EQ(f.grid->selected, 0);
    EXPECT_TRUE(f.grid->hasFocus());

    f.site->setFocus();
    PressEnter(f.site);
    EXPECT_TRUE(f.site->hasFocus());
}

TEST(SingleForm, EnterWithNoFocusedControlMovesToTheFirstField) {
    TF_Single_Form5 form;
    Fields f(form);
    ASSERT_TRUE(test::ShowActive(form));
    // Showing a window may give a control the focus. It is cleared here so that the key reaches
    // the form with no active control.
    form.SetActiveControl(nullptr);
    ASSERT_EQ(form.ActiveControl(), nullptr);
    PressEnter(&form);
    EXPECT_TRUE(f.first->hasFocus());
}

// The counterpart of the single form's test. Here a grid site does not hold Enter back, so the
// focus goes to `last`, the next control in creation order, while grids still step through their
// columns and memos still take the line break.
TEST(PrintForm, EnterMovesOnFromTheGridSiteButNotFromGridsOrMemos) {
    TF_Print_Form5 form;
    form.DoCreate();
    Fields f(form);
    ASSERT_TRUE(test::ShowActive(form));
    f.site->setFocus();
    PressEnter(f.site);
    EXPECT_TRUE(f.last->hasFocus());
    f.grid->setFocus();
    PressEnter(f.grid);
    EXPECT_EQ(f.grid->selected, 1);
    f.memo->setFocus();
    PressEnter(f.memo);
    EXPECT_EQ(f.memo->toPlainText(), "\n");
    f.first->setFocus();
    PressEnter(f.first);
    EXPECT_TRUE(f.second->hasFocus());
}

TEST(SingleForm, EscDoesWhatAClickOfB_SairDoes) {
    TF_Single_Form5 form;
    Fields f(form);
    ASSERT_TRUE(test::ShowActive(form));
    f.second->setFocus();
    QTest::keyClick(f.second, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    // A window that binds its own handler to B_Sair governs Esc with it.
    int clicks = 0;
    QObject *sender = nullptr;
    // With a handler assigned, Esc must run it instead of the default close, which is why the
    // window is expected to stay visible below.
    form.B_Sair->OnClick = [&](QObject *s) {
        ++clicks;
        sender = s;
    };
    // The first Esc closed the window, so it has to be shown again.
    ASSERT_TRUE(test::ShowActive(form));
    f.memo->setFocus();
    QTest::keyClick(f.memo, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    // The key went to the memo, but the handler must see the button as sender, just as with a
    // click.
    EXPECT_EQ(sender, form.B_Sair);
    EXPECT_TRUE(form.isVisible());
}

TEST(SingleForm, ClosingAModalWindowByEscEndsItsLoop) {
    TF_Single_Form5 form;
    Fields f(form);
    ui::DialogScript script;
    // Registered before ShowModal, which does not return until the window closes; the callback
    // runs inside its loop.
    script.OnNextWindow([&](QWidget *) {
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    EXPECT_FALSE(form.isVisible());
}

TEST(PrintForm, EscDoesNotCloseIt) {
    TF_Print_Form5 form;
    form.DoCreate();
    Fields f(form);
    ASSERT_TRUE(test::ShowActive(form));
    f.first->setFocus();
    QTest::keyClick(f.first, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

// Shows `form` so its tool bar lays out its buttons.
void Settle(QWidget &form) {
    form.show();
    // Qt delivers layout requests as posted events, so button positions can be read only after
    // they have been processed.
    QApplication::processEvents();
}

TEST(BaseForms, StoredLayoutOfTheToolBars) {
    TF_Consult_Form5 consult;
    Settle(consult);
    EXPECT_EQ(consult.Caption(), "F_Consult_Form5");
    EXPECT_EQ(consult.B_Sair->Hint(), "Fechar a janela");
    EXPECT_EQ(consult.B_Sair->geometry().left(), 1);
    // B_Sair starts at 1 and ToolButton1 65 pixels later; it leaves 8 pixels before B_Localiza at
    // 74.
    EXPECT_EQ(consult.ToolButton1->geometry().left(), 66);
    EXPECT_EQ(consult.Panel_ToolBar->height(), 37);
    EXPECT_EQ(consult.ToolBar1->geometry(), QRect(0, 5, consult.width(), 30));
    struct {
        ui::TSpeedButton *button;
        // Visible buttons are 65 wide and follow one another: 74, 139, 204. A hidden button has no
        // meaningful place, so its -1 is not compared.
        int left;
        const char *caption;
        const char *hint;
        bool visible;
    } consultButtons[] = {
        {consult.B_Localiza, 74, "&Localizar", "Localiza um registro", true},
        {consult.b_detalhe, 139, "&Detalhes", "Exibir detalhes do item selecionado", true},
        {consult.b_imprime, 204, "&Imprime", "Imprimir os dados da consulta", true},
        {consult.b_grafico, -1, "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    for (const auto &b : consultButtons) {
        SCOPED_TRACE(b.caption);
        if (b.visible) {
            EXPECT_EQ(b.button->geometry(), QRect(b.left, 2, 65, 26));
        }
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->Hint(), b.hint);
        // Asks whether the button itself is hidden relative to the window, which does not depend
        // on the window being on screen.
        EXPECT_EQ(b.button->isVisibleTo(&consult), b.visible);
        // A click on such a button leaves the focus in the edit field, so the field's exit check
        // does not start by itself; the locate test below depends on this.
        EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus);
    }

    TF_Single_Form5 single;
    EXPECT_EQ(single.Caption(), "<Inserir um Título>");
    EXPECT_EQ(single.B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(single.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));

    TF_Print_Form5 print;
    Settle(print);
    EXPECT_EQ(print.Caption(), "Relatorio");
    EXPECT_EQ(print.size(), QSize(481, 199));
    EXPECT_EQ(print.minimumSize(), print.maximumSize()); // single border: fixed size
    EXPECT_EQ(print.PrintDialog1->Options(), ui::TPrintDialog::poPageNums);
    // Hidden buttons leave no gap, as in a tool bar; shown, they take their places.
    EXPECT_EQ(print.B_Visualiza->geometry().left(), 0);
    EXPECT_EQ(print.B_Imprime->geometry().left(), 65);
    EXPECT_EQ(print.B_Sair->geometry().left(), 130);
    print.B_Exportar->SetVisible(true);
    print.B_Envia->SetVisible(true);
    // Showing the buttons only requests a new layout; this pass carries it out before the
    // positions are read.
    QApplication::processEvents();
    EXPECT_EQ(print.B_Exportar->geometry().left(), 130);
    EXPECT_EQ(print.B_Envia->geometry().left(), 195);
    // Two more buttons of 65 come before B_Sair, moving it from 130 to 260 and ToolButton1 to 325.
    EXPECT_EQ(print.B_Sair->geometry().left(), 260);
    EXPECT_EQ(print.ToolButton1->geometry().left(), 325);
}

TEST(ConsultForm, LocateClearsTheFocusSoTheFieldRunsItsExitCheck) {
    TF_Consult_Form5 form;
    form.SetClientSize(400, 200);
    auto *number = new saidas::TNumEdit(&form, "edtNumero");
    number->setGeometry(10, 50, 100, 22);
    number->SetMinValue(1);
    number->SetMaxValue(9);
    ASSERT_TRUE(test::ShowActive(form));
    number->setFocus();
    // Within the range 1 to 9, so the exit check has nothing to object to.
    number->SetValue(3);
    int exits = 0;
    // Attached after the field has the focus and its value, so the count covers just what the
    // click causes.
    number->OnExit = [&](QObject *) { ++exits; };
    // The button takes no focus, so the one exit counted must come from the click handler clearing
    // the active control.
    form.B_Localiza->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.ActiveControl(), nullptr);
}

// The query behind a grid, recording what the title click does to it.
struct FakeQuery : saidas::TTitleClickQuery {
    // Stands in for a real query: the text lives in `lines`, where a test can set it beforehand
    // and compare it afterwards.
    std::vector<std::string> SQL() const override { return lines; }
    void SetSQL(const std::vector<std::string> &l) override { lines = l; }
    // Counts the call and notes the cursor before the optional throw, so a failing open is
    // recorded as well. Without an override cursor the arrow is noted.
    void Open() override {
        ++opens;
        cursorWhileOpening = QApplication::overrideCursor() != nullptr
                                 ? QApplication::overrideCursor()->shape()
                                 : Qt::ArrowCursor;
        if (failOpen)
            throw core::EDatabaseError("ORA-00904: \"XPTO\": identificador inválido", 904);
    }
    std::vector<std::string> lines;
    int opens = 0;
    bool failOpen = false;
    Qt::CursorShape cursorWhileOpening = Qt::ArrowCursor;
};

using Lines = std::vector<std::string>;

TEST(TitleClick, WithoutMarkerAppendsBothMarkersAndTheOrder) {
    TF_Consult_Form5 form;
    FakeQuery q;
    q.lines = {"SELECT CODIGO, NOME", "FROM VAZOD.TABELA"};
    form.CliqueTitulo({"CODIGO", &q});
    // The original lines stay as they were; the WHERE marker, the ORDER BY marker and the order
    // itself are added after them.
    EXPECT_EQ(q.lines, (Lines{"SELECT CODIGO, NOME", "FROM VAZOD.TABELA", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(q.opens, 1);
    EXPECT_EQ(q.cursorWhileOpening, ui::crSQLWait);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A later click finds the marker and replaces only the last two lines.
    form.CliqueTitulo({"NOME", &q});
    // Still five lines: the text is cut from the ORDER BY marker on, so repeated clicks do not
    // pile up clauses.
    EXPECT_EQ(q.lines, (Lines{"SELECT CODIGO, NOME", "FROM VAZOD.TABELA", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
}

// Calls the text function directly, without a query. The marker is found despite its indentation
// and the words after it, and is written back in its plain form. The earlier marker and its ORDER
// BY A stay, because the cut starts at the last one.
TEST(TitleClick, CutsFromTheLastMarkerAndQuotesTheIdentifier) {
    Lines twice = {"SELECT *",
                   "FROM T",
                   "/* Clausula ORDER BY */",
                   "ORDER BY A",
                   "  /* Clausula ORDER BY */ -- again",
                   "ORDER BY B"};
    saidas::SortSqlByField(twice, "Descrição \"x\"");
    // Inside a quoted SQL identifier a quote is written twice, so the name's "x" becomes ""x""
    // within the outer quotes.
    EXPECT_EQ(twice, (Lines{"SELECT *", "FROM T", "/* Clausula ORDER BY */", "ORDER BY A",
                            "/* Clausula ORDER BY */", "ORDER BY \"Descrição \"\"x\"\"\""}));
}

// The new text is set before the query opens, so it remains after the failure. The wait cursor
// must be undone while the exception passes through.
TEST(TitleClick, AFailedReopenRestoresTheCursorAndKeepsTheNewText) {
    TF_Consult_Form5 form;
    FakeQuery q;
    q.lines = {"SELECT * FROM T"};
    q.failOpen = true;
    EXPECT_THROW(form.CliqueTitulo({"XPTO", &q}), core::EDatabaseError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(q.lines.back(), "ORDER BY \"XPTO\"");
}

TEST(ConsultForm, PrintDialogIsScriptable) {
    TF_Consult_Form5 form;
    ui::DialogScript script;
    // The callback serves one window only; the second Execute finds none and counts as cancelled.
    script.OnNextWindow([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    EXPECT_TRUE(form.PrintDialog1->Execute());
    EXPECT_FALSE(form.PrintDialog1->Execute()); // nothing scripted: closed as cancelled
    EXPECT_EQ(script.Windows(), (std::vector<std::string>{"PrintDialog1", "PrintDialog1"}));
}

} // namespace
