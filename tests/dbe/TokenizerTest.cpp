#include <gtest/gtest.h>

#include "dbe/Error.h"
#include "dbe/dialect/Tokenizer.h"

using namespace vazod::dbe;
using namespace vazod::dbe::dialect;

namespace {

std::string Kinds(const Tokens &tokens) {
    std::string out;
    for (const Token &t : tokens) {
        if (t.IsSpace() && t.kind == TokenKind::Space) continue;
        static const char *names[] = {"_", "C", "I", "Q", "S", "N", "B", "O", "P"};
        out += names[static_cast<int>(t.kind)];
    }
    return out;
}

TEST(Tokenizer, KeepsEveryByteSoUntouchedStatementsPrintBackExactly) {
    const std::string sql = "SELECT * FROM (\n select 'it''s' \"Descrição\" -- note\n from t)\n"
                            "/* Clausula WHERE */\n/* Clausula ORDER BY */\n";
    EXPECT_EQ(Join(Tokenize(sql)), sql);
}

TEST(Tokenizer, RecognisesEachKind) {
    struct Case {
        const char *sql;
        const char *kinds;
    } cases[] = {
        {"a.b", "IPI"},
        {"'x''y' || :name", "SOB"},
        {":1 :Chave", "BB"},
        {"\"Código\" 1.5 .5 1e3 12", "QNNNN"},
        {"a<=b<>c!=d", "IOIOIOI"},
        {"/* c */ x -- d", "CIC"},
        {"f(a, b);", "IPIPIPP"},
        {"ação", "I"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Kinds(Tokenize(c.sql)), c.kinds) << c.sql;
}

TEST(Tokenizer, ColonWithoutNameIsAnOperator) {
    const Tokens t = Tokenize("a : b");
    EXPECT_EQ(Kinds(t), "IOI");
}

TEST(Tokenizer, UnterminatedTextIsRefused) {
    for (const char *sql : {"select 'abc", "select \"abc", "select /* x"})
        EXPECT_THROW(Tokenize(sql), Error) << sql;
}

} // namespace
