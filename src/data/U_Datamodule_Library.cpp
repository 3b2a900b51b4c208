#include "data/U_Datamodule_Library.h"

#include <cctype>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/TQuery.h"

namespace vazod::saidas {
namespace {

// A role password is spliced into SET ROLE, so it may only be a plain word: letters,
// digits, '_', '$' and '#', as an unquoted password is in the host database.
void CheckRolePassword(const std::string &password) {
    if (password.empty())
        throw core::EDatabaseError("Senha do papel RODEV_OZOZ não configurada (role_password).");
    for (unsigned char c : password)
        if (!std::isalnum(c) && c != '_' && c != '$' && c != '#')
            throw core::EDatabaseError("Senha do papel RODEV_OZOZ inválida na configuração: "
                                       "use só letras, dígitos, _, $ e #.");
}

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
    Database1.SetDatabaseName("Data_Base");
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
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    CheckRolePassword(settings_.rolePassword);
    q.SQL.Add("SET ROLE RODEV_OZOZ IDENTIFIED BY " + settings_.rolePassword);
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("BEGIN VAZOD.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(DefaultCompany(sender));
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(codigo_empresa);
    q.ExecSQL();
}

} // namespace vazod::saidas
