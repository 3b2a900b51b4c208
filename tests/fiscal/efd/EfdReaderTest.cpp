// The EFD reader on small files made for each case: what it hands over (a document
// with its items and sums, a cash register's day, a transport document, E110), the
// refusals of a file that breaks the format, each naming line and field, the
// findings of a file whose own counts and totals do not hold, and the warnings of
// a file read otherwise than the layout asks (UTF-8, lines without their first bar).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EfdFixture.h"
#include "fiscal/efd/EfdError.h"
#include "fiscal/efd/EfdReader.h"

namespace vazod::fiscal::efd {
namespace {

using test::EfdFile;
using test::SaleRecords;

struct Collected : EfdHandler {
    std::vector<Header> headers;
    std::vector<Participant> participants;
    std::vector<Document> documents;
    std::vector<CashRegisterDay> days;
    std::vector<TransportDocument> transports;
    std::vector<Apuracao> apuracoes;
    void OnHeader(const Header &h) override { headers.push_back(h); }
    void OnParticipant(const Participant &p) override { participants.push_back(p); }
    void OnDocument(const Document &d) override { documents.push_back(d); }
    void OnCashRegisterDay(const CashRegisterDay &d) override { days.push_back(d); }
    void OnTransportDocument(const TransportDocument &d) override { transports.push_back(d); }
    void OnApuracao(const Apuracao &a) override { apuracoes.push_back(a); }
};

std::string Findings(const EfdReading &r) {
    std::string text;
    for (const EfdFinding &f : r.findings)
        text += std::to_string(f.line) + " " + f.field + ": " + f.message + "\n";
    return text;
}

TEST(EfdReader, AFileGivesItsHeaderDocumentsCashRegistersTransportAndApuracao) {
    std::vector<std::string> records = {
        "|0005|TESTE|01001000|RUA A|1||CENTRO|||a@b.c|",
        "|0150|P1|CLIENTE UM|1058|58473192000133||81234567|3304557||RUA B|2||CENTRO|",
        "|C100|0|1|P1|55|00|1|77||01032024|02032024|50,00|0|0|0|50,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C190|090|1102|0|50,00|0|0|0|0|0|0||",
    };
    for (const std::string &r : SaleRecords(10))
        records.push_back(r);
    records.insert(records.end(),
                   {
                       "|C170|1|X|Coisa|2|UN|1000,00|0|0|000|5102||1000,00|18,00|180,00|0|0|0|0|50|"
                       "|0|0|0|01|0|0|0|0|0|01|0|0|0|0|0||0|",
                       "|C100|1|0||55|02|1|11|35240311222333000181550010000000111000000115|" +
                           std::string(20, '|'),
                       "|C400|2D|ECF-X|BE0001|001|",
                       "|C405|06032024|1|20|1500|100000,00|345,60|",
                       "|C420|03T1800|300,00|||",
                       "|C490|000|5102|18,00|300,00|300,00|54,00||",
                       "|C490|060|5405|0|45,60|0|0||",
                       "|D100|1|0|P1|57|00|1||5||07032024|07032024|0||120,00|0|1|120,00|120,00|14,"
                       "40|0|||3550308|3304557|",
                       "|D190|000|5353|12,00|120,00|120,00|14,40|0||",
                       "|E100|01032024|31032024|",
                       "|E110|594,40|0|0|0|0|0|0|0|0|594,40|0|594,40|0|0|",
                   });
    Collected got;
    const EfdReading r = ReadEfdBytes(test::Latin1(EfdFile(records)), got);
    EXPECT_EQ(Findings(r), "");
    EXPECT_TRUE(r.warnings.empty());
    ASSERT_EQ(got.headers.size(), 1u);
    EXPECT_EQ(got.headers[0].cnpj, "11222333000181");
    EXPECT_EQ(got.headers[0].codVer, 17);
    EXPECT_EQ(got.headers[0].fantasia, "TESTE") << "0005 comes with the header";
    ASSERT_EQ(got.participants.size(), 1u);
    EXPECT_EQ(got.participants[0].codMun, "3304557");
    ASSERT_EQ(got.documents.size(), 3u);
    EXPECT_FALSE(got.documents[0].OwnOutput());
    EXPECT_TRUE(got.documents[0].summaries.empty()) << "an entry's sums are not read";
    const Document &sale = got.documents[1];
    EXPECT_EQ(sale.numDoc, 10);
    EXPECT_EQ(sale.vlDoc, 100000);
    ASSERT_EQ(sale.summaries.size(), 1u);
    EXPECT_EQ(sale.summaries[0].cfop, 5102);
    EXPECT_EQ(sale.summaries[0].aliqIcms, 1800);
    ASSERT_EQ(sale.items.size(), 1u);
    EXPECT_EQ(sale.items[0].cstIpi, "50");
    EXPECT_EQ(got.documents[2].codSit, "02");
    ASSERT_EQ(got.days.size(), 1u);
    EXPECT_EQ(got.days[0].ecfCx, "001");
    EXPECT_EQ(got.days[0].summaries.size(), 2u);
    EXPECT_EQ(got.days[0].vlBrt, 34560);
    ASSERT_EQ(got.transports.size(), 1u);
    EXPECT_EQ(got.transports[0].summaries.at(0).vlIcms, 1440);
    ASSERT_EQ(got.apuracoes.size(), 1u);
    EXPECT_EQ(got.apuracoes[0].vlTotDebitos, 59440);
    EXPECT_EQ(r.ownOutputs, 2);
    EXPECT_EQ(r.otherDocuments, 1);
}

TEST(EfdReader, NothingAfterThe9999IsRead) {
    Collected got;
    const std::string file = EfdFile(SaleRecords(10)) + "SBRCAAEPDR\x01\x02 assinatura\n|C100|x|\n";
    const EfdReading r = ReadEfdBytes(file, got);
    EXPECT_EQ(Findings(r), "");
    EXPECT_EQ(got.documents.size(), 1u);
    EXPECT_EQ(r.bytes, static_cast<std::int64_t>(EfdFile(SaleRecords(10)).size()));
}

// A file that breaks the format: the line and field the refusal names, and what it says.
struct Refusal {
    const char *what;
    std::string file;
    long line;
    const char *field, *says;
};

std::string With(const std::string &file, const std::string &from, const std::string &to) {
    std::string changed = file;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
}

TEST(EfdReader, AFileThatBreaksTheFormatIsRefusedNamingLineAndField) {
    const std::string good = EfdFile(SaleRecords(10));
    const std::string contribuicoes =
        "|0000|006|0|0||01032024|31032024|EMPRESA|11222333000181|SP|3550308||00|0|\r\n";
    const std::vector<Refusal> cases = {
        {"not an EFD", "%PDF-1.4\n", 1, "", "não é uma EFD ICMS/IPI"},
        {"a binary file",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0",
                     9),
         1, "", "não é uma EFD ICMS/IPI"},
        {"EFD Contribuições", contribuicoes, 1, "", "EFD Contribuições"},
        {"ECD", "|0000|LECD|01012024|31122024|EMPRESA|11222333000181|SP||3550308||||0|1|0||0|\r\n",
         1, "", "Escrituração Contábil Digital"},
        {"empty", "", 0, "", "está vazio"},
        {"cut before 9999", good.substr(0, good.find("|C001|")), 3, "", "sem o registro 9999"},
        {"two fields too few", With(good, "|C190|000|5102|18,00|1000,00|", "|C190|000|5102|"), 6,
         "", "o registro C190 tem 10 campos, e o leiaute tem 11 ou 12"},
        {"a value with a dot",
         With(good, "|C190|000|5102|18,00|1000,00|", "|C190|000|5102|18,00|1000.00|"), 6,
         "VL_OPR (C190)", "'1000.00' não é um valor"},
        {"three decimals",
         With(good, "|C190|000|5102|18,00|1000,00|", "|C190|000|5102|18,00|1000,005|"), 6,
         "VL_OPR (C190)", "mais de duas casas decimais"},
        {"a rate that is no number", With(good, "|C190|000|5102|18,00|", "|C190|000|5102|18%|"), 6,
         "ALIQ_ICMS (C190)", "não é uma alíquota"},
        {"a date that is none", With(good, "|05032024|05032024|", "|31022024|05032024|"), 5,
         "DT_DOC (C100)", "'31022024' não é uma data"},
        {"a CFOP that is none", With(good, "|C190|000|5102|", "|C190|000|51O2|"), 6, "CFOP (C190)",
         "não é um número de 4 algarismos"},
        {"a C190 outside a C100",
         With(good,
              "|C100|1|0|P1|55|00|1|10||05032024|05032024|1000,00|0|0|0|1000,00|9|0|0|0|1000,00|"
              "180,00|0|0|0|0|0|0|0|\r\n",
              ""),
         5, "", "registro C190 fora de um registro C100"},
        {"a period of two months", With(good, "|01032024|31032024|", "|01032024|30042024|"), 1,
         "DT_FIN (0000)", "é de um mês"},
        {"no CNPJ nor CPF", With(good, "|11222333000181||SP|", "|||SP|"), 1, "CNPJ (0000)",
         "informe o CNPJ ou o CPF"},
        {"a line without bars", With(good, "|C001|0|", "C001 0"), 4, "",
         "não é um registro da EFD"},
        {"a control character", With(good, "|C001|0|", std::string("|C001|0\0|", 9)), 4, "",
         "caractere de controle"},
        {"an unknown situation", With(good, "|55|00|1|10|", "|55|09|1|10|"), 5, "COD_SIT (C100)",
         "não é uma situação de documento"},
        {"a record of EFD Contribuições", With(good, "|0990|", "|0110|1|1|1|1|\r\n|0990|"), 3, "",
         "é da EFD Contribuições"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.what);
        Collected got;
        try {
            ReadEfdBytes(c.file, got);
            ADD_FAILURE() << "read";
        } catch (const EEfdInvalid &e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Field(), c.field) << e.what();
            EXPECT_NE(e.Detail().find(c.says), std::string::npos) << e.what();
            if (c.line > 0) {
                EXPECT_NE(std::string(e.what()).find("Linha " + std::to_string(c.line)),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST(EfdReader, CountsAndTotalsThatDoNotHoldAreFindingsOfTheFile) {
    std::vector<std::string> records = SaleRecords(10);
    records[0] = With(records[0], "|05032024|1000,00|", "|05032024|1000,10|"); // VL_DOC
    for (const std::string &r : SaleRecords(11))
        records.push_back(r);
    records[2] = With(records[2], "|05032024|05032024|", "|05042024|05042024|"); // outside
    std::string file = EfdFile(records);
    file = With(file, "|9900|C190|2|", "|9900|C190|3|");
    file = With(file, "|C990|6|", "|C990|7|");
    const std::size_t end = file.rfind("|9999|");
    file = file.substr(0, end) + "|9999|99|\r\n";
    Collected got;
    const EfdReading r = ReadEfdBytes(file, got);
    const std::string findings = Findings(r);
    EXPECT_NE(findings.find("VL_DOC (C100): o documento declara 1.000,10 e os seus C190 somam "
                            "1.000,00 (VL_OPR)."),
              std::string::npos)
        << findings;
    EXPECT_NE(findings.find("DT_DOC (C100): a data 05/04/2024 está fora do período"),
              std::string::npos)
        << findings;
    EXPECT_NE(findings.find("QTD_REG_BLC (9900): o bloco 9 declara 3 registros C190, e o arquivo "
                            "tem 2."),
              std::string::npos)
        << findings;
    EXPECT_NE(findings.find("QTD_LIN (C990): o bloco C declara 7 linhas e tem 6."),
              std::string::npos)
        << findings;
    EXPECT_NE(findings.find("QTD_LIN (9999): o arquivo declara 99 linhas"), std::string::npos)
        << findings;
    EXPECT_EQ(r.findings.size(), 5u) << findings;
    EXPECT_EQ(got.documents.size(), 2u) << "a file with findings is read whole";
}

TEST(EfdReader, ACompanyNumberWithWrongCheckDigitsIsAFinding) {
    Collected got;
    const std::string file =
        EfdFile(SaleRecords(10), With(test::kHeader, "11222333000181", "11222333000182"));
    const std::string findings = Findings(ReadEfdBytes(file, got));
    EXPECT_NE(findings.find("CNPJ (0000): o CNPJ 11222333000182 do contribuinte não tem dígitos "
                            "verificadores válidos."),
              std::string::npos)
        << findings;
}

TEST(EfdReader, UnusualFilesAreReadWithAWarning) {
    const std::string latin1 = test::Latin1(EfdFile(SaleRecords(10)));
    Collected inLatin1;
    const EfdReading asLatin1 = ReadEfdBytes(latin1, inLatin1);
    EXPECT_TRUE(asLatin1.warnings.empty());
    EXPECT_EQ(inLatin1.headers.at(0).nome, "COMÉRCIO TESTE LTDA") << "ISO-8859-1 read as such";

    Collected inUtf8;
    const EfdReading asUtf8 = ReadEfdBytes(EfdFile(SaleRecords(10)), inUtf8);
    ASSERT_EQ(asUtf8.warnings.size(), 1u);
    EXPECT_NE(asUtf8.warnings[0].find("UTF-8"), std::string::npos);
    EXPECT_EQ(inUtf8.headers.at(0).nome, "COMÉRCIO TESTE LTDA");

    std::string barless = latin1;
    for (std::size_t at = 0; at < barless.size(); at = barless.find('\n', at) + 1) {
        if (barless[at] == '|') barless.erase(at, 1);
        if (barless.find('\n', at) == std::string::npos) break;
    }
    Collected withoutBars;
    const EfdReading asBarless = ReadEfdBytes(barless, withoutBars);
    ASSERT_EQ(asBarless.warnings.size(), 1u);
    EXPECT_NE(asBarless.warnings[0].find("sem o '|' inicial"), std::string::npos);
    EXPECT_EQ(withoutBars.documents.size(), 1u);
    EXPECT_EQ(Findings(asBarless), "");

    Collected newer;
    const EfdReading asNewer = ReadEfdBytes(
        test::Latin1(EfdFile(SaleRecords(10), With(test::kHeader, "|0000|017|", "|0000|099|"))),
        newer);
    ASSERT_EQ(asNewer.warnings.size(), 1u);
    EXPECT_NE(asNewer.warnings[0].find("leiaute 99, mais novo"), std::string::npos);
}

} // namespace
} // namespace vazod::fiscal::efd
