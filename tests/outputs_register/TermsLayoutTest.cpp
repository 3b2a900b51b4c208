// The text of the terms, line by line, as the page prints it.

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "outputs_register/TermsLayout.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

class TermLinesTest : public ::testing::Test {
  protected:
    core::ScopedFormatSettings brazil{core::FormatSettings::Brazilian()};
    TermCompany company{"INDÚSTRIA VAZOD S.A.", "",   "São Paulo", "SP", "147.258.369.110",
                        "61.284.593/0001-50",   false};
    core::TDateTime signedOn = core::EncodeDate(2026, 2, 3);
};

TEST_F(TermLinesTest, OpeningTerm) {
    const TermSheet term{TermSheet::Kind::Abertura, 7, 1, 301, 0, 0};
    EXPECT_EQ(TermLines(term, company, signedOn),
              (std::vector<std::string>{
                  "Contém este livro 301 folhas, numeradas eletronicamente de 001 a 301, e "
                  "servirá para o",
                  "lançamento das operações próprias do estabelecimento abaixo identificado:",
                  "",
                  "Razão social: INDÚSTRIA VAZOD S.A.",
                  "Município/UF: São Paulo/SP",
                  "Inscrição Estadual: 147.258.369.110",
                  "CNPJ: 61.284.593/0001-50",
                  "",
                  "Livro Registro de Saídas nº 007 – modelo P2",
                  "",
                  "São Paulo/SP, 3 de fevereiro de 2026",
              }));
}

TEST_F(TermLinesTest, ClosingTermStatesThePeriodAndAPersonsCpf) {
    company.cpf = true;
    company.numero = "123.456.789-09";
    company.endereco = "Rua das Flores, 10";
    const TermSheet term{TermSheet::Kind::Encerramento, 1234, 45, 45, core::EncodeDate(2026, 1, 1),
                         core::EncodeDate(2026, 1, 31)};
    const std::vector<std::string> lines = TermLines(term, company, signedOn);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Contém este livro 45 folhas, numeradas eletronicamente de 001 a 045, e "
                        "serviu para o");
    EXPECT_EQ(lines[4], "Endereço: Rua das Flores, 10");
    EXPECT_EQ(lines[7], "CPF: 123.456.789-09");
    EXPECT_EQ(lines[9], "Livro Registro de Saídas nº 1.234 – modelo P2");
    EXPECT_EQ(lines[10], "Período: 01/01/2026 a 31/01/2026");
}

} // namespace
