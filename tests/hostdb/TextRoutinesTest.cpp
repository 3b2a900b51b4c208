// so_numero, formata_cnpj and formata_rg_inscricao as SQL functions, and the error
// text helpers behind pkg_erro.mensagem_erro.

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "routines/ErrorText.h"
#include "routines/StandInConnection.h"

namespace vazod::hostdb::test {
namespace {

// Exercises the text routines through SQL and the error text helpers directly from C++. Each
// formatting test hands Check a list of calls with their expected results, and Check runs every
// call as a SELECT on an in-memory database where SetUp registered the routines. No fixture files
// are needed, as the results depend only on the arguments.
struct Case {
    const char *call;     // SQL expression
    const char *expected; // nullptr for NULL
};

class TextRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = OpenMemory();
        RegisterRoutines(db_.get());
    }
    void Check(std::initializer_list<Case> cases) {
        for (const Case &c : cases) {
            // Text returns an empty optional for SQL NULL, which keeps NULL apart from an empty
            // string in both branches.
            auto actual = Text(db_.get(), std::string("SELECT ") + c.call);
            if (c.expected) {
                EXPECT_EQ(actual.value_or("<NULL>"), c.expected) << c.call;
            } else {
                // The streamed message is evaluated only when the check fails, that is when actual
                // holds a value, so dereferencing it there is valid.
                EXPECT_FALSE(actual.has_value()) << c.call << " gave " << *actual;
            }
        }
    }
    SqliteConnection db_;
};

TEST_F(TextRoutines, SoNumeroKeepsDigitsAndGivesNullForNone) {
    // Numbers are accepted as well as text. When no digit is left the result is NULL, not ''.
    Check({{"vazod__so_numero('12.345-6')", "123456"},
           {"vazod__so_numero('1008 a 1010')", "10081010"},
           {"vazod__so_numero(1234)", "1234"},
           {"vazod__so_numero('abc')", nullptr},
           {"vazod__so_numero('')", nullptr},
           {"vazod__so_numero(NULL)", nullptr}});
}

TEST_F(TextRoutines, FormataCnpjFormatsCnpjAndCpf) {
    // The count of digits picks the mask: 14 give a CNPJ and 11 a CPF. The 13 digits of
    // 8351726000180 get a leading zero and become 08.351.726/0001-80. Fifteen digits fit neither
    // mask and come back unchanged, as does ISENTO.
    Check({{"vazod__formata_cnpj('61284593000150')", "61.284.593/0001-50"},
           {"vazod__formata_cnpj(' 61284593000150 ')", "61.284.593/0001-50"},
           {"vazod__formata_cnpj('61.284.593/0001-50')", "61.284.593/0001-50"},
           {"vazod__formata_cnpj('8351726000180')", "08.351.726/0001-80"},
           {"vazod__formata_cnpj('41827365919')", "418.273.659-19"},
           {"vazod__formata_cnpj('ISENTO')", "ISENTO"},
           {"vazod__formata_cnpj('123456789012345')", "123456789012345"},
           {"vazod__formata_cnpj('')", nullptr},
           {"vazod__formata_cnpj(NULL)", nullptr}});
}

TEST_F(TextRoutines, FormataRgInscricaoByPersonTypeAndState) {
    // For 'J' the state and the length choose the mask: BA has one for 8 digits (123456-78) and
    // one for 9 (1234567-89). A wrong length or an unknown state leaves the text as it was. For
    // 'F' nine characters give 12.345.678-9, with a final x raised to X, and the state's own mask
    // is not used: the MT number with 11 digits is formatted for 'J' but unchanged for 'F'.
    Check({{"vazod__formata_rg_inscricao('147258369110', 'J', 'SP')", "147.258.369.110"},
           {"vazod__formata_rg_inscricao('9052341870', 'J', 'PR')", "90523418-70"},
           {"vazod__formata_rg_inscricao('283456789', 'J', 'MS')", "28.345.678-9"},
           {"vazod__formata_rg_inscricao('0623079040081', 'J', 'MG')", "062.307.904/0081"},
           {"vazod__formata_rg_inscricao('13345678901', 'J', 'MT')", "1334567890-1"},
           {"vazod__formata_rg_inscricao('2243658792', 'J', 'rs')", "224/3658792"},
           {"vazod__formata_rg_inscricao('12345678', 'J', 'BA')", "123456-78"},
           {"vazod__formata_rg_inscricao('123456789', 'J', 'BA')", "1234567-89"},
           {"vazod__formata_rg_inscricao('110.042.490.114', 'J', 'SP')", "110.042.490.114"},
           {"vazod__formata_rg_inscricao('12345', 'J', 'SP')", "12345"},
           {"vazod__formata_rg_inscricao('123456789', 'J', 'XX')", "123456789"},
           {"vazod__formata_rg_inscricao('ISENTO', 'J', 'SP')", "ISENTO"},
           {"vazod__formata_rg_inscricao('123456789', 'F', 'SP')", "12.345.678-9"},
           {"vazod__formata_rg_inscricao('12.345.678-x', 'F', 'SP')", "12.345.678-X"},
           {"vazod__formata_rg_inscricao('13345678901', 'F', 'MT')", "13345678901"},
           {"vazod__formata_rg_inscricao(NULL, 'J', 'SP')", nullptr}});
}

TEST(ErrorText, ReadsCodeConstraintAndApplicationText) {
    const std::string unique =
        "General SQL error.\r\nORA-00001: unique constraint (zovir_ari.pk_empresa) violated\r\n";
    // Both the text before the ORA- code and the closing line break are removed.
    EXPECT_EQ(StripDriverPrefix(unique),
              "ORA-00001: unique constraint (zovir_ari.pk_empresa) violated");
    EXPECT_EQ(OracleErrorCode(unique), "ORA-00001");
    // The constraint name comes back in upper case, whatever the case in the message.
    EXPECT_EQ(ConstraintName(unique), "ZOVIR_ARI.PK_EMPRESA");
    // ORA-00001 is not an application error, so it has no application text.
    EXPECT_EQ(ApplicationErrorText(unique), "");

    const std::string raised =
        "ORA-20001: Empresa 99 não cadastrada.\nORA-06512: at \"VAZOD.RIV_AVOZE\", line 10";
    // The text stops at the line break, which keeps the ORA-06512 call stack line out of it.
    EXPECT_EQ(ApplicationErrorText(raised), "Empresa 99 não cadastrada.");
    EXPECT_EQ(ConstraintName(raised), "");
    // A code needs five digits after ORA-, so ORA-12 does not count.
    EXPECT_EQ(OracleErrorCode("no code here; ORA-12 is short"), "");
    EXPECT_EQ(StripDriverPrefix("General SQL error."), "");
}

} // namespace
} // namespace vazod::hostdb::test
