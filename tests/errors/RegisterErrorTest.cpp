// A user who types a bad list line in the register window and previews: the error
// dialog shows a Portuguese message, the technical text can be copied, and the user
// is put back on the bad line, selected.
#include <functional>

#include <QClipboard>
#include <QGuiApplication>

#include "RegisterWindowFixture.h"
#include "errors/U_Erro.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::Window;

namespace {

class RegisterError : public vazod::saidas::test::RegisterWindow {
  protected:
    void SetUp() override {
        ui::Application().OnException = [this](const std::exception &e) {
            dialog.Translate(nullptr, e);
        };
    }
    TF_Erro dialog;
};

struct BadLineCase {
    const char *name;
    const char *cfops, *categorias;
    QPlainTextEdit *Window::*memo;
    const char *selected; // the line selected afterwards
    const char *shown;
    const char *technical;
};

TEST_F(RegisterError, ABadListLineShowsAPortugueseMessageAndPutsTheUserBackOnThatLine) {
    const BadLineCase cases[] = {
        {"CFOP", "5102\n51O2\n5101", "", &Window::MemoCfop, "51O2",
         "\"51O2\" não é um número inteiro válido. Corrija o valor e tente novamente.",
         "'51O2' is not a valid integer value"},
        {"category", "5102", "1\n  x9 ", &Window::MemoCategorias, "  x9 ",
         "\"x9\" não é um número inteiro válido. Corrija o valor e tente novamente.",
         "'x9' is not a valid integer value"},
    };
    int previews = 0;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { ++previews; };
    Window &w = Open();
    for (const BadLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        FillValidRun(w);
        w.MemoCfop->setPlainText(c.cfops);
        w.MemoCategorias->setPlainText(c.categorias);
        w.NumFolha->setFocus(); // the user is elsewhere when clicking
        std::string shown;
        script.OnNextWindow([&](QWidget *) {
            shown = dialog.MemoText();
            dialog.Copiarinformaestcnicas1->trigger();
        });
        Preview();
        EXPECT_EQ(script.Windows().back(), "F_Erro");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialog.sMensagemTecnica, c.technical);
        EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find(
                      std::string("****** Mensagem Técnica ******\r\n") + c.technical + "\r\n"),
                  std::string::npos);
        QPlainTextEdit *memo = w.*(c.memo);
        EXPECT_EQ(FocusAfterModal(), memo);
        EXPECT_EQ(memo->textCursor().selectedText().toStdString(), c.selected);
        EXPECT_FALSE(w.BotaoClicado);
    }
    EXPECT_EQ(script.Windows().size(), 2u);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(script.Messages().empty());
}

// A database error inside a look-up (here a column the database lacks) is said in
// Portuguese, and its technical text names the query that failed and its statement.
TEST_F(RegisterError, ADatabaseErrorInALookupIsSaidInPortugueseAndNamesTheLookup) {
    struct Case {
        const char *name;
        std::function<void(Window &)> act;
        const char *column, *query;
    };
    const Case cases[] = {
        {"the state list", [](Window &w) { w.B_Uf->click(); }, "e.nome",
         "Consulta F_PesquisaGlobal5.Query: "},
        {"the state's name",
         [](Window &w) {
             w.edtUf->setText("SP");
             w.edtUfExit(nullptr);
         },
         "nome", "Consulta BuscaCampo: SELECT nome FROM zarav_oza.estado"},
    };
    Window &w = Open();
    session.Exec("ALTER TABLE ZARAV_OZA.ESTADO RENAME COLUMN NOME TO NOME_ESTADO");
    struct Restore {
        vazod::saidas::test::HostSession &session;
        ~Restore() {
            session.Exec("ALTER TABLE ZARAV_OZA.ESTADO RENAME COLUMN NOME_ESTADO TO NOME");
        }
    } restore{session};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown, technical;
        script.OnNextWindow([&](QWidget *) {
            shown = dialog.MemoText();
            technical = dialog.sMensagemTecnica;
            dialog.SpeedButton1->click();
        });
        ui::Dispatch([&] { c.act(w); });
        EXPECT_EQ(shown, std::string("A coluna ") + c.column +
                             " não existe na base de dados: a consulta não pôde ser feita. "
                             "Contate o suporte.");
        EXPECT_EQ(technical.rfind(std::string("no such column: ") + c.column + "\r\n", 0), 0u)
            << technical;
        EXPECT_NE(technical.find(c.query), std::string::npos) << technical;
        EXPECT_NE(technical.find("zarav_oza.estado"), std::string::npos) << technical;
    }
}

} // namespace
