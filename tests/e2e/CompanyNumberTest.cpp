// The company's number in every heading: "CNPJ:" with the CNPJ mask, or "CPF:" with
// the CPF mask for a company registered by CPF (person type 'F'), on the register's
// pages, its summary titles and the no-movement page.

#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace vazod::e2e {
namespace {

class CompanyNumber : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

TEST_F(CompanyNumber, PersonTypeChoosesCaptionAndMaskOnEveryHeading) {
    StandIn db(StandIn::Kind::Fixture);
    // Company 5 becomes a person registered by CPF (the fixture's company 4 is one,
    // but has no movement).
    db.Execute(
        "zovir_ari",
        "update empresa set tipo_pessoa = 'F', cgc = '52998224725' where codigo_empresa = 5");
    struct {
        int company;
        std::vector<std::string> extra;
        const char *number;   // as printed after the caption
        const char *caption;  // the caption printed
        const char *notShown; // the other caption, on no page
        size_t pages;         // pages printed
    } cases[] = {
        {1, {"--resumo-uf", "--resumo-cfop"}, "CNPJ: 61.284.593/0001-50", "CNPJ:", "CPF:", 3},
        {5, {"--resumo-uf", "--resumo-cfop"}, "CPF: 529.982.247-25", "CPF:", "CNPJ:", 3},
        {4, {}, "CPF: 418.273.659-19", "CPF:", "CNPJ:", 1}, // no movement
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.company);
        const RegisterRun run = RunRegister(db, Options(c.company, c.extra));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
        ASSERT_EQ(run.pages.size(), c.pages);
        for (const std::string &page : run.pages) {
            EXPECT_NE(page.find(c.number), std::string::npos) << page;
            EXPECT_EQ(page.find(c.notShown), std::string::npos) << page;
        }
    }
}

} // namespace
} // namespace vazod::e2e
