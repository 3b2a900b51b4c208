// "Conferir" in the register's window with the field "Arquivo EFD": a file of the
// window's company and period goes into the report (its figures in the summary, its
// documents against the book's), one that is missing, of another company or of
// another period is refused in a message box with the focus back on the field.

#include <gtest/gtest.h>

#include <fstream>

#include "EfdFixture.h"
#include "RegisterWindowFixture.h"
#include "TempDir.h"
#include "forms/C_Print_Form5.h"

namespace vazod::saidas::test {
namespace {

namespace efd = fiscal::efd::test;

// The fixture company's (1) November 2011, layout 005.
const std::string kFixtureHeader = "|0000|005|0|01112011|30112011|INDUSTRIA METALURGICA VAZOD SA|"
                                   "61284593000150||SP|147258369110|3550308|||A|1|";

// An own output the book does not hold (number 9.001 of series 1), and E110.
const std::vector<std::string> kRecords = {
    "|C100|1|0||55|00|1|9001||05112011|05112011|100,00|0|0|0|100,00|9|0|0|0|100,00|18,00|0|0|0|0|"
    "0|0|0|",
    "|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||",
    "|E110|18,00|0|0|0|0|0|0|0|0|18,00|0|18,00|0|0|",
};

class ConferenciaPanel : public RegisterWindow {
  protected:
    // The window's company 1 and November 2011, the EFD file `file`, "Conferir".
    void Check(const std::string &file) {
        Window &w = Open();
        w.dtedtInicial->SetDate(core::EncodeDate(2011, 11, 1));
        w.dtedtFinal->SetDate(core::EncodeDate(2011, 11, 30));
        w.Conferencia->edtArquivoEfd->setText(QString::fromStdString(file));
        TF_Print_Form5::PreviewRunner() = [this](QObject *, report::TppReport *r) {
            r->PrintToDevice(pages);
        };
        w.Conferencia->B_Conferir->click();
    }
    std::string Write(const std::string &name, const std::string &bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Text() const {
        std::string text;
        for (const report::Page &page : pages.pages)
            text += page.PlainText();
        return text;
    }

    vazod::test::TempDir dir;
    PageCollector pages;
};

TEST_F(ConferenciaPanel, AFileOfTheCompanyAndPeriodGoesIntoTheReport) {
    Check(Write("novembro.txt", efd::Latin1(efd::EfdFile(kRecords, kFixtureHeader))));
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Shown().empty());
    const std::string text = Text();
    for (const char *expected :
         {"Arquivo EFD", "novembro.txt", "Documentos do EFD sem lançamento no livro", "9.001",
          "Lançamentos sem documento no EFD", "Débitos do E110 (VL_TOT_DEBITOS)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ConferenciaPanel, AFileMissingOfAnotherCompanyOrPeriodIsRefusedAtItsField) {
    std::string otherPeriod = kFixtureHeader;
    otherPeriod.replace(otherPeriod.find("01112011|30112011"), 17, "01122011|31122011");
    struct Case {
        std::string file, says;
    } cases[] = {
        {(dir.path() / "nenhum.txt").string(), "Arquivo EFD não encontrado: "},
        {Write("outra.txt", efd::Latin1(efd::EfdFile(kRecords))),
         "O arquivo EFD é do CNPJ 11222333000181, que não é o da empresa (1) "},
        {Write("dezembro.txt", efd::Latin1(efd::EfdFile(kRecords, otherPeriod))),
         "O período do arquivo EFD (01/12/2011 a 31/12/2011) não cobre o período conferido "
         "(01/11/2011 a 30/11/2011)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        const std::size_t before = script.Messages().size();
        pages.pages.clear();
        Check(c.file);
        ASSERT_EQ(script.Messages().size(), before + 1);
        EXPECT_EQ(script.LastMessage().rfind(c.says, 0), 0u) << script.LastMessage();
        EXPECT_EQ(FocusAfterModal(), window->Conferencia->edtArquivoEfd);
        EXPECT_TRUE(pages.pages.empty()) << "no report";
        EXPECT_TRUE(errors.empty());
    }
}

} // namespace
} // namespace vazod::saidas::test
