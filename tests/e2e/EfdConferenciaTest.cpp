// The conferência against an EFD file, end to end: for every shared EFD file with
// outputs, the book of a stand-in made from it (vazod-hostdb import-efd, on the test
// engine) checked against the same file (--conferir --efd) finds only what the file
// itself holds, which the test works out from the file's lines apart from the
// program: the gaps in its own numbering, its denied numbers, its E110 where it does
// not add up, and the faults the file states of itself (listed per file below).
// A copy with one C190 value changed, one C100 removed and one cancelled gives
// exactly those three documents (and the period's ICMS they move), in the lines, the
// PDF and the workbook; a file of another company, of another period, one that is
// not an EFD or breaks off are refused or reported. Skips, saying so, without the
// shared data.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "E2eSupport.h"
#include "EfdEdits.h"
#include "EfdManifest.h"
#include "PgTestDatabase.h"
#include "SharedData.h"
#include "WorkbookText.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

// What each file says of itself that does not hold, as the conferência lists it
// (efd_invalido: the field and the line); the files not named hold no such fault.
const std::map<std::string, std::set<std::string>> kFileFaults = {
    // The anonymised header: its CNPJ fails the check digits, and its NFC-e keys
    // carry the real one.
    {"Eficaz-Sistemas__EficazFramework.SPED__EFD_ICMS_IPI_2020.txt",
     {"CNPJ (0000)@1", "CHV_NFE (C100)@134"}},
    // Edited by another tool: lines without their first bar, counts left stale, a C100
    // one field short, a document whose total is not its C190's.
    {"marcosmadeira34__sped_fixer__arquivo1_corrigido_1de42421.txt",
     {"@0", "QTD_LIN (0990)@25", "@29", "VL_DOC (C100)@50", "QTD_REG_BLC (9900)@79",
      "QTD_LIN (9999)@116"}},
    // A participant without a municipality, two outputs without C190.
    {"autogeral__EFDIcmsIpi__TUVANIF1201211.txt", {"COD_MUN (0150)@216", "@7640", "@8258"}},
    // One line in UTF-8 in an ISO-8859-1 file; a whole copy in UTF-8.
    {"tonimoreiraa__contab-sped-postos__09657072000180.txt", {"@0"}},
    {"tonimoreiraa__contab-sped-postos__39482221000189.txt", {"@0"}},
};

std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '|') line = "|" + line;
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '|');)
        fields.push_back(f);
    return fields; // [0] is empty, [1] the record's code
}

using fiscal::efd::test::AmountCents;

// "1234.56", as the lines write amounts.
std::int64_t CentsWithPoint(std::string text) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = ',';
    return AmountCents(text);
}

std::string WithPoint(std::int64_t cents) {
    std::ostringstream out;
    out << (cents < 0 ? "-" : "") << std::abs(cents) / 100 << "."
        << (std::abs(cents) % 100 < 10 ? "0" : "") << std::abs(cents) % 100;
    return out.str();
}

// The findings the file holds, from its lines alone: "kind\tmodel\tseries\tnumber"
// for the numbering, "apuracao\tvl_tot_debitos\tbook\tfile" for the E110.
std::set<std::string> WhatTheFileHolds(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::map<std::pair<std::string, long>, std::set<long>> issued, voided;
    std::set<std::string> held;
    std::int64_t c190 = 0, c490 = 0, d190 = 0, e110 = 0;
    bool ownRegular = false, ownTransport = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 2) continue;
        const std::string &code = f[1];
        if (code == "9999") break;
        if (code == "C100") {
            const bool own = f[2] == "1" && f[3] == "0";
            ownRegular = own && f[6] != "02" && f[6] != "03" && f[6] != "04" && f[6] != "05";
            if (!own) continue;
            const std::pair<std::string, long> series{f[5], std::stol("0" + f[7])};
            (f[6] == "05" ? voided : issued)[series].insert(std::stol(f[8]));
            if (f[6] == "04")
                held.insert("denegado\t" + f[5] + "\t" + std::to_string(series.second) + "\t" +
                            std::to_string(std::stol(f[8])));
        } else if (code == "C190" && ownRegular) {
            c190 += AmountCents(f[7]);
        } else if (code == "C490") {
            c490 += AmountCents(f[7]);
        } else if (code == "D100") {
            ownTransport = f[2] == "1" && f[3] == "0";
        } else if (code == "D190" && ownTransport) {
            d190 += AmountCents(f[7]);
        } else if (code == "E110") {
            e110 = AmountCents(f[2]);
        }
    }
    for (const auto &[series, numbers] : issued) {
        const std::set<long> &holes = voided[series];
        std::optional<long> from;
        for (long n = *numbers.begin(); n <= *numbers.rbegin() + 1; ++n) {
            const bool missing = n <= *numbers.rbegin() && !numbers.count(n) && !holes.count(n);
            if (missing && !from) from = n;
            if (!missing && from) {
                held.insert("lacuna\t" + series.first + "\t" + std::to_string(series.second) +
                            "\t" + std::to_string(*from) +
                            (*from == n - 1 ? "" : "-" + std::to_string(n - 1)));
                from.reset();
            }
        }
    }
    if (e110 - c490 - d190 != c190)
        held.insert("apuracao\tvl_tot_debitos\t" + WithPoint(c190) + "\t" +
                    WithPoint(e110 - c490 - d190));
    return held;
}

struct Lines {
    std::string header;
    std::vector<std::vector<std::string>> rows; // the cells of each finding
};

Lines Parse(const std::string &out) {
    Lines lines;
    std::stringstream in(out);
    std::getline(in, lines.header);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream of(line);
        for (std::string c; std::getline(of, c, '\t');)
            cells.push_back(c);
        cells.resize(11);
        lines.rows.push_back(std::move(cells));
    }
    return lines;
}

// Columns of the lines with an EFD file.
enum { kKind, kEmpresa, kModelo, kSerie, kNumero, kChave, kCampo, kLivro, kXml, kEfd, kDetalhe };

// A stand-in on the test engine: "sqlite:" in a folder, or a database of its own.
class ImportTarget {
  public:
    ImportTarget() {
        if (TestEngine() == Engine::Postgresql) {
            server_ = std::make_unique<dbe::testing::PgTestDatabase>();
            url_ = server_->Url();
        } else {
            url_ = "sqlite:" + (dir_.path() / "db").string();
        }
    }
    const std::string &Url() const { return url_; }

  private:
    TempDir dir_;
    std::unique_ptr<dbe::testing::PgTestDatabase> server_;
    std::string url_;
};

class EfdConferencia : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto dir = test::SharedDataDir("efd");
        if (!dir) GTEST_SKIP() << test::kNoSharedData;
        if (TestEngine() == Engine::Postgresql && dbe::testing::PgServerUrl().empty())
            GTEST_SKIP() << dbe::testing::kNoPgServer;
        data_ = *dir;
    }

    // Loads `file` into `db` (company 1 of a new stand-in).
    void Import(const ImportTarget &db, const fs::path &file) const {
        const CommandResult r = RunProgram("vazod-hostdb", {"import-efd", db.Url(), file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.standardError << r.standardOutput;
    }

    CommandResult Check(const ImportTarget &db, const std::string &inicio, const std::string &fim,
                        const fs::path &efd, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--conferir", "--db",     db.Url(),    "--empresa",
                                         "1",          "--inicio", inicio,      "--fim",
                                         fim,          "--efd",    efd.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram("vazod-livro-saidas", args);
    }

    fs::path data_;
};

const char *kFebruary = "chapzin__parse-efd-fiscal__41334079000255-069045038-20120201-20120229-0-"
                        "64A6F66C27A6413159EF1DC72CB6A8034A5D2922-SPED-EFD.txt";

TEST_F(EfdConferencia, EachFileAgainstTheBookMadeFromItFindsOnlyWhatTheFileHolds) {
    const std::vector<ManifestRow> files = EfdFilesWithOutputs(data_);
    ASSERT_GE(files.size(), 24u);
    for (const ManifestRow &row : files) {
        const std::string &name = row.at("file");
        SCOPED_TRACE(name);
        const ImportTarget db;
        Import(db, data_ / name);
        const auto [inicio, fim] = PeriodOf(row);
        const CommandResult r = Check(db, inicio, fim, data_ / name);
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.standardError;
        const Lines lines = Parse(r.standardOutput);
        EXPECT_EQ(
            lines.header,
            "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tefd\tdetalhe");
        EXPECT_EQ(r.exitCode == 3, !lines.rows.empty());
        std::set<std::string> found, faults;
        for (const std::vector<std::string> &c : lines.rows) {
            if (c[kKind] == "efd_invalido") {
                const std::string &d = c[kDetalhe];
                const std::string line =
                    d.rfind("linha ", 0) == 0 ? d.substr(6, d.find(':') - 6) : "0";
                faults.insert(c[kCampo] + "@" + line);
            } else if (c[kKind] == "apuracao") {
                found.insert("apuracao\t" + c[kCampo] + "\t" + c[kLivro] + "\t" + c[kEfd]);
            } else {
                found.insert(c[kKind] + "\t" + c[kModelo] + "\t" + c[kSerie] + "\t" + c[kNumero]);
            }
        }
        EXPECT_EQ(found, WhatTheFileHolds(data_ / name));
        const auto listed = kFileFaults.find(name);
        EXPECT_EQ(faults, listed == kFileFaults.end() ? std::set<std::string>() : listed->second);
    }
}

TEST_F(EfdConferencia, ACopyWithAValueChangedADocumentRemovedAndOneCancelledGivesThoseThree) {
    const ImportTarget db;
    Import(db, data_ / kFebruary);
    TempDir out;
    const fs::path copy = out.path() / "fevereiro-alterado.txt";
    fiscal::efd::test::EfdEdit edit(data_ / kFebruary);
    const std::vector<std::string> taxed = edit.TaxedOutputs();
    ASSERT_GE(taxed.size(), 3u);
    const std::string changed = taxed[0], removed = taxed[1], cancelled = taxed[2];
    const std::int64_t lost = edit.IcmsOf(removed) + edit.IcmsOf(cancelled);
    const std::string line = edit.AddToIcms(changed, 1);
    edit.Remove(removed);
    edit.Cancel(cancelled);
    edit.Write(copy);

    const auto collect = [&](const fs::path &efd, std::vector<std::string> extra = {}) {
        const CommandResult r = Check(db, "01/02/2012", "29/02/2012", efd, std::move(extra));
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.standardError;
        std::map<std::string, std::vector<std::string>> byWhat; // kind, key, field -> cells
        for (const std::vector<std::string> &c : Parse(r.standardOutput).rows)
            byWhat[c[kKind] + "\t" + c[kChave] + "\t" + c[kCampo]] = c;
        return byWhat;
    };
    const auto before = collect(data_ / kFebruary), after = collect(copy);
    std::map<std::string, std::vector<std::string>> added;
    for (const auto &[what, cells] : after)
        if (!before.count(what)) added[what] = cells;
    for (const auto &[what, cells] : before)
        EXPECT_TRUE(after.count(what)) << "no longer found: " << what;

    const std::string field = "icms:" + line;
    ASSERT_EQ(added.size(), 4u);
    const std::vector<std::string> &value = added["valor\t" + changed + "\t" + field];
    ASSERT_FALSE(value.empty()) << "the changed C190";
    EXPECT_EQ(CentsWithPoint(value[kEfd]) - CentsWithPoint(value[kLivro]), 1);
    EXPECT_TRUE(added.count("lancamento_sem_efd\t" + removed + "\t")) << "the removed C100";
    const std::vector<std::string> &situation = added["situacao\t" + cancelled + "\tsituacao"];
    ASSERT_FALSE(situation.empty()) << "the cancelled C100";
    EXPECT_EQ(situation[kLivro], "autorizada");
    EXPECT_EQ(situation[kEfd], "cancelada");
    // The period's ICMS the three move: the file's C190 less the two documents' ICMS,
    // and a cent more.
    const std::vector<std::string> &period = added["apuracao\t\ticms_c190"];
    ASSERT_FALSE(period.empty());
    EXPECT_EQ(CentsWithPoint(period[kLivro]) - CentsWithPoint(period[kEfd]), lost - 1);

    // The same in the report (read back) and the workbook.
    const fs::path pdf = out.path() / "conferencia.pdf", xlsx = out.path() / "conferencia.xlsx";
    const CommandResult r = Check(db, "01/02/2012", "29/02/2012", copy,
                                  {"--pdf", pdf.string(), "--xlsx", xlsx.string()});
    ASSERT_EQ(r.exitCode, 3) << r.standardError;
    EXPECT_TRUE(r.standardOutput.empty());
    EXPECT_NE(r.standardError.find("documentos do arquivo EFD lidos: "), std::string::npos)
        << r.standardError;
    if (HavePdfToText()) {
        std::string text;
        for (const std::string &page : PdfPages(pdf))
            text += page;
        for (const std::string &expected :
             {std::string("Conferência do Registro de Saídas"), std::string("Arquivo EFD"),
              std::string("Lançamentos sem documento no EFD"), std::string("Situação divergente"),
              std::string("Valores divergentes"), std::string("Apuração do ICMS divergente"),
              std::string("icms_c190"), field, changed, removed, cancelled})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    const std::string workbook = WorkbookText(xlsx);
    for (const std::string &expected :
         {std::string("lancamento_sem_efd"), std::string("situacao"), std::string("valor"),
          std::string("apuracao"), std::string(">efd<"), field, changed, removed, cancelled})
        EXPECT_NE(workbook.find(expected), std::string::npos) << expected;
}

TEST_F(EfdConferencia, AFileOfAnotherCompanyOrPeriodOrNoEfdIsRefused) {
    const ImportTarget db;
    Import(db, data_ / kFebruary);
    const fs::path other = data_ / "tonimoreiraa__contab-sped-postos__10800554000127.txt";
    struct Case {
        const char *what, *inicio, *fim;
        fs::path file;
        const char *says;
    } cases[] = {
        {"another company's file", "01/02/2012", "29/02/2012", other,
         "O arquivo EFD é do CNPJ 10800554000127, que não é o da empresa (1)"},
        {"a period the file does not cover", "01/01/2012", "29/02/2012", data_ / kFebruary,
         "O período do arquivo EFD (01/02/2012 a 29/02/2012) não cobre o período conferido "
         "(01/01/2012 a 29/02/2012)"},
        {"a file that is not there", "01/02/2012", "29/02/2012", data_ / "nenhum.txt",
         "Arquivo EFD não encontrado"},
        {"a file that is no EFD", "01/02/2012", "29/02/2012", data_ / "MANIFEST.tsv",
         "Arquivo EFD inválido. Linha 1: o arquivo não é uma EFD ICMS/IPI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CommandResult r = Check(db, c.inicio, c.fim, c.file);
        EXPECT_EQ(r.exitCode, 2) << r.standardError;
        EXPECT_NE(r.standardError.find(c.says), std::string::npos) << r.standardError;
        EXPECT_TRUE(r.standardOutput.empty());
    }
    // The book comes from --db: without it the file has nothing to be checked against.
    const CommandResult noBook =
        RunProgram("vazod-livro-saidas", {"--conferir", "--efd", (data_ / kFebruary).string(),
                                          "--inicio", "01/02/2012", "--fim", "29/02/2012"});
    EXPECT_EQ(noBook.exitCode, 2);
    EXPECT_NE(noBook.standardError.find("--db: é obrigatório"), std::string::npos)
        << noBook.standardError;
}

TEST_F(EfdConferencia, AFileThatBreaksOffIsReportedAtItsLineAndNotCompared) {
    const ImportTarget db;
    Import(db, data_ / kFebruary);
    TempDir out;
    const fs::path cut = out.path() / "cortado.txt";
    {
        std::ifstream in(data_ / kFebruary, std::ios::binary);
        std::ofstream to(cut, std::ios::binary);
        std::string line;
        for (int n = 0; n < 5000 && std::getline(in, line); ++n)
            to << line << "\n";
    }
    const CommandResult r = Check(db, "01/02/2012", "29/02/2012", cut);
    EXPECT_EQ(r.exitCode, 3) << r.standardError;
    std::size_t invalid = 0;
    for (const std::vector<std::string> &c : Parse(r.standardOutput).rows) {
        EXPECT_TRUE(c[kKind] == "lacuna" || c[kKind] == "efd_invalido") << c[kKind];
        if (c[kKind] != "efd_invalido") continue;
        ++invalid;
        EXPECT_NE(c[kDetalhe].find("linha 5000: o arquivo termina nesta linha"), std::string::npos)
            << c[kDetalhe];
    }
    EXPECT_EQ(invalid, 1u);
}

} // namespace
} // namespace vazod::e2e
