// The outputs register's parameter window on the fixture stand-in: its controls and
// keyboard path, the company list, the checks on leaving a field and the lookups.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "RegisterWindowFixture.h"
#include "core/DateTime.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SharedLookups.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::RegisterWindow;
using vazod::saidas::test::Window;

namespace {

std::string Today() {
    return core::DateToStr(core::Date());
}

// ---- controls ----------------------------------------------------------------

TEST_F(RegisterWindow, OpensWithItsCaptionSizeAndEmptyParameters) {
    Window &w = Open();
    EXPECT_EQ(w.Caption(), "Registro de Apuração ICMS/IPI - Livro Saídas");
    EXPECT_EQ(w.size(), QSize(555, 434));
    EXPECT_EQ(w.dtedtInicial->text().toStdString(), Today());
    EXPECT_EQ(w.dtedtFinal->text().toStdString(), Today());
    EXPECT_EQ(w.NumLivro->text(), "");
    EXPECT_EQ(w.NumFolha->text(), "");
    EXPECT_EQ(w.MemoCfop->toPlainText(), "");
    EXPECT_EQ(w.MemoCategorias->toPlainText(), "");
    EXPECT_EQ(w.edtUf->text(), "");
    EXPECT_EQ(w.lblUf->text(), "<Todos>");
    EXPECT_TRUE(w.lblUf->font().bold());
    EXPECT_EQ(w.lblUf->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    for (QCheckBox *c : {w.chkUF, w.chkCFOP, w.chkSubsTributaria})
        EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(w.GroupBox1->title(), "Imprimir Resumos");
    EXPECT_EQ(w.chkSubsTributaria->text(), "Substituição Tributária");
    EXPECT_EQ(w.NumLivro->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(w.NumLivro->Decimals(), 0);
    EXPECT_TRUE(w.NumFolha->ShowSeparator());
    EXPECT_TRUE(w.B_Visualiza->isVisible());
    EXPECT_TRUE(w.B_Imprime->isVisible());
    EXPECT_TRUE(w.B_Sair->isVisible());
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(RegisterWindow, TabVisitsEveryControlInOrderAndWrapsAround) {
    Window &w = Open();
    EXPECT_EQ(QApplication::focusWidget(), w.Lkcb_Empresa); // the show handler's focus
    // "Encerrar o livro" is off until the terms are ticked.
    const std::vector<QWidget *> order = {
        w.Lkcb_Empresa,
        w.dtedtInicial,
        w.dtedtFinal,
        w.NumLivro,
        w.NumFolha,
        w.Ledger->B_ProximoLivro,
        w.MemoCfop,
        w.MemoCategorias,
        w.edtUf,
        w.chkUF,
        w.chkCFOP,
        w.chkSubsTributaria,
        w.chkTermos,
        w.Conferencia->edtPastaXml,
        w.Conferencia->edtArquivoEfd,
        w.Lkcb_Empresa}; // the conferência's folder and file come after the book's own fields
    std::vector<QWidget *> visited = {QApplication::focusWidget()};
    for (std::size_t i = 1; i < order.size(); ++i) {
        Tab();
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, order);
    EXPECT_TRUE(script.Messages().empty()); // leaving valid or empty fields says nothing
}

TEST_F(RegisterWindow, EnterMovesToTheNextFieldButStartsANewLineInAMemo) {
    Window &w = Open();
    w.dtedtInicial->setFocus();
    QTest::keyClick(w.dtedtInicial, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.dtedtFinal);
    Type(w.MemoCfop, "5101");
    QTest::keyClick(w.MemoCfop, Qt::Key_Return);
    QTest::keyClicks(w.MemoCfop, "5102");
    EXPECT_EQ(QApplication::focusWidget(), w.MemoCfop);
    EXPECT_EQ(w.MemoCfop->toPlainText(), "5101\n5102");
}

// Every label shows its whole text, every control lies inside the window, and no two
// controls of one panel overlap.
TEST_F(RegisterWindow, ControlsFitTheWindowWithoutClippingOrOverlap) {
    Window &w = Open();
    const QList<QWidget *> children = w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *c : children) {
        if (!c->isVisible()) continue;
        EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
        if (auto *label = qobject_cast<QLabel *>(c); label && label != w.lblUf) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (QWidget *other : children) {
            if (other == c || !other->isVisible() || other == w.Panel_ToolBar) continue;
            if (c == w.Panel_ToolBar) continue;
            EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                << c->objectName().toStdString() << " / " << other->objectName().toStdString();
        }
    }
    for (QCheckBox *c : {w.chkUF, w.chkCFOP, w.chkSubsTributaria}) {
        EXPECT_TRUE(w.GroupBox1->contentsRect().contains(c->geometry())) << c->text().toStdString();
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    }
}

TEST_F(RegisterWindow, TheBooksTermsAreChosenUnderTheSummariesAndCloseOnlyWithThem) {
    Window &w = Open();
    EXPECT_EQ(w.chkTermos->accessibleName(), "Imprimir termos de abertura e encerramento");
    EXPECT_EQ(w.chkEncerrarLivro->text(), "Encerrar o livro");
    EXPECT_GT(w.chkTermos->y(), w.GroupBox1->geometry().bottom());
    EXPECT_GT(w.chkEncerrarLivro->y(), w.chkTermos->y());
    EXPECT_FALSE(w.chkTermos->isChecked());
    EXPECT_FALSE(w.chkEncerrarLivro->isEnabled());

    // The caption beside the box ticks it too.
    auto *caption = w.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel *l : w.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->text() == w.chkTermos->accessibleName()) caption = l;
    ASSERT_EQ(caption->text(), w.chkTermos->accessibleName());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(w.chkTermos->isChecked());
    EXPECT_TRUE(w.chkEncerrarLivro->isEnabled());
    w.chkEncerrarLivro->setChecked(true);
    RegisterParameters p = w.Parameters();
    EXPECT_TRUE(p.imprimirTermos);
    EXPECT_TRUE(p.encerrarLivro);

    // Without the terms there is nothing to close.
    w.chkTermos->setChecked(false);
    EXPECT_FALSE(w.chkEncerrarLivro->isEnabled());
    EXPECT_FALSE(w.chkEncerrarLivro->isChecked());
    p = w.Parameters();
    EXPECT_FALSE(p.imprimirTermos);
    EXPECT_FALSE(p.encerrarLivro);
}

// ---- company list ------------------------------------------------------------

TEST_F(RegisterWindow, TheCompanyListHasOneEntryPerConsolidatedCompany) {
    Window &w = Open();
    QStringList entries;
    for (int i = 0; i < w.Lkcb_Empresa->count(); ++i)
        entries << w.Lkcb_Empresa->itemText(i);
    // DEMO sees companies 1 to 5 and 7; 3 and 7 share CNPJ, IE, person type and state.
    ASSERT_EQ(entries.size(), 5) << entries.join(" | ").toStdString();
    EXPECT_EQ(entries[0], "(CNPJ: 61.284.593/0001-50, IE: 147.258.369.110) INDÚSTRIA "
                          "METALÚRGICA VAZOD S.A.");
    EXPECT_EQ(entries[2], "(CNPJ: 47.290.318/0001-18, IE: 90523418-70) Comércio de Alimentos "
                          "Zarav Ltda");
    EXPECT_TRUE(entries[3].startsWith("(CPF: 418.273.659-19, IE: ")) << entries[3].toStdString();
    for (const QString &e : entries)
        EXPECT_FALSE(e.contains("TRANSPORTADORA AZE"));

    w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(3));
    EXPECT_EQ(w.QryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), 3);
    EXPECT_EQ(w.QryEmpresa.FieldByName("EMPRESAS_AGRUPADAS").AsString(), "3,7");
    w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(1));
    EXPECT_EQ(w.QryEmpresa.FieldByName("EMPRESAS_AGRUPADAS").AsString(), "1");
}

TEST_F(RegisterWindow, ShowingSelectsTheEntryOfTheConnectionsCompany) {
    struct Case {
        int connection;
        core::Variant entry; // key of the entry shown; Null: blank
    };
    const Case cases[] = {{1, core::Variant::FromInteger(1)},
                          {3, core::Variant::FromInteger(3)},
                          {7, core::Variant::FromInteger(3)}, // not the lowest code of its group
                          {6, core::Variant::Null()}};        // not permitted to the user
    for (const Case &c : cases) {
        SCOPED_TRACE(c.connection);
        Window &w = Open(c.connection);
        EXPECT_EQ(w.Lkcb_Empresa->KeyValue().IsNull(), c.entry.IsNull());
        if (c.entry.IsNull()) {
            EXPECT_EQ(w.Lkcb_Empresa->Text(), "");
            continue;
        }
        EXPECT_EQ(w.Lkcb_Empresa->KeyValue().AsInteger(), c.entry.AsInteger());
        EXPECT_EQ(w.QryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), c.entry.AsInteger());
        EXPECT_EQ(w.Lkcb_Empresa->Text(), w.QryEmpresa.FieldByName("RAZAO_SOCIAL").AsString());
    }
}

// ---- checks on leaving a field -----------------------------------------------

TEST_F(RegisterWindow, LeavingADateChecksItUnlessItIsEmpty) {
    struct Case {
        const char *typed;
        bool refused;
        const char *shown; // the field's text after leaving it
    };
    const Case cases[] = {{"31/02/2011", true, "31/02/2011"},
                          {"15/__/2011", true, "15/__/2011"},
                          {"99/99/9999", true, "99/99/9999"},
                          {"29/02/2012", false, "29/02/2012"},
                          {"", false, "__/__/____"},
                          // Blanks left in the mask: the field shows the date the run will use.
                          {"15/1_/2011", false, "15/01/2011"},
                          {"01/11/11__", false, "01/11/2011"}};
    Window &w = Open();
    for (ui::TcxDateEdit *date : {w.dtedtInicial, w.dtedtFinal}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(date->objectName().toStdString() + " " + c.typed);
            const std::size_t before = script.Messages().size();
            date->setFocus();
            date->setText(c.typed);
            Tab();
            EXPECT_EQ(date->displayText().toStdString(), c.shown);
            if (c.refused) {
                ASSERT_EQ(script.Messages().size(), before + 1);
                EXPECT_EQ(script.LastMessage(), "Data Inválida");
                EXPECT_EQ(QApplication::focusWidget(), date);
                // The check runs again on each exit.
                Tab();
                EXPECT_EQ(script.Messages().size(), before + 2);
            } else {
                EXPECT_EQ(script.Messages().size(), before);
                EXPECT_NE(QApplication::focusWidget(), date);
            }
        }
    }
}

TEST_F(RegisterWindow, TheStateFieldTakesCapitalsAndShowsTheNameOnLeaving) {
    Window &w = Open();
    Type(w.edtUf, "sp");
    EXPECT_EQ(w.edtUf->text(), "SP");
    Tab();
    EXPECT_EQ(w.lblUf->text(), "São Paulo");
    EXPECT_TRUE(script.Messages().empty());

    w.edtUf->clear();
    Type(w.edtUf, "xx");
    Tab();
    ASSERT_EQ(script.Messages().size(), 1u);
    const ui::TShownMessage &box = script.Messages()[0];
    EXPECT_EQ(box.Text, "UF inválida ou não cadastrada.");
    EXPECT_EQ(box.Type, ui::TMsgDlgType::mtWarning);
    EXPECT_EQ(box.Buttons, ui::TMsgDlgButtons{ui::TMsgDlgBtn::mbOK});
    EXPECT_EQ(w.edtUf->text(), "");
    EXPECT_EQ(w.lblUf->text(), "<Todas>");
    EXPECT_EQ(QApplication::focusWidget(), w.edtUf);

    Type(w.edtUf, "pr");
    Tab();
    EXPECT_EQ(w.lblUf->text(), "Paraná");
    w.edtUf->setFocus();
    w.edtUf->clear();
    Tab();
    EXPECT_EQ(w.lblUf->text(), "<Todas>");
    EXPECT_EQ(script.Messages().size(), 1u);
}

// ---- lookups -----------------------------------------------------------------

struct LookupCase {
    const char *name;
    const char *column; // search column preselected
    const char *op;     // operator preselected
    const char *pick;   // result column value of the row chosen
    int clausulaInKey;  // IN-list the pick clears (0: none)
};
void PrintTo(const LookupCase &c, std::ostream *os) {
    *os << c.name;
}

class RegisterWindowLookup : public RegisterWindow,
                             public ::testing::WithParamInterface<LookupCase> {
  protected:
    QWidget *Control() {
        const LookupCase &c = GetParam();
        if (std::string(c.name) == "Cfop") return window->MemoCfop;
        if (std::string(c.name) == "Categoria") return window->MemoCategorias;
        return window->edtUf;
    }
    QString Text() {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(Control())) return memo->toPlainText();
        return window->edtUf->text();
    }
    // F3 in the control; `act` runs on the lookup while it shows.
    void PressF3(std::function<void(TF_PesquisaGlobal5 &)> act) {
        script.OnNextWindow([act](QWidget *) { act(*F_PesquisaGlobal5); });
        Control()->setFocus();
        QTest::keyClick(Control(), Qt::Key_F3);
    }
    static void Choose(TF_PesquisaGlobal5 &lookup, const std::string &value) {
        const std::string first = lookup.Query.Fields[0].FieldName();
        ASSERT_TRUE(lookup.Query.Locate(first, core::Variant::FromString(value))) << value;
        lookup.B_OK->Click();
    }
};

TEST_P(RegisterWindowLookup, F3OpensTheListWithItsSearchPresetAndAppendsThePick) {
    const LookupCase &c = GetParam();
    Open();
    if (c.clausulaInKey != 0)
        session.Exec("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" +
                     std::to_string(c.clausulaInKey) + ", 99)");
    const bool memo = qobject_cast<QPlainTextEdit *>(Control()) != nullptr;
    if (memo) qobject_cast<QPlainTextEdit *>(Control())->setPlainText("1");

    std::string column, op;
    bool searchShown = false;
    PressF3([&](TF_PesquisaGlobal5 &lookup) {
        column = lookup.ComboBox1->currentText().toStdString();
        op = lookup.ComboBox2->currentText().toStdString();
        searchShown = lookup.Word_Search->isVisible();
        Choose(lookup, c.pick);
    });
    EXPECT_EQ(script.Windows().size(), 1u);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(op, c.op);
    EXPECT_TRUE(searchShown);
    EXPECT_EQ(Text().toStdString(), memo ? std::string("1\n") + c.pick : c.pick);
    EXPECT_EQ(FocusAfterModal(), Control());
    if (c.clausulaInKey != 0) {
        EXPECT_EQ(session.Scalar("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = " +
                                 std::to_string(c.clausulaInKey)),
                  "0");
    }

    // Cancelling changes nothing.
    const QString before = Text();
    PressF3([](TF_PesquisaGlobal5 &lookup) { lookup.B_Cancela->Click(); });
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(, RegisterWindowLookup,
                         ::testing::Values(LookupCase{"Cfop", "Descrição", "Iniciado", "5102", 1},
                                           LookupCase{"Categoria", "Descrição", "Finalizado", "4",
                                                      2},
                                           LookupCase{"Uf", "Nome", "Contendo", "SP", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegisterWindow, AStatePickedFromTheListShowsItsName) {
    Window &w = Open();
    script.OnNextWindow([](QWidget *) {
        F_PesquisaGlobal5->Word_Search->setText("Paran");
        F_PesquisaGlobal5->B_Localiza->Click(); // one row: accepted at once
    });
    w.B_Uf->click();
    EXPECT_EQ(w.edtUf->text(), "PR");
    EXPECT_EQ(w.lblUf->text(), "Paraná");
    EXPECT_EQ(FocusAfterModal(), w.edtUf);
    // Cancelled with an empty field: the label goes back to its first text.
    w.edtUf->clear();
    script.OnNextWindow([](QWidget *) { F_PesquisaGlobal5->B_Cancela->Click(); });
    w.B_Uf->click();
    EXPECT_EQ(w.lblUf->text(), "<Todos>");
}

// Opening a lookup from a field, or switching to another window, is not leaving the
// field: its check waits until the user moves on within the window.
TEST_F(RegisterWindow, OpeningALookupOrClosingTheWindowDoesNotRunTheFieldsExitCheck) {
    Window &w = Open();
    Type(w.edtUf, "xx");
    script.OnNextWindow([](QWidget *) { F_PesquisaGlobal5->B_Cancela->Click(); });
    QTest::keyClick(w.edtUf, Qt::Key_F3);
    EXPECT_EQ(script.Windows().size(), 1u);
    EXPECT_TRUE(script.Messages().empty()) << script.LastMessage();
    EXPECT_EQ(w.edtUf->text(), "XX");
    EXPECT_EQ(FocusAfterModal(), w.edtUf);
    Tab();
    EXPECT_EQ(Shown(), std::vector<std::string>{"UF inválida ou não cadastrada."});

    // Closing the window does not check the field either.
    Type(w.edtUf, "yy");
    w.B_Sair->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(script.Messages().size(), 1u);
}

} // namespace
