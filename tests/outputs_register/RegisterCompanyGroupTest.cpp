// A consolidated company of 21 companies from the window: its entry carries every
// code, whole, whichever member is the connection's company, and the run's list of
// companies (IN-list 9) holds them all and never a company the user may not see.
#include <gtest/gtest.h>

#include <string>

#include "RegisterWindowFixture.h"
#include "outputs_register/RegisterLookups.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::PageCollector;
using vazod::saidas::test::Window;

namespace {

constexpr int kFirstMember = 1000, kLastMember = 1019, kStranger = 101;

// Companies 1000 to 1019, copies of company 1 the default user may see, and company
// 101, another firm it may not; removed again afterwards (the fixture is shared).
class RegisterCompanyGroup : public vazod::saidas::test::RegisterWindow {
  protected:
    void SetUp() override {
        RegisterWindow::SetUp();
        for (int code = kFirstMember; code <= kLastMember; ++code) {
            const std::string c = std::to_string(code);
            session.Exec("INSERT INTO ZOVIR_ARI.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, "
                         "INSCRICAO_ESTADUAL, TIPO_PESSOA, UF, INCIDE_IPI) SELECT " +
                         c +
                         ", RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, TIPO_PESSOA, UF, INCIDE_IPI "
                         "FROM ZOVIR_ARI.EMPRESA WHERE CODIGO_EMPRESA = 1");
            session.Exec("INSERT INTO VAZOD.USUARIO_EMPRESA SELECT NOME_USUARIO, " + c +
                         " FROM VAZOD.USUARIO WHERE PADRAO = 1");
        }
        session.Exec("INSERT INTO ZOVIR_ARI.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, "
                     "INSCRICAO_ESTADUAL, TIPO_PESSOA, UF, INCIDE_IPI) VALUES (" +
                     std::to_string(kStranger) +
                     ", 'Outra Firma Ltda', '11444777000161', '110042490114', 'J', 'SP', 0)");
    }
    void TearDown() override {
        window.reset();
        session.Exec("DELETE FROM VAZOD.USUARIO_EMPRESA WHERE CODIGO_EMPRESA BETWEEN " +
                     std::to_string(kFirstMember) + " AND " + std::to_string(kLastMember));
        session.Exec("DELETE FROM ZOVIR_ARI.EMPRESA WHERE CODIGO_EMPRESA = " +
                     std::to_string(kStranger) + " OR CODIGO_EMPRESA BETWEEN " +
                     std::to_string(kFirstMember) + " AND " + std::to_string(kLastMember));
        RegisterWindow::TearDown();
    }

    std::string Companies9(const char *condition = "") {
        return session.Scalar(
            std::string("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 9") + condition);
    }
};

TEST_F(RegisterCompanyGroup, TheEntryOfAnyMemberCarriesEveryCodeAndTheRunListsThemAll) {
    for (int member : {1, 1011, kLastMember}) {
        SCOPED_TRACE(member);
        Window &w = Open(member);
        ASSERT_FALSE(w.Lkcb_Empresa->KeyValue().IsNull());
        EXPECT_EQ(w.Lkcb_Empresa->KeyValue().AsInteger(), 1);
        const ConsolidatedCompany group = ReadConsolidatedCompany(w.QryEmpresa);
        const std::vector<std::int32_t> codes = CompanyCodes(group);
        ASSERT_EQ(codes.size(), 21u) << group.empresasAgrupadas;
        EXPECT_EQ(codes.front(), 1);
        EXPECT_EQ(codes.back(), kLastMember);

        FillValidRun(w);
        w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(1));
        PageCollector pages;
        TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *r) {
            r->PrintToDevice(pages);
        };
        Preview();
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(pages.pages.empty());
        EXPECT_EQ(Companies9(), "21");
        EXPECT_EQ(Companies9(" AND NUMERO = 101"), "0");
        EXPECT_EQ(Companies9(" AND NUMERO = 1019"), "1");
    }
}

// However the parameters were made, the run prints no company the user may not see.
TEST_F(RegisterCompanyGroup, ARunWhoseListHoldsACompanyTheUserMayNotSeeIsRefused) {
    TOutputsRegister book;
    RegisterParameters p;
    p.dataInicial = core::EncodeDate(2011, 11, 1);
    p.dataFinal = core::EncodeDate(2011, 11, 30);
    p.numLivroText = "7";
    p.numLivro = 7;
    p.numFolhaText = "2";
    p.numFolha = 2;
    p.empresa = ConsolidatedCompany{"1", "1,101,1000"};
    try {
        book.Print(p, [](report::TppReport &) { FAIL() << "printed"; });
        FAIL() << "no refusal";
    } catch (const ERegisterValidation &e) {
        EXPECT_STREQ(e.what(), "Empresa 101 não permitida ao usuário.");
        EXPECT_EQ(e.Control(), RegisterControl::Lkcb_Empresa);
    }
}

} // namespace
