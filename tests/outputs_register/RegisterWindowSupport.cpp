#include "RegisterWindowSupport.h"

#include "core/DateTime.h"
#include "db/TQuery.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SharedLookups.h"

namespace vazod::saidas::test {

HostSession::HostSession(const std::filesystem::path &dir)
    : HostSession(Url{"sqlite:" + dir.string()}) {}

HostSession::HostSession(const Url &url) {
    host_ = dbe::Engine::Instance().Connect(url.url);
    database_ = std::make_unique<db::TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->AdoptHandle(host_);
}

HostSession::~HostSession() {
    database_.reset();
    dbe::Engine::Instance().Disconnect(host_);
}

void HostSession::Exec(const std::string &sql) {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add(sql);
    q.ExecSQL();
}

std::string HostSession::Scalar(const std::string &sql) {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add(sql);
    q.Open();
    return q.IsEmpty() ? "" : q.Fields[0].AsString();
}

void HostSession::SetEmpresa(int code) {
    Exec("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(" + std::to_string(code) + "); END;");
}

SharedLookup::SharedLookup() {
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
}

SharedLookup::~SharedLookup() {
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

std::unique_ptr<TF_Relatorio_Saida_icms_ipi> MakeRegisterWindow() {
    auto window = std::make_unique<TF_Relatorio_Saida_icms_ipi>();
    window->DoCreate();
    return window;
}

void FillValidRun(TF_Relatorio_Saida_icms_ipi &window) {
    window.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(1));
    window.dtedtInicial->SetDate(core::EncodeDate(2011, 11, 1));
    window.dtedtFinal->SetDate(core::EncodeDate(2011, 11, 30));
    window.NumLivro->SetValue(7);
    window.NumFolha->SetValue(2);
}

} // namespace vazod::saidas::test
