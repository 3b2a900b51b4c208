// The user text of an error without widgets: line breaks, and the failure text of the
// batch command with and without a database to translate it.
#include <gtest/gtest.h>

#include <memory>

#include "HostDbTestSupport.h"
#include "RegisterWindowSupport.h"
#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "errors/TraducaoErro.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

// Checks how an error becomes plain text. NormaliseLineBreaks is tested on bare strings,
// BatchFailureText first with a database found by name and then with a null pointer, and
// TranslateError with a database name that yields no translation. In each failing case the raw
// message must survive, so the user still has something to read.
TEST(TraducaoErro, LineBreaksOfAnyKindBecomeTheOneAsked) {
    // A pair counts as one break. Taken as two, the text would gain an empty line between b and c.
    EXPECT_EQ(NormaliseLineBreaks("a\nb\r\nc\rd", "\r\n"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(NormaliseLineBreaks("a\r\n\r\nb\n", "\n"), "a\n\nb\n");
    EXPECT_EQ(NormaliseLineBreaks("", "\r\n"), "");
}

TEST(TraducaoErro, TheBatchFailureIsTheTranslatedTextThenTheTechnicalText) {
    const core::EConvertError bad("'51O2' is not a valid integer value");
    const core::Exception plain("Sem tradução registrada");
    const core::Exception twoLines("ORA-20050: Primeira linha\r\nSegunda linha");
    {
        saidas::test::HostSession session(hostdb::test::FixtureDir());
        const db::TDatabase *database = db::TDatabase::Find("Data_Base");
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(BatchFailureText(database, bad),
                  "\"51O2\" não é um número inteiro válido. Corrija o valor e tente novamente.\n"
                  "'51O2' is not a valid integer value");
        // Without a translation both parts would be the same text, so it appears once.
        EXPECT_EQ(BatchFailureText(database, plain), "Sem tradução registrada");
        // The user's part loses the "ORA-20050: " prefix and the technical part keeps it; both
        // come out with plain \n breaks.
        EXPECT_EQ(BatchFailureText(database, twoLines),
                  "Primeira linha\nSegunda linha\nORA-20050: Primeira linha\nSegunda linha");
    }
    // No database to ask: the raw message alone.
    EXPECT_EQ(BatchFailureText(nullptr, bad), "'51O2' is not a valid integer value");
}

TEST(TraducaoErro, AFailedTranslationKeepsTheMessageAndAddsTheFailure) {
    const ErrorTexts texts = TranslateError("ORA-00001: x", "Sem_Banco");
    EXPECT_FALSE(texts.translated);
    EXPECT_EQ(texts.userText, "ORA-00001: x");
    // Searching backwards from position 0 makes this a prefix test; the reason that follows is
    // left open.
    EXPECT_EQ(texts.technicalText.rfind("ORA-00001: x\r\nFalha ao traduzir a mensagem: ", 0), 0u);
}

// A connection that is gone cannot translate anything: the user is told it was lost,
// with the driver's words kept for support, and the database is not asked (here an
// alias that does not exist, which would fail the translation).
TEST(TraducaoErro, ALostConnectionIsSaidAsSuchWithoutAskingTheDatabase) {
    const std::string raw = "server closed the connection unexpectedly\n\tThis probably means "
                            "the server terminated abnormally";
    for (const char *state : {"08006", "08003", "57P01", "57P02"}) {
        SCOPED_TRACE(state);
        const ErrorTexts texts = TranslateError(raw, "Sem_Banco", state);
        EXPECT_TRUE(texts.translated);
        EXPECT_EQ(texts.userText, kConnectionLostText);
        EXPECT_EQ(texts.technicalText, NormaliseLineBreaks(raw, "\r\n"));
        const core::EDatabaseError lost(raw, 0, state);
        EXPECT_EQ(BatchFailureText(nullptr, lost), std::string(kConnectionLostText) + "\n" + raw);
    }
    // Other states go to the database as before.
    EXPECT_FALSE(TranslateError(raw, "Sem_Banco", "42P01").translated);
    EXPECT_FALSE(TranslateError(raw, "Sem_Banco", "").translated);
}

} // namespace
