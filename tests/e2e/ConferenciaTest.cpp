// The conferência end to end on the shared real invoices: a stand-in made with
// vazod-hostdb import-nfe from ../shared/data/nfe, checked against the same folder,
// finds only what the samples hold; after four faults are made in the database it
// finds exactly those four, in the lines, the PDF and the workbook.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "SharedData.h"
#include "WorkbookText.h"

using namespace vazod::e2e;
namespace fs = std::filesystem;

namespace {

// The samples' own findings: numbering gaps of the series they come from, three
// invoices whose vNF is not the sum of their items (edited samples), a file kept
// twice and a batch (enviNFe) without its protocol.
const std::set<std::string> kSamplesHold = {
    "valor\t9\t55\t339\t204803991\t35110264542918000145553392048039911837511733\tvalor_contabil",
    "lacuna\t14\t55\t1\t47429-47448\t\t",
    "lacuna\t14\t55\t1\t47451-47604\t\t",
    "lacuna\t14\t55\t1\t47606-47611\t\t",
    "lacuna\t14\t55\t1\t47613-47648\t\t",
    "lacuna\t14\t55\t1\t47650-47670\t\t",
    "lacuna\t14\t55\t1\t47672-47677\t\t",
    "lacuna\t14\t55\t1\t47679-47685\t\t",
    "lacuna\t15\t55\t3\t27678-29247\t\t",
    "valor\t16\t55\t1\t664350\t15231207933914000154550010006643501427015088\tvalor_contabil",
    "lacuna\t20\t55\t0\t41312-57365\t\t",
    "xml_invalido\t20\t55\t0\t57366\t35210258716523000119550000000573661346317847\t",
    "lacuna\t21\t55\t1\t470-523\t\t",
    "valor\t22\t65\t1\t7\t41170410422724000187650010000000071000012588\tvalor_contabil",
    "xml_invalido\t23\t55\t1\t82184\t21150605198872000120550010000821841836565171\t",
};

const std::string kDeleted = "26180875335849000115550010000016871192213331";    // company 13
const std::string kIcms = "35180834128745000152550010000474491454651420";       // 14, no 47449
const std::string kCancelled = "35180834128745000152550010000474501597356342";  // 14, no 47450
const std::string kWithoutXml = "35180834128745000152550020000000011000000013"; // 14, series 2

// The first seven columns of each finding of every company of the stand-in.
std::set<std::string> Findings(const StandIn &db, const fs::path &xml,
                               std::vector<std::string> *outputs = nullptr) {
    std::set<std::string> found;
    for (int company = 1; company <= 30; ++company) {
        std::vector<std::string> args = {
            "--conferir", "--db",       db.Url(), "--empresa",  std::to_string(company),
            "--inicio",   "01/01/2000", "--fim",  "31/12/2030", "--xml",
            xml.string()};
        const CommandResult r = RunProgram("vazod-livro-saidas", args);
        if (r.exitCode == 2) continue; // no such company
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.standardError;
        std::size_t start = r.standardOutput.find('\n') + 1; // after the header
        EXPECT_EQ(
            r.standardOutput.substr(0, start),
            "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tdetalhe\n");
        EXPECT_EQ(r.exitCode == 3, start < r.standardOutput.size()) << company;
        while (start < r.standardOutput.size()) {
            const std::size_t end = r.standardOutput.find('\n', start);
            std::string line = r.standardOutput.substr(start, end - start);
            std::size_t cut = 0;
            for (int tab = 0; tab < 7 && cut != std::string::npos; ++tab)
                cut = line.find('\t', cut + (tab ? 1 : 0));
            found.insert(line.substr(0, cut));
            start = end + 1;
        }
        if (outputs) outputs->push_back(r.standardOutput);
    }
    return found;
}

} // namespace

TEST(Conferencia, RealInvoicesImportedAndCheckedAgainstTheirFolder) {
    const auto shared = vazod::test::SharedDataDir("nfe");
    if (!shared) GTEST_SKIP() << vazod::test::kNoSharedData;
    const fs::path samples = *shared;
    StandIn db(StandIn::Kind::Demo, 0);
    const CommandResult imported =
        RunProgram("vazod-hostdb", {"import-nfe", db.OwnerUrl(), samples.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.standardError << imported.standardOutput;

    EXPECT_EQ(Findings(db, samples), kSamplesHold);

    // Four faults: a document deleted, an ICMS line off by a cent, a document
    // cancelled in the database, one added without its XML.
    // 01/09/2018: days since 30/12/1899 on SQLite, a timestamp on PostgreSQL.
    const std::string day =
        TestEngine() == Engine::Postgresql ? "timestamp '2018-09-01'" : std::string("43344");
    db.Execute(
        "zovir_ari",
        "DELETE FROM nota_fiscal_saida_item WHERE id_nota_fiscal IN (SELECT id_nota_fiscal "
        "FROM nota_fiscal_saida WHERE chave_acesso = '" +
            kDeleted +
            "');"
            "DELETE FROM nota_fiscal_saida WHERE chave_acesso = '" +
            kDeleted +
            "';"
            "UPDATE nota_fiscal_saida_item SET valor_icms = valor_icms + 0.01 WHERE sequencia = 1 "
            "AND id_nota_fiscal = (SELECT id_nota_fiscal FROM nota_fiscal_saida WHERE "
            "chave_acesso = '" +
            kIcms +
            "');"
            "UPDATE nota_fiscal_saida SET situacao_nfe = 'C' WHERE chave_acesso = '" +
            kCancelled +
            "';"
            "INSERT INTO nota_fiscal_saida (id_nota_fiscal, codigo_empresa, especie, modelo, "
            "serie, "
            "documento, data_emissao, chave_acesso, destinatario_uf, valor_total) VALUES (9000, "
            "14, "
            "'NFe', '55', 2, 1, " +
            day + ", '" + kWithoutXml +
            "', 'SP', 10);"
            "INSERT INTO nota_fiscal_saida_item (id_nota_fiscal, sequencia, codigo_produto, "
            "descricao_produto, unidade, quantidade, valor_unitario, valor_produto, cfop, "
            "cst_icms, "
            "valor_contabil) VALUES (9000, 1, 'X', 'Item', 'UN', 1, 10, 10, 5102, '000', 10);");

    std::vector<std::string> outputs;
    const std::set<std::string> after = Findings(db, samples, &outputs);
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), kSamplesHold.begin(), kSamplesHold.end(),
                        std::back_inserter(added));
    EXPECT_EQ(added, (std::vector<std::string>{
                         "lancamento_sem_xml\t14\t55\t2\t1\t" + kWithoutXml + "\t",
                         "situacao\t14\t55\t1\t47450\t" + kCancelled + "\tsituacao",
                         "valor\t14\t55\t1\t47449\t" + kIcms + "\ticms:5910:18.00",
                         "xml_sem_lancamento\t13\t55\t1\t1687\t" + kDeleted + "\t",
                     }));
    std::vector<std::string> removed;
    std::set_difference(kSamplesHold.begin(), kSamplesHold.end(), after.begin(), after.end(),
                        std::back_inserter(removed));
    EXPECT_TRUE(removed.empty());

    // The findings of company 14 in its PDF (read back) and its workbook.
    TempDir out;
    const fs::path pdf = out.path() / "conferencia.pdf", xlsx = out.path() / "conferencia.xlsx";
    const CommandResult r = RunProgram(
        "vazod-livro-saidas",
        {"--conferir", "--db", db.Url(), "--empresa", "14", "--inicio", "01/01/2000", "--fim",
         "31/12/2030", "--xml", samples.string(), "--pdf", pdf.string(), "--xlsx", xlsx.string()});
    ASSERT_EQ(r.exitCode, 3) << r.standardError;
    EXPECT_TRUE(r.standardOutput.empty()); // the findings went to the files
    // Progress as the register's: the files read, then the pages made.
    const std::size_t files = r.standardError.find("arquivos XML lidos: ");
    const std::size_t pages = r.standardError.find("páginas: ");
    EXPECT_NE(files, std::string::npos) << r.standardError;
    EXPECT_NE(pages, std::string::npos) << r.standardError;
    EXPECT_LT(files, pages) << r.standardError;
    if (HavePdfToText()) {
        std::string text;
        for (const std::string &page : PdfPages(pdf))
            text += page;
        for (const std::string &expected :
             {std::string("Conferência do Registro de Saídas"), std::string("Página 1 de "),
              std::string("Valores divergentes"), std::string("Situação divergente"),
              std::string("Lançamentos sem XML"), std::string("icms:5910:18.00"), kCancelled,
              kWithoutXml, kIcms, std::string("Lacunas na numeração"),
              std::string("47.451 a 47.604")})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    const std::string workbook = WorkbookText(xlsx);
    for (const std::string &expected :
         {std::string("lancamento_sem_xml"), std::string("situacao"), std::string("valor"),
          std::string("icms:5910:18.00"), kCancelled, kWithoutXml, kIcms})
        EXPECT_NE(workbook.find(expected), std::string::npos) << expected;
}

TEST(Conferencia, RefusesWhatItCannotUse) {
    StandIn db(StandIn::Kind::Fixture);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--inicio", "01/11/2011", "--fim", "30/11/2011", "--xml", "/nonexistent/xml"},
         2,
         "Pasta dos XML não encontrada"},
        {{"--inicio", "30/11/2011", "--fim", "01/11/2011"}, 2, "Data inicial deve ser menor"},
        {{"--inicio", "01/11/2011"}, 2, "--fim"},
        {{"--inicio", "01/11/2011", "--fim", "30/11/2011", "--livro", "7"}, 2, "--livro"},
        {{"--inicio", "01/11/2011", "--fim", "30/11/2011", "--cfop", "5102"}, 2, "--cfop"},
        {{"--inicio", "01/11/2011", "--fim", "30/11/2011", "--empresa", "99"},
         2,
         "não cadastrada."},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--conferir", "--db", db.Url()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = RunProgram("vazod-livro-saidas", args);
        EXPECT_EQ(r.exitCode, c.status) << c.message << ": " << r.standardError;
        EXPECT_NE(r.standardError.find(c.message), std::string::npos) << r.standardError;
    }
    const CommandResult r = RunProgram("vazod-livro-saidas", {"--xml", "/tmp", "--db", db.Url()});
    EXPECT_EQ(r.exitCode, 2);
}

// A taxpayer's first import needs no create step: the stand-in is made without the
// demo companies, and a folder holding something else is left as it is.
TEST(Conferencia, ImportMakesTheStandInWhenTheTargetHoldsNone) {
    const auto shared = vazod::test::SharedDataDir("nfe");
    if (!shared) GTEST_SKIP() << vazod::test::kNoSharedData;
    TempDir dir;
    const std::string url = "sqlite:" + (dir.path() / "nova").string();
    const CommandResult made = RunProgram("vazod-hostdb", {"import-nfe", url, shared->string()});
    ASSERT_EQ(made.exitCode, 0) << made.standardError;
    EXPECT_NE(made.standardOutput.find("base criada, sem as empresas de demonstração"),
              std::string::npos)
        << made.standardOutput;
    EXPECT_EQ(RunProgram("vazod-hostdb", {"check", url}).exitCode, 0);

    const fs::path other = dir.path() / "outra";
    fs::create_directories(other);
    std::ofstream(other / "notas.txt") << "not a stand-in";
    const CommandResult refused =
        RunProgram("vazod-hostdb", {"import-nfe", "sqlite:" + other.string(), shared->string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.standardError.find("não é uma base desta versão"), std::string::npos)
        << refused.standardError;
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
}
