#pragma once
// Output documents and voided number ranges as the loader writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "generator/ItemTaxes.h"

namespace vazod::hostdb {

struct DocumentItem {
    std::string codigoProduto, descricao, ncm, unidade;
    std::int64_t quantityMilli = 0; // quantity x 1000
    std::int64_t unitPriceCents = 0;
    std::int64_t productCents = 0; // quantity x unit price, rounded to the cent
    int cfop = 0;
    std::string cst;
    ItemTaxes taxes;
};

struct OutputDocument {
    std::int64_t id = 0;
    int empresa = 0;
    std::string especie = "NFe", modelo = "55"; // NFe/55, NFC/65, CF/2D
    int serie = 1;
    std::optional<std::int64_t> numero;
    core::TDateTime dataEmissao = 0;
    std::optional<std::string> chaveAcesso;
    char situacao = 'A'; // A authorised, C cancelled, G denied
    bool cupomFiscal = false;
    std::optional<int> categoria;
    std::optional<std::string> destNome, destCpfCnpj, destRgInscricao;
    std::string destUf;
    bool isentaValorContabil = false;
    std::optional<std::int64_t> anterior; // shown under this earlier document
    std::optional<std::string> observacoes;
    std::vector<DocumentItem> items;
    std::optional<std::int64_t> arquivo; // zovir_ari.arquivo_importado it came from
};

struct VoidedRange {
    std::int64_t id = 0;
    bool nfce = false; // NFC-e (ruzuz_aze) or NF-e (zarav_oza)
    int empresa = 0;
    int serie = 1;
    std::int64_t first = 0, last = 0;
    std::string justificativa;
    core::TDateTime dataCriacao = 0; // date and time
    std::optional<std::string> protocolo;
    std::optional<std::int64_t> idPdv;
    std::optional<std::int64_t> arquivo; // zovir_ari.arquivo_importado it came from
};

// An item of `quantityMilli` units at `unitPriceCents`, its taxes computed.
DocumentItem MakeItem(std::string codigo, std::string descricao, std::string ncm,
                      std::string unidade, std::int64_t quantityMilli, std::int64_t unitPriceCents,
                      int cfop, int origin, ItemTaxInput taxes);

} // namespace vazod::hostdb
