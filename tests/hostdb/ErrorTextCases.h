#pragma once
// What pkg_erro.mensagem_erro answers for a raw error, against the fixture's
// registered texts: one table of cases for both stand-ins.

#include <vector>

namespace vazod::hostdb::test {

struct ErrorTextCase {
    const char *raw, *expected; // expected nullptr: NULL
};

inline std::vector<ErrorTextCase> ErrorTextCases() {
    return {
        {"General SQL error.\nORA-00001: unique constraint (ZOVIR_ARI.PK_EMPRESA) violated",
         "Já existe uma empresa com este código."},
        {"ORA-00001: unique constraint (VAZOD.PK_USUARIO) violated", "Registro já cadastrado."},
        {"ORA-02292: integrity constraint (ZOVIR_ARI.FK_X) violated - child record found",
         "O registro possui dependentes e não pode ser excluído."},
        {"General SQL error.\nORA-20001: Empresa 99 não cadastrada.\nORA-06512: at "
         "\"VAZOD.RIV_AVOZE\", line 10",
         "Empresa 99 não cadastrada."},
        {"General SQL error.\nORA-12899: value too large for column",
         "ORA-12899: value too large for column"},
        {"no such table: zovir_ari.nada", "no such table: zovir_ari.nada"},
        // A column the database does not have, on either engine.
        {"no such column: nome",
         "A coluna nome não existe na base de dados: a consulta não pôde ser feita. Contate o "
         "suporte."},
        {"column \"nome\" does not exist",
         "A coluna nome não existe na base de dados: a consulta não pôde ser feita. Contate o "
         "suporte."},
        {"General SQL error.", nullptr},
        // The library's own errors.
        {"'51O2' is not a valid integer value",
         "\"51O2\" não é um número inteiro válido. Corrija o valor e tente novamente."},
        {"'it's' is not a valid integer value",
         "\"it's\" não é um número inteiro válido. Corrija o valor e tente novamente."},
        {"'1,2,3' is not a valid floating point value",
         "\"1,2,3\" não é um número válido. Corrija o valor e tente novamente."},
        {"'31/02/2011' is not a valid date",
         "\"31/02/2011\" não é uma data válida. Informe a data como dd/mm/aaaa."},
        {"Q_Relatorio: '5' is not a valid integer value!", // not the whole message
         "Q_Relatorio: '5' is not a valid integer value!"},
        {"Empresa não cadastrada.", "Empresa não cadastrada. Escolha uma empresa da lista."},
        {"Database connection is closed",
         "Não foi possível acessar o banco de dados. Verifique a conexão com o servidor e tente "
         "novamente."},
        {"General SQL error.\nORA-03113: end-of-file on communication channel",
         "Não foi possível acessar o banco de dados. Verifique a conexão com o servidor e tente "
         "novamente."},
        {"Cannot open SQLite: unable to open database file",
         "Não foi possível acessar o banco de dados. Verifique a conexão com o servidor e tente "
         "novamente."},
        {"UNIQUE constraint failed: empresa.codigo_empresa", "Registro já cadastrado."},
        {"NOT NULL constraint failed: usuario.nome_usuario", "Campo obrigatório não informado."},
        {"FOREIGN KEY constraint failed",
         "Registro relacionado não encontrado, ou o registro possui dependentes."},
        {"CHECK constraint failed: aliquota", "Valor não permitido para este campo."},
        {"attempt to write a readonly database",
         "Você não tem permissão para esta operação. Contate o administrador."},
        {"ORA-01031: insufficient privileges",
         "Você não tem permissão para esta operação. Contate o administrador."},
        {"CTB_ONLINE sem tradução", "CTB_ONLINE sem tradução"},
    };
}

} // namespace vazod::hostdb::test
