#include "generator/ReferenceData.h"

#include <array>

#include "core/Exceptions.h"
#include "generator/FiscalCodes.h"
#include "generator/RowInserter.h"
#include "routines/RolePassword.h"

namespace vazod::hostdb {

namespace {

constexpr std::array kStates = {
    StateInfo{"AC", "Acre", 12, "N", 1700},
    StateInfo{"AL", "Alagoas", 27, "NE", 1800},
    StateInfo{"AP", "Amapá", 16, "N", 1800},
    StateInfo{"AM", "Amazonas", 13, "N", 1800},
    StateInfo{"BA", "Bahia", 29, "NE", 1800},
    StateInfo{"CE", "Ceará", 23, "NE", 1800},
    StateInfo{"DF", "Distrito Federal", 53, "CO", 1800},
    StateInfo{"ES", "Espírito Santo", 32, "SE", 1700},
    StateInfo{"GO", "Goiás", 52, "CO", 1700},
    StateInfo{"MA", "Maranhão", 21, "NE", 1800},
    StateInfo{"MT", "Mato Grosso", 51, "CO", 1700},
    StateInfo{"MS", "Mato Grosso do Sul", 50, "CO", 1700},
    StateInfo{"MG", "Minas Gerais", 31, "SE", 1800},
    StateInfo{"PA", "Pará", 15, "N", 1700},
    StateInfo{"PB", "Paraíba", 25, "NE", 1800},
    StateInfo{"PR", "Paraná", 41, "S", 1800},
    StateInfo{"PE", "Pernambuco", 26, "NE", 1800},
    StateInfo{"PI", "Piauí", 22, "NE", 1800},
    StateInfo{"RJ", "Rio de Janeiro", 33, "SE", 1800},
    StateInfo{"RN", "Rio Grande do Norte", 24, "NE", 1800},
    StateInfo{"RS", "Rio Grande do Sul", 43, "S", 1700},
    StateInfo{"RO", "Rondônia", 11, "N", 1700},
    StateInfo{"RR", "Roraima", 14, "N", 1700},
    StateInfo{"SC", "Santa Catarina", 42, "S", 1700},
    StateInfo{"SP", "São Paulo", 35, "SE", 1800},
    StateInfo{"SE", "Sergipe", 28, "NE", 1800},
    StateInfo{"TO", "Tocantins", 17, "N", 1800},
};

constexpr std::array kCompanies = {
    CompanyInfo{1, "INDÚSTRIA METALÚRGICA VAZOD S.A.", "VAZOD METAIS", "61284593000150",
                "147258369110", 'J', "SP", "São Paulo", 1},
    CompanyInfo{2, "AGROPECUÁRIA ZOVIR LTDA", "ZOVIR AGRO", "08351726000180", "283456789", 'J',
                "MS", "Dourados", 0},
    CompanyInfo{3, "Comércio de Alimentos Zarav Ltda", "Zarav Supermercados", "47290318000118",
                "9052341870", 'J', "PR", "Curitiba", 0},
    CompanyInfo{4, "JOSÉ RIVAV DA SILVA", "FAZENDA SANTA RITA", "41827365919", "13345678901", 'F',
                "MT", "Rondonópolis", 0},
    CompanyInfo{5, "DISTRIBUIDORA RUZUZ DE BEBIDAS LTDA", "RUZUZ BEBIDAS", "35917624000152",
                "0623079040081", 'J', "MG", "Belo Horizonte", 0},
    CompanyInfo{6, "TRANSPORTADORA AZE LTDA", "AZE LOGÍSTICA", "72846105000177", "635012345110",
                'J', "SP", "Campinas", 0},
    CompanyInfo{7, "Comércio de Alimentos Zarav Ltda - Atacado", "Zarav Atacado", "47290318000118",
                "9052341870", 'J', "PR", "Curitiba", 0},
};

struct Category {
    int code;
    std::string_view descricao;
    int ativo;
};
constexpr std::array kCategories = {
    Category{1, "Venda", 1},
    Category{2, "Venda para entrega futura", 1},
    Category{3, "Bonificação", 1},
    Category{4, "Devolução de compra", 1},
    Category{5, "Venda a consumidor final", 1},
    Category{6, "Outras saídas", 1},
    Category{7, "Venda a prazo", 1},
    Category{8, "Consignação", 0},
};

struct ErrorText {
    std::string_view code, constraint, text;
};
constexpr std::array kErrorTexts = {
    ErrorText{"ORA-00001", "", "Registro já cadastrado."},
    ErrorText{"ORA-00001", "ZOVIR_ARI.PK_EMPRESA", "Já existe uma empresa com este código."},
    ErrorText{"ORA-02291", "", "Registro relacionado não encontrado."},
    ErrorText{"ORA-02292", "", "O registro possui dependentes e não pode ser excluído."},
    ErrorText{"ORA-01400", "", "Campo obrigatório não informado."},
    ErrorText{"ORA-01722", "", "Número inválido."},
    ErrorText{"ORA-01858", "", "Data inválida."},
    ErrorText{"ORA-01979", "", "Senha do perfil de acesso inválida. Contate o administrador."},
    ErrorText{"ORA-00942", "", "Tabela ou visão inexistente. Contate o suporte."},
    ErrorText{"ORA-01017", "", "Usuário ou senha inválidos."},
};

void WriteCompanies(Loader &db) {
    RowInserter empresa(db, "zovir_ari.empresa",
                        "codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, "
                        "tipo_pessoa, uf, municipio, incide_ipi");
    RowInserter parametros(db, "rivav_udo.parametros",
                           "codigo_empresa, serie_nota_fiscal, serie_nota_frete, "
                           "serie_devolucao_entrada, serie_dev_materia_prima, "
                           "serie_materia_prima, serie_devolucao_saida");
    for (const CompanyInfo &c : kCompanies) {
        const std::string tipo(1, c.tipoPessoa);
        empresa.Insert({Int(c.codigo), Text(c.razaoSocial), Text(c.nomeFantasia), Text(c.cgc),
                        Text(c.inscricaoEstadual), Text(tipo), Text(c.uf), Text(c.municipio),
                        Int(c.incideIpi)});
        CompanySeries s = SeriesOf(c.codigo);
        parametros.Insert({Int(c.codigo), Int(s.notaFiscal), Int(s.notaFrete),
                           Int(s.devolucaoEntrada), Int(s.devMateriaPrima), Int(s.materiaPrima),
                           Int(s.devolucaoSaida)});
    }
}

void WriteUsers(Loader &db, bool demoCompanies) {
    RowInserter usuario(db, "vazod.usuario", "nome_usuario, nome_completo, padrao");
    usuario.Insert({Text(kDefaultUser), Text("Usuário de demonstração"), Int(1)});
    usuario.Insert({Text("AUDITOR"), Text("Auditoria fiscal"), Int(0)});
    usuario.Insert({Text("CONSULTA"), Text("Consulta - sem empresas"), Int(0)});
    if (!demoCompanies) return;
    RowInserter permitidas(db, "vazod.usuario_empresa", "nome_usuario, codigo_empresa");
    for (const CompanyInfo &c : kCompanies) {
        if (c.codigo != kHiddenCompany) permitidas.Insert({Text(kDefaultUser), Int(c.codigo)});
        permitidas.Insert({Text("AUDITOR"), Int(c.codigo)});
    }
}

void WriteSettingsAndTexts(Loader &db, const ReferenceOptions &options) {
    RowInserter config(db, "vazod.zadiva_rezid",
                       "id_configuracao, nome_sistema, numero_pagina_livro_entrada, "
                       "pagina_inicial_livro_entrada");
    config.Insert(
        {Int(1), Text("VAZOD"), Int(kNumeroPaginaLivroEntrada), Int(kPaginaInicialLivroEntrada)});
    RowInserter mensagens(db, "vazod.mensagem_erro", "codigo_erro, restricao, mensagem");
    for (const ErrorText &e : kErrorTexts) {
        mensagens.Insert(
            {Text(e.code), e.constraint.empty() ? Null() : Text(e.constraint), Text(e.text)});
    }
    RowInserter papel(db, "vazod.papel", "nome_papel, senha_sal, senha_hash, iteracoes");
    if (options.rolePassword) {
        RolePasswordHash hash = HashRolePassword(*options.rolePassword, options.roleSalt);
        papel.Insert(
            {Text(kRoleName), Text(hash.saltHex), Text(hash.hashHex), Int(hash.iterations)});
    } else {
        papel.Insert({Text(kRoleName), Null(), Null(), Int(20000)});
    }
}

void WriteFiscalTables(Loader &db) {
    RowInserter estado(db, "zarav_oza.estado",
                       "uf, nome, codigo_ibge, regiao, aliquota_icms_interna");
    for (const StateInfo &s : kStates) {
        estado.Insert(
            {Text(s.uf), Text(s.nome), Int(s.codigoIbge), Text(s.regiao), Rate(s.internalRate)});
    }
    RowInserter natureza(db, "zarav_oza.natureza_operacao",
                         "codigo_natureza_operacao, nome, operacao, ativo");
    for (const NatureOfOperation &n : NaturesOfOperation()) {
        natureza.Insert({n.variant ? Real(n.cfop + n.variant / 100.0) : Int(n.cfop), Text(n.nome),
                         Text(n.cfop < 5000 ? "E" : "S"), Int(n.ativo)});
    }
    RowInserter categoria(db, "rivav_udo.categoria_pedido",
                          "sequencial_categoria_pedido, descricao, ativo");
    for (const Category &c : kCategories) {
        categoria.Insert({Int(c.code), Text(c.descricao), Int(c.ativo)});
    }
}

} // namespace

const StateInfo &StateOf(std::string_view uf) {
    for (const StateInfo &s : kStates) {
        if (s.uf == uf) return s;
    }
    throw core::Exception("unknown state " + std::string(uf));
}

std::span<const CompanyInfo> Companies() {
    return kCompanies;
}

const CompanyInfo &CompanyOf(int codigo) {
    for (const CompanyInfo &c : kCompanies) {
        if (c.codigo == codigo) return c;
    }
    throw core::Exception("unknown company " + std::to_string(codigo));
}

CompanySeries SeriesOf(int) {
    return CompanySeries{};
}

void WriteReferenceData(Loader &db, const ReferenceOptions &options) {
    WriteFiscalTables(db);
    if (options.demoCompanies) WriteCompanies(db);
    WriteUsers(db, options.demoCompanies);
    WriteSettingsAndTexts(db, options);
}

} // namespace vazod::hostdb
