#include "data/U_Datamodule_Library.h"

#include "core/Exceptions.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "data/SessionStart.h"
#include "db/TQuery.h"

namespace vazod::saidas {
namespace {

double DefaultCompany(const db::TDatabase &database) {
    double company = 1;
    const std::string text = database.Params.Values("DEFAULT COMPANY");
    if (!core::TryStrToFloat(text, company)) company = 1;
    return company;
}

} // namespace

db::TStrings DesignParams(const DeploymentSettings &s) {
    return {
        "SERVER NAME=" + s.serverName,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + s.userName,
        "PASSWORD=" + s.password,
        "DEFAULT COMPANY=1",
    };
}

TDataModule_Library::TDataModule_Library() : settings_(DeploymentSettings::Load()) {
    i18n::SetMainDispatcher(&siLangDispatcher_Main);
    Database1.SetDatabaseName(kDataBaseAlias);
    Database1.DriverName = "ORACLE";
    Database1.LoginPrompt = false;
    Database1.SessionName = "Default";
    Database1.Params = DesignParams(settings_);
    Database1.AfterConnect = [this](db::TDatabase &sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    Database1.CloseDataSets();
    Database1.Close();
    if (i18n::MainDispatcher() == &siLangDispatcher_Main) i18n::SetMainDispatcher(nullptr);
}

void TDataModule_Library::DataModuleCreate() {
    i18n::LoadGridTranslation(cxLocalizer, i18n::TranslationFilePath(), 1);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase &sender) {
    EnableLibraryRole(settings_.rolePassword);
    StartSession(DefaultCompany(sender));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::TQuery q(kDataBaseAlias);
    q.SQL.Add("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(codigo_empresa);
    q.ExecSQL();
}

} // namespace vazod::saidas
