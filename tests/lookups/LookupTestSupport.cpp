#include "LookupTestSupport.h"

namespace vazod::saidas::test {

const char *const kCfopSql =
    "select distinct TRUNC(codigo_natureza_operacao) CFOP, nome \"Descrição\", 'Entrada' "
    "\"Operação\" "
    "from zarav_oza.natureza_operacao where ativo = 1 and operacao = 'S' order by CFOP";

void LookupDb::SetUp() {
    DbFixture::SetUp();
    Native(
        "CREATE TABLE zarav_oza.natureza_operacao (codigo_natureza_operacao NUMERIC PRIMARY KEY, "
        "nome TEXT NOT NULL, operacao TEXT NOT NULL, ativo INTEGER NOT NULL)");
    Native("INSERT INTO zarav_oza.natureza_operacao VALUES "
           "(5101, 'Venda de produção do estabelecimento', 'S', 1), "
           "(5102, 'Venda de mercadoria adquirida', 'S', 1), "
           "(5405, 'Venda ST', 'S', 1), "
           "(5556, 'Outra saída 1000 isenta', 'S', 1), "
           "(5910, 'Remessa em bonificação', 'S', 1), "
           "(5915, 'Remessa p/ conserto d''água', 'S', 1), "
           "(5929, 'Lançamento de cupom', 'S', 1), "
           "(5933, 'Código_X', 'S', 1), "
           "(5934, 'CódigoAX', 'S', 1), "
           "(5949, 'Outra saída 100% isenta', 'S', 1), "
           "(5999, 'Venda inativa', 'S', 0), "
           "(1102, 'Compra para comercialização', 'E', 1)");
}

std::vector<std::string> GridColumn(ui::TDBGrid &grid, int column) {
    ui::TDataSetModel &model = grid.Model();
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    std::vector<std::string> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.push_back(model.Text(row, column).toStdString());
    return values;
}

std::vector<int> GridNumbers(ui::TDBGrid &grid, int column) {
    std::vector<int> numbers;
    for (const std::string &v : GridColumn(grid, column))
        numbers.push_back(std::stoi(v));
    return numbers;
}

int LinesStartingWith(const db::TQuery &query, const std::string &prefix) {
    int n = 0;
    for (const std::string &line : query.SQL.Lines())
        n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace vazod::saidas::test
