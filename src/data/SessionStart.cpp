#include "data/SessionStart.h"

#include <cctype>

#include "core/Exceptions.h"
#include "data/RotinasBanco.h"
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

} // namespace

void EnableLibraryRole(const std::string &rolePassword) {
    CheckRolePassword(rolePassword);
    db::TQuery q(kDataBaseAlias);
    q.SQL.Add("SET ROLE RODEV_OZOZ IDENTIFIED BY " + rolePassword);
    q.ExecSQL();
}

void StartSession(double company) {
    db::TQuery q(kDataBaseAlias);
    q.SQL.Add("BEGIN VAZOD.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(company);
    q.ExecSQL();
}

} // namespace vazod::saidas
