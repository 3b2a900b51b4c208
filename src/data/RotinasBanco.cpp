#include "data/RotinasBanco.h"

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/TQuery.h"

namespace vazod::saidas {

using core::Variant;
using core::VarType;
using db::TQuery;

namespace {

constexpr const char *kAlias = kDataBaseAlias;

// A query on the library's alias; freed on every path by its scope.
struct Query : TQuery {
    explicit Query(const char *alias = kAlias) : TQuery(alias) {}
};

enum class ClausulaColumn { Numero, Data, Caracter, Refused };

ClausulaColumn ColumnFor(VarType type) {
    switch (type) {
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return ClausulaColumn::Numero;
    case VarType::Date: return ClausulaColumn::Data;
    case VarType::String:
    case VarType::UString: return ClausulaColumn::Caracter;
    default: return ClausulaColumn::Refused;
    }
}

} // namespace

std::string NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    Query q;
    q.SQL.Add("select RAZAO_SOCIAL NOME from ZOVIR_ARI.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    return core::UpperCase(q.FieldByName("NOME").AsString());
}

Variant BuscaCampo(const std::string &tabela, const std::string &campo,
                   const std::string &campoChave, const std::string &condicao,
                   const Variant &valorChave) {
    Query q;
    q.Name = "BuscaCampo";
    q.SQL.Add("SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1");
    if (!condicao.empty()) q.SQL.Add("AND (" + condicao + ")");
    q.ParamByName("1").SetAsString(valorChave.AsString());
    q.Open();
    if (q.IsEmpty()) return Variant::Null();
    return q.Fields[0].AsVariant();
}

Variant BuscaConfiguracao(const std::string &coluna) {
    Query q;
    q.SQL.Add("SELECT " + coluna + " FROM VAZOD.ZADIVA_REZID");
    q.Open();
    if (q.IsEmpty()) return Variant::Null();
    return q.FieldByName(coluna).AsVariant();
}

Variant EmpresaAtual() {
    Query q;
    q.SQL.Add("select VAZOD.RIV_AVOZE.Get_Empresa EMPRESA from dual");
    q.Open();
    return Variant::FromInteger(q.FieldByName("EMPRESA").AsInteger());
}

core::TDateTime DataServidor() {
    Query q;
    q.SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q.Open();
    return q.FieldByName("Data").AsDateTime();
}

void LimpaClausulaIn(int32_t chave) {
    Query q;
    q.SQL.Add("DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").SetAsInteger(chave);
    q.ExecSQL();
}

void InsereClausulaIn(int32_t chave, const Variant &valor) {
    const Variant dados = valor;
    Query q;
    q.SQL.Add("INSERT INTO VAZOD.CLAUSULA_IN ( CHAVE , ");
    switch (ColumnFor(dados.Type())) {
    case ClausulaColumn::Numero: q.SQL.Add("NUMERO ) "); break;
    case ClausulaColumn::Data: q.SQL.Add("DATA )"); break;
    case ClausulaColumn::Caracter: q.SQL.Add("CARACTER ) "); break;
    case ClausulaColumn::Refused: throw core::Exception("Tipo de dado inválido!");
    }
    q.SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q.ParamByName("CHAVE").SetAsInteger(chave);
    q.ParamByName("DADOS").SetAsString(dados.AsString());
    q.ExecSQL();
}

std::string LeParametrosSessao() {
    std::string text;
    {
        Query q("data_base");
        q.SQL.Add("select * from vazod.vazod_session where name like '*BDE*%' order by n_value");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string name =
                core::ReplaceAll(q.FieldByName("name").AsString(), "*BDE*", "");
            text += name + "=" + q.FieldByName("c_value").AsString() + "\n";
        }
    }
    Query del("data_base");
    del.SQL.Add("delete vazod.vazod_session where name like '*BDE*%'");
    del.ExecSQL();
    return text;
}

} // namespace vazod::saidas
