/*
 * Follows a query from its text to its fields: parameters are bound by name, Open runs the
 * statement, and fields, navigation and Locate read the records. Changing the text closes the
 * query and replaces its fields, but keeps the values of parameters that remain. Long results pass
 * through a window of rows, and going back beyond it runs the statement again. ExecSQL handles
 * statements that return no rows, and cached updates allow edits that stay in memory. The later
 * cases cover field names and FieldLookup, which finds a fixed list of fields again when the
 * columns change.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/FieldLookup.h"

using namespace vazod;
using namespace vazod::db;

namespace {

class Query : public vazod::db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zovir_ari.empresa (codigo_empresa NUMBER, razao_social VARCHAR2(60), "
               "data_abertura DATE, uf CHAR(2), qtd INTEGER)");
        // Later counts and texts rest on these rows: two companies are in SP, and Beta has neither
        // date nor quantity. 40848.5 is a day number whose fraction is the time, here noon.
        Native("INSERT INTO zovir_ari.empresa VALUES (1, 'Alfa', 40848.5, 'SP', 10), (2, 'Beta', "
               "NULL, 'RJ', NULL), "
               "(3, 'Gama', 40849, 'SP', 30)");
    }
};

TEST_F(Query, OneValuePerParameterNameWhateverItsCase) {
    TQuery q;
    Lines(q, {"select count(*) N from zovir_ari.empresa",
              "where uf = :UF or (:uf is null and 1 = 1)"});
    // :UF and :uf are one parameter, so a single assignment fills both places.
    EXPECT_EQ(q.Params().Count(), 1);
    q.ParamByName("Uf").SetAsString("SP");
    q.Open();
    // With SP the second half of the condition is false, which leaves Alfa and Gama. With NULL
    // below, the comparison matches nothing and the second half lets all three rows through.
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 2);
    q.Close();
    q.ParamByName("UF").SetAsString(""); // empty text is NULL
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
}

TEST_F(Query, ParameterErrorsNameTheParameter) {
    TQuery q;
    q.Name = "Q_Teste";
    Lines(q, {"select * from zovir_ari.empresa where codigo_empresa = :empresa"});
    try {
        // An unknown name fails at the lookup, and the message starts with the name of the query.
        // A known parameter left without a value fails only at Open.
        q.ParamByName("outro");
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Q_Teste: Parameter 'outro' not found");
    }
    try {
        q.Open();
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "No value for parameter 'empresa'");
    }
    q.ParamByName("empresa").Clear(); // an explicit NULL is a value
    q.Open();
    // The query runs, but a comparison with NULL matches no row.
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(Query, ChangingTheTextKeepsValuesOfParametersThatStay) {
    TQuery q;
    Lines(q, {"select razao_social from zovir_ari.empresa where codigo_empresa = :empresa"});
    q.ParamByName("empresa").SetAsFloat(2);
    q.Open();
    EXPECT_EQ(q.Fields[0].AsString(), "Beta");
    // Editing the text closes the open query. The value 2 of empresa survives, so only the new
    // parameter has to be set before opening again.
    q.SQL.Add("and uf = :uf");
    EXPECT_FALSE(q.Active());
    q.ParamByName("uf").SetAsString("RJ");
    q.Open();
    EXPECT_EQ(q.Fields[0].AsString(), "Beta");
}

TEST_F(Query, FieldsHaveTypesAndTypedAccessors) {
    TQuery q;
    Lines(q, {"select codigo_empresa, razao_social, data_abertura, qtd, codigo_empresa * 1.5 calc,",
              "       NVL(qtd, 0) + 0.25 soma, 'x' \"Descrição\"",
              "from zovir_ari.empresa order by codigo_empresa"});
    q.Open();
    ASSERT_EQ(q.FieldCount(), 7);
    // An unquoted column name comes back in upper case; the quoted alias in position 6 keeps its
    // spelling.
    EXPECT_EQ(q.Fields[0].FieldName(), "CODIGO_EMPRESA");
    // NUMBER columns are floating point even when they hold whole numbers. Only the column
    // declared INTEGER gives ftInteger.
    EXPECT_EQ(q.Fields[0].DataType(), TFieldType::ftFloat);
    EXPECT_EQ(q.Fields[1].DataType(), TFieldType::ftString);
    EXPECT_EQ(q.Fields[2].DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(q.Fields[3].DataType(), TFieldType::ftInteger);
    EXPECT_EQ(q.Fields[4].DataType(), TFieldType::ftFloat);
    EXPECT_EQ(q.Fields[6].FieldName(), "Descrição");
    EXPECT_EQ(q.Fields[6].DisplayName(), "Descrição");
    q.Fields[6].SetDisplayLabel("Descrição da empresa");
    // The label changes what is displayed, not the name by which the field is found.
    EXPECT_EQ(q.Fields[6].DisplayName(), "Descrição da empresa");

    EXPECT_EQ(q.FieldByName("codigo_empresa").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("CALC").AsFloat(), 1.5);
    // Text uses a decimal comma: 1 * 1.5 gives "1,5" and 10 + 0.25 gives "10,25".
    EXPECT_EQ(q.FieldByName("CALC").AsString(), "1,5");
    EXPECT_EQ(q.FieldByName("SOMA").AsString(), "10,25");
    EXPECT_EQ(q.FieldByName("data_abertura").AsDateTime(), 40848.5);
    EXPECT_EQ(q.FieldByName("data_abertura").AsString(), "01/11/2011 12:00:00");
    EXPECT_EQ(q.FieldByName("data_abertura").AsVariant().Type(), core::VarType::Date);
    EXPECT_EQ(q.FieldByName("codigo_empresa").AsVariant().Type(), core::VarType::Double);
    EXPECT_EQ(q.FieldByName("razao_social").AsVariant(), core::Variant::FromString("Alfa"));
    q.Next();
    EXPECT_TRUE(q.FieldByName("data_abertura").IsNull());
    EXPECT_EQ(q.FieldByName("data_abertura").AsString(), "");
    // NULL reads as 0 or as empty text through the typed accessors, so code that must tell it from
    // a real zero has to ask IsNull or AsVariant.
    EXPECT_EQ(q.FieldByName("qtd").AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("qtd").AsVariant().IsNull());
    try {
        q.FieldByName("nao_ha");
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Field 'nao_ha' not found");
    }
}

TEST_F(Query, DeclaredFieldTypeWinsForExpressions) {
    TQuery q;
    Lines(q, {"select TRUNC(data_abertura) dia from zovir_ari.empresa where codigo_empresa = 1"});
    // An expression has no declared column type to go by, so the type is given by name, before
    // Open.
    q.SetFieldType("DIA", TFieldType::ftDateTime);
    q.Open();
    EXPECT_EQ(q.FieldByName("dia").DataType(), TFieldType::ftDateTime);
    // The whole day number 40848 is midnight, and the time is then left out of the text; 40848.5
    // above shows 12:00:00.
    EXPECT_EQ(q.FieldByName("dia").AsString(), "01/11/2011");
}

TEST_F(Query, NavigationEofBofRecordCountAndLocate) {
    TQuery q;
    Lines(q,
          {"select codigo_empresa, razao_social from zovir_ari.empresa order by codigo_empresa"});
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 3);
    std::string names;
    // Arriving at the last record does not set Eof; only the Next after it does. That is why the
    // loop still collects Gama.
    for (q.First(); !q.Eof(); q.Next())
        names += q.FieldByName("razao_social").AsString() + ";";
    EXPECT_EQ(names, "Alfa;Beta;Gama;");
    EXPECT_EQ(q.FieldByName("razao_social").AsString(), "Gama"); // Eof keeps the last record
    // The current record is still Gama at Eof, so one step back gives Beta.
    q.Prior();
    EXPECT_EQ(q.FieldByName("razao_social").AsString(), "Beta");
    EXPECT_TRUE(q.Locate("CODIGO_EMPRESA", core::Variant::FromInteger(3)));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_FALSE(q.Locate("codigo_empresa", core::Variant::FromInteger(9)));
    // A failed Locate leaves the position where it was.
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_TRUE(q.Locate("razao_social", core::Variant::FromString("Alfa")));
    EXPECT_EQ(q.RecNo(), 1);
    q.Last();
    // Unlike stepping with Next, Last sets Eof at once, while the last record stays current.
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 3);
}

TEST_F(Query, StreamsLongResultsAndStepsBackBeyondTheWindowByRunningAgain) {
    Native("CREATE TABLE vazod.n (i INTEGER)");
    Native("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000) "
           "INSERT INTO vazod.n SELECT i FROM s");
    TQuery q;
    // Only about this many rows are kept while the 5000 stream past.
    q.RowWindowSize = 16;
    Lines(q, {"select i from vazod.n order by i"});
    q.Open();
    int64_t sum = 0, rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        sum += q.Fields[0].AsInteger();
    EXPECT_EQ(rows, 5000);
    EXPECT_EQ(sum, 5000LL * 5001 / 2);
    // The loop has reached the end, so the full count is known although most rows have left the
    // window.
    EXPECT_EQ(q.RecordCount(), 5000);
    // Record 4990 is 11th from the end, within the 16 rows kept. Record 10 left the window long
    // before.
    q.SetRecNo(4990); // inside the window: no re-run
    EXPECT_EQ(q.Fields[0].AsInteger(), 4990);
    q.SetRecNo(10); // before it: runs again
    EXPECT_EQ(q.Fields[0].AsInteger(), 10);
    q.First();
    EXPECT_EQ(q.Fields[0].AsInteger(), 1);
    // The return to the start counts as a true beginning, even though it took a new run.
    EXPECT_TRUE(q.Bof());
}

TEST_F(Query, ErrorsCarryTheDatabaseMessage) {
    TQuery q;
    Lines(q, {"select x from zovir_ari.nao_existe"});
    try {
        q.Open();
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("no such table: zovir_ari.nao_existe"),
                  std::string::npos)
            << e.what();
    }
    // A failed Open leaves the query closed and ready for another text.
    EXPECT_FALSE(q.Active());
    Lines(q, {"delete zovir_ari.empresa"});
    EXPECT_THROW(q.Open(), core::EDatabaseError); // no rows: not a cursor
    q.ExecSQL();
    // Three rows deleted here also show that the refused Open had removed none.
    EXPECT_EQ(q.RowsAffected(), 3);
}

TEST_F(Query, FailedBlockLeavesNothingHalfWritten) {
    TQuery q;
    Lines(q, {"BEGIN", "  DELETE ZOVIR_ARI.EMPRESA WHERE codigo_empresa = 1;",
              "  INSERT INTO zovir_ari.nao_existe VALUES (1);", "END;"});
    // The DELETE comes before the statement that fails. The count read through another query must
    // still be 3, not 2.
    EXPECT_THROW(q.ExecSQL(), core::EDatabaseError);
    TQuery c;
    Lines(c, {"select count(*) from zovir_ari.empresa"});
    c.Open();
    EXPECT_EQ(c.Fields[0].AsInteger(), 3);
}

TEST_F(Query, CachedUpdatesChangeOnlyTheCache) {
    TQuery q;
    Lines(q,
          {"select codigo_empresa, razao_social from zovir_ari.empresa order by codigo_empresa"});
    q.SetCachedUpdates(true);
    q.Open();
    q.Edit();
    q.FieldByName("razao_social").SetAsString("Alfa Editada");
    // Post keeps the edit in the cache, while Cancel below drops the one made to Beta. Moving away
    // and back shows which of the two survived.
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("razao_social").SetAsString("Descartada");
    q.Cancel();
    q.First();
    EXPECT_EQ(q.FieldByName("razao_social").AsString(), "Alfa Editada");
    q.Next();
    EXPECT_EQ(q.FieldByName("razao_social").AsString(), "Beta");
    // A second query reads the table itself, where the posted edit has not arrived.
    TQuery db;
    Lines(db, {"select razao_social from zovir_ari.empresa where codigo_empresa = 1"});
    db.Open();
    EXPECT_EQ(db.Fields[0].AsString(), "Alfa");
    // A query without cached updates cannot be edited.
    EXPECT_THROW(db.Edit(), core::EDatabaseError);
    EXPECT_THROW(db.Fields[0].SetAsString("x"), core::EDatabaseError);
}

} // namespace

// Names are looked up in any case; a repeated column gets a suffix; a query re-opened
// with another text answers for its new columns only.
TEST_F(Query, FieldNamesInAnyCaseAndOnlyThoseOfTheCurrentText) {
    TQuery q;
    Lines(q, {"select codigo_empresa, razao_social, uf, uf from zovir_ari.empresa",
              "order by codigo_empresa"});
    q.Open();
    for (const char *name : {"razao_social", "RAZAO_SOCIAL", "Razao_Social", "rAZAO_sOCIAL"})
        EXPECT_EQ(q.FieldByName(name).AsString(), "Alfa") << name;
    // The first uf is at index 2 and keeps its name; the repeated one at index 3 becomes uf_1.
    EXPECT_EQ(q.FieldByName("uf_1").Index(), 3);
    // A name one character short, a name one character long and an empty name must not match
    // razao_social.
    EXPECT_EQ(q.FindField("razao_socia"), nullptr);
    EXPECT_EQ(q.FindField("razao_social_"), nullptr);
    EXPECT_EQ(q.FindField(""), nullptr);
    q.Close();

    Lines(q, {"select uf razao, codigo_empresa from zovir_ari.empresa order by codigo_empresa"});
    q.Open();
    EXPECT_EQ(q.FindField("razao_social"), nullptr);
    EXPECT_EQ(q.FindField("uf_1"), nullptr);
    EXPECT_EQ(q.FieldByName("RAZAO").AsString(), "SP");
    EXPECT_EQ(q.FieldByName("Codigo_Empresa").Index(), 1);
    // The column is still read, but under the alias razao, so the old name is gone. FindField
    // answers nullptr in such a case; FieldByName throws.
    EXPECT_THROW(q.FieldByName("uf"), core::EDatabaseError);
}

// Fields found once stay found while the query keeps its text, and are found again
// when another text (or another query) brings other fields.
TEST_F(Query, FieldLookupFollowsTheFieldsOfTheCurrentText) {
    // Results come in the order of this list, not in that of the select, so uf is first in every
    // expected text.
    FieldLookup lookup({"uf", "RAZAO_SOCIAL"});
    TQuery q;
    Lines(q, {"select razao_social, uf from zovir_ari.empresa where codigo_empresa = :c"});
    q.ParamByName("c").SetAsInteger(1);
    q.Open();
    auto values = [&](TQuery &query) {
        std::string out;
        // A name without a field gives nullptr in its place, shown here as "-", so the other
        // entries do not shift.
        for (const TField *f : lookup.Fields(query))
            out += (f ? f->AsString() : std::string("-")) + ";";
        return out;
    };
    EXPECT_EQ(values(q), "SP;Alfa;");
    q.Close();
    q.ParamByName("c").SetAsInteger(2); // the same text again: the same fields
    q.Open();
    EXPECT_EQ(values(q), "RJ;Beta;");

    q.Close();
    Lines(q, {"select 'x' pad, razao_social uf from zovir_ari.empresa where codigo_empresa = 3"});
    q.Open();
    // uf is now an alias of razao_social, hence Gama. RAZAO_SOCIAL no longer exists; a position
    // kept from the old text would have read "x" from the first column.
    EXPECT_EQ(values(q), "Gama;-;") << "other columns at other positions";

    TQuery other;
    Lines(other, {"select uf, razao_social, 1 n from zovir_ari.empresa where codigo_empresa = 1"});
    other.Open();
    EXPECT_EQ(values(other), "SP;Alfa;");
    // Going back to the first query after using another must find its own fields again.
    EXPECT_EQ(values(q), "Gama;-;");
}
