/*
 * Holds a fixed table of CFOP codes with their descriptions and hands it out as a read-only view.
 * A row is identified by cfop and variant together, since the code alone can repeat: 5102 occurs
 * with variants 0, 1 and 2. The codes that OutputCfop builds from the suffixes in the header are
 * meant to be looked up here, so a new suffix needs a row for each state direction it is used in.
 * With suffix 102, for instance, that means 5102 and 6102.
 */
#include "generator/FiscalCodes.h"

#include <array>

namespace vazod::hostdb {

namespace {

// The array's size is deduced from the rows, so a new one needs no count changed, but each must be
// spelled out as a NatureOfOperation for the deduction to work. Rows are not sorted throughout:
// 5405 variant 1 stands after 6949, so a binary search would fail. Suffix 404 has a row only as
// 6404 and 405 only as 5405; OutputCfop(true, 405) gives 6405, which is not in the table. The last
// field is 0 for 5102 variant 2 and 5405 variant 1, so a caller wanting active rows has to filter.
constexpr std::array kNatures = {
    // Inputs, for the lookup's sake (the register lists outputs only).
    NatureOfOperation{1101, 0, "Compra para industrialização ou produção rural", 1},
    NatureOfOperation{1102, 0, "Compra para comercialização", 1},
    NatureOfOperation{1202, 0,
                      "Devolução de venda de mercadoria adquirida ou recebida de terceiros", 1},
    NatureOfOperation{2102, 0, "Compra para comercialização", 1},
    // Outputs within the state.
    NatureOfOperation{5101, 0, "Venda de produção do estabelecimento", 1},
    NatureOfOperation{5102, 0, "Venda de mercadoria adquirida ou recebida de terceiros", 1},
    NatureOfOperation{
        5102, 1, "Venda de mercadoria adquirida ou recebida de terceiros - consumidor final", 1},
    NatureOfOperation{5102, 2, "Venda de mercadoria adquirida ou recebida de terceiros - balcão",
                      0},
    NatureOfOperation{
        5116, 0, "Venda de produção do estabelecimento originada de encomenda para entrega futura",
        1},
    NatureOfOperation{5117, 0,
                      "Venda de mercadoria adquirida ou recebida de terceiros, originada de "
                      "encomenda para entrega futura",
                      1},
    NatureOfOperation{5202, 0, "Devolução de compra para comercialização", 1},
    NatureOfOperation{5401, 0,
                      "Venda de produção do estabelecimento em operação com produto sujeito ao "
                      "regime de substituição tributária, na condição de contribuinte substituto",
                      1},
    NatureOfOperation{
        5403, 0,
        "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita "
        "ao regime de substituição tributária, na condição de contribuinte substituto",
        1},
    NatureOfOperation{
        5405, 0,
        "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita "
        "ao regime de substituição tributária, na condição de contribuinte substituído",
        1},
    NatureOfOperation{5551, 0, "Venda de bem do ativo imobilizado", 1},
    NatureOfOperation{5910, 0, "Remessa em bonificação, doação ou brinde", 1},
    NatureOfOperation{5922, 0,
                      "Lançamento efetuado a título de simples faturamento decorrente de venda "
                      "para entrega futura",
                      1},
    NatureOfOperation{
        5929, 0,
        "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou "
        "prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF",
        1},
    NatureOfOperation{5949, 0, "Outra saída de mercadoria ou prestação de serviço não especificado",
                      1},
    // Outputs to another state.
    NatureOfOperation{6101, 0, "Venda de produção do estabelecimento", 1},
    NatureOfOperation{6102, 0, "Venda de mercadoria adquirida ou recebida de terceiros", 1},
    NatureOfOperation{
        6116, 0, "Venda de produção do estabelecimento originada de encomenda para entrega futura",
        1},
    NatureOfOperation{6117, 0,
                      "Venda de mercadoria adquirida ou recebida de terceiros, originada de "
                      "encomenda para entrega futura",
                      1},
    NatureOfOperation{6202, 0, "Devolução de compra para comercialização", 1},
    NatureOfOperation{6401, 0,
                      "Venda de produção do estabelecimento em operação com produto sujeito ao "
                      "regime de substituição tributária, na condição de contribuinte substituto",
                      1},
    NatureOfOperation{
        6403, 0,
        "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita "
        "ao regime de substituição tributária, na condição de contribuinte substituto",
        1},
    NatureOfOperation{6404, 0,
                      "Venda de mercadoria sujeita ao regime de substituição tributária, cujo "
                      "imposto já tenha sido retido anteriormente",
                      1},
    NatureOfOperation{6551, 0, "Venda de bem do ativo imobilizado", 1},
    NatureOfOperation{6910, 0, "Remessa em bonificação, doação ou brinde", 1},
    NatureOfOperation{6922, 0,
                      "Lançamento efetuado a título de simples faturamento decorrente de venda "
                      "para entrega futura",
                      1},
    NatureOfOperation{
        6929, 0,
        "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou "
        "prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF",
        1},
    NatureOfOperation{6949, 0, "Outra saída de mercadoria ou prestação de serviço não especificado",
                      1},
    // No longer used.
    NatureOfOperation{5405, 1,
                      "Venda de mercadoria com ST retida - contribuinte substituído (antiga)", 0},
};

} // namespace

// The view points into a constant with static storage, and the names are string literals, so
// callers may keep both for the life of the program and nothing is copied. Inactive rows and the
// input codes are included, and the order is that of the table.
std::span<const NatureOfOperation> NaturesOfOperation() {
    return kNatures;
}

} // namespace vazod::hostdb
