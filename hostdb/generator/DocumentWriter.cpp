#include "generator/DocumentWriter.h"

namespace vazod::hostdb {

namespace {

constexpr const char *kHeaderColumns =
    "id_nota_fiscal, codigo_empresa, especie, modelo, serie, documento, data_emissao, "
    "chave_acesso, situacao_nfe, cupom_fiscal, categoria, destinatario_nome, "
    "destinatario_cpf_cnpj, destinatario_rg_inscricao, destinatario_uf, "
    "isenta_valor_contabil, id_nota_fiscal_anterior, observacoes_livros, valor_produtos, "
    "base_calculo_icms, valor_icms, base_calculo_icms_st, valor_icms_st, valor_ipi, "
    "valor_fundersul, valor_total, id_arquivo_importado";

constexpr const char *kItemColumns =
    "id_nota_fiscal, sequencia, codigo_produto, descricao_produto, ncm, unidade, quantidade, "
    "valor_unitario, valor_produto, cfop, cst_icms, aliquota_icms, base_calculo_icms, "
    "valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st, "
    "aliquota_ipi, base_calculo_ipi, valor_ipi, valor_ipi_isentas, valor_ipi_outras, "
    "valor_fundersul, valor_contabil";

constexpr const char *kVoidColumns =
    "serie, numero_inicial, numero_final, justificativa, data_criacao, numero_protocolo, "
    "id_pdv, codigo_empresa, id_arquivo_importado";

SqlValue OptionalInt(const std::optional<std::int64_t> &v) {
    return v ? Int(*v) : Null();
}

} // namespace

DocumentItem MakeItem(std::string codigo, std::string descricao, std::string ncm,
                      std::string unidade, std::int64_t quantityMilli, std::int64_t unitPriceCents,
                      int cfop, int origin, ItemTaxInput taxes) {
    DocumentItem item;
    item.codigoProduto = std::move(codigo);
    item.descricao = std::move(descricao);
    item.ncm = std::move(ncm);
    item.unidade = std::move(unidade);
    item.quantityMilli = quantityMilli;
    item.unitPriceCents = unitPriceCents;
    item.productCents = (quantityMilli * unitPriceCents + 500) / 1000;
    item.cfop = cfop;
    item.cst = IcmsCst(origin, taxes.icms);
    taxes.productCents = item.productCents;
    item.taxes = ComputeItemTaxes(taxes);
    return item;
}

DocumentWriter::DocumentWriter(Loader &db)
    : header_(db, "zovir_ari.nota_fiscal_saida", kHeaderColumns),
      item_(db, "zovir_ari.nota_fiscal_saida_item", kItemColumns),
      nfeVoid_(db, "zarav_oza.inutilizacao_nfe",
               std::string("id_inutilizacao_nfe, ") + kVoidColumns),
      nfceVoid_(db, "ruzuz_aze.nfce_inutilizacao",
                std::string("id_nfce_inutilizacao, ") + kVoidColumns) {}

void DocumentWriter::Write(const OutputDocument &d) {
    std::int64_t product = 0, icmsBase = 0, icms = 0, stBase = 0, st = 0, ipi = 0, total = 0;
    std::int64_t fundersul = 0;
    bool anyFundersul = false;
    int sequence = 0;
    for (const DocumentItem &i : d.items) {
        const ItemTaxes &t = i.taxes;
        product += i.productCents;
        icmsBase += t.icmsBase;
        icms += t.icms;
        stBase += t.stBase;
        st += t.st;
        ipi += t.ipi;
        total += t.accountingValue;
        if (t.fundersul >= 0) {
            fundersul += t.fundersul;
            anyFundersul = true;
        }
        item_.Insert({Int(d.id),
                      Int(++sequence),
                      Text(i.codigoProduto),
                      Text(i.descricao),
                      Text(i.ncm),
                      Text(i.unidade),
                      Real(static_cast<double>(i.quantityMilli) / 1000.0),
                      Cents(i.unitPriceCents),
                      Cents(i.productCents),
                      Int(i.cfop),
                      Text(i.cst),
                      Rate(t.icmsRate),
                      Cents(t.icmsBase),
                      Cents(t.icms),
                      Cents(t.icmsExempt),
                      Cents(t.icmsOther),
                      Cents(t.stBase),
                      Cents(t.st),
                      Rate(t.ipiRate),
                      Cents(t.ipiBase),
                      Cents(t.ipi),
                      Cents(t.ipiExempt),
                      Cents(t.ipiOther),
                      t.fundersul >= 0 ? Cents(t.fundersul) : Null(),
                      Cents(t.accountingValue)});
    }
    const std::string situacao(1, d.situacao);
    header_.Insert({Int(d.id),
                    Int(d.empresa),
                    Text(d.especie),
                    Text(d.modelo),
                    Int(d.serie),
                    OptionalInt(d.numero),
                    Date(d.dataEmissao),
                    TextOrNull(d.chaveAcesso),
                    Text(situacao),
                    Int(d.cupomFiscal ? 1 : 0),
                    d.categoria ? Int(*d.categoria) : Null(),
                    TextOrNull(d.destNome),
                    TextOrNull(d.destCpfCnpj),
                    TextOrNull(d.destRgInscricao),
                    Text(d.destUf),
                    Int(d.isentaValorContabil ? 1 : 0),
                    OptionalInt(d.anterior),
                    TextOrNull(d.observacoes),
                    Cents(product),
                    Cents(icmsBase),
                    Cents(icms),
                    Cents(stBase),
                    Cents(st),
                    Cents(ipi),
                    anyFundersul ? Cents(fundersul) : Null(),
                    Cents(total),
                    OptionalInt(d.arquivo)});
}

void DocumentWriter::Write(const VoidedRange &v) {
    RowInserter &target = v.nfce ? nfceVoid_ : nfeVoid_;
    target.Insert({Int(v.id), Int(v.serie), Int(v.first), Int(v.last), Text(v.justificativa),
                   Date(v.dataCriacao), TextOrNull(v.protocolo), OptionalInt(v.idPdv),
                   Int(v.empresa), OptionalInt(v.arquivo)});
}

} // namespace vazod::hostdb
