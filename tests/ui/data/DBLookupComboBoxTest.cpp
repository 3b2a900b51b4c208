// The lookup combo box: its list from a dataset, the key moving the list's record,
// a key outside the list leaving it blank, the user's pick.
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "QtTestEnvironment.h"
#include "ui/data/DBLookupComboBox.h"

using namespace vazod;

namespace {

class LookupCombo : public db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zovir_ari.empresa (codigo_empresa INTEGER, razao_social TEXT)");
        Native("INSERT INTO zovir_ari.empresa VALUES (1, 'Alfa Ltda'), (3, 'Beta S.A.'), (7, 'Gama "
               "ME')");
        Lines(QryEmpresa,
              {"select codigo_empresa, razao_social from zovir_ari.empresa order by razao_social"});
        DsEmpresa.SetDataSet(&QryEmpresa);
        box.SetListSource(&DsEmpresa);
        box.SetKeyField("CODIGO_EMPRESA");
        box.SetListField("RAZAO_SOCIAL");
        QryEmpresa.Open();
    }
    void TearDown() override {
        box.SetListSource(nullptr);
        DbFixture::TearDown();
    }

    db::TQuery QryEmpresa;
    db::TDataSource DsEmpresa;
    ui::TDBLookupComboBox box{nullptr, "Lkcb_Empresa"};
};

TEST_F(LookupCombo, KeyValueMovesTheListAndShowsItsEntry) {
    EXPECT_EQ(box.count(), 3);
    box.SetKeyValue(core::Variant::FromDouble(3));
    EXPECT_EQ(box.Text(), "Beta S.A.");
    EXPECT_EQ(QryEmpresa.RecNo(), 2);
    EXPECT_EQ(box.KeyValue().AsInteger(), 3);
}

TEST_F(LookupCombo, KeyOutsideTheListLeavesTheBoxBlankAndTheListWhereItWas) {
    box.SetKeyValue(core::Variant::FromInteger(7));
    ASSERT_EQ(QryEmpresa.RecNo(), 3);
    box.SetKeyValue(core::Variant::FromInteger(2));
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(box.KeyValue().IsNull());
    EXPECT_EQ(QryEmpresa.RecNo(), 3);
}

TEST_F(LookupCombo, ThePickMovesTheListAndTheBoxShowsItsKeyAfterReopening) {
    int clicks = 0;
    box.OnClick = [&](QObject *) { ++clicks; };
    box.setCurrentIndex(2);
    emit box.activated(2); // what a pick in the drop-down list sends
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), 7);
    EXPECT_EQ(box.KeyValue().AsInteger(), 7);

    QryEmpresa.Close();
    QryEmpresa.Open();
    EXPECT_EQ(box.Text(), "Gama ME");
    EXPECT_EQ(box.KeyValue().AsInteger(), 7);
}

} // namespace
