#include "fiscal/efd/EfdLayouts.h"

#include <algorithm>
#include <array>

namespace vazod::fiscal::efd {

namespace {

using N = std::string_view;

constexpr N k0000[] = {"REG",     "COD_VER", "COD_FIN", "DT_INI",     "DT_FIN",
                       "NOME",    "CNPJ",    "CPF",     "UF",         "IE",
                       "COD_MUN", "IM",      "SUFRAMA", "IND_PERFIL", "IND_ATIV"};
constexpr N k0005[] = {"REG",   "FANTASIA", "CEP",  "END", "NUM",
                       "COMPL", "BAIRRO",   "FONE", "FAX", "EMAIL"};
constexpr N k0150[] = {"REG",     "COD_PART", "NOME", "COD_PAIS", "CNPJ",  "CPF",   "IE",
                       "COD_MUN", "SUFRAMA",  "END",  "NUM",      "COMPL", "BAIRRO"};
constexpr N kC100[] = {"REG",        "IND_OPER",  "IND_EMIT",      "COD_PART",    "COD_MOD",
                       "COD_SIT",    "SER",       "NUM_DOC",       "CHV_NFE",     "DT_DOC",
                       "DT_E_S",     "VL_DOC",    "IND_PGTO",      "VL_DESC",     "VL_ABAT_NT",
                       "VL_MERC",    "IND_FRT",   "VL_FRT",        "VL_SEG",      "VL_OUT_DA",
                       "VL_BC_ICMS", "VL_ICMS",   "VL_BC_ICMS_ST", "VL_ICMS_ST",  "VL_IPI",
                       "VL_PIS",     "VL_COFINS", "VL_PIS_ST",     "VL_COFINS_ST"};
constexpr N kC170[] = {
    "REG",           "NUM_ITEM",     "COD_ITEM",     "DESCR_COMPL",     "QTD",
    "UNID",          "VL_ITEM",      "VL_DESC",      "IND_MOV",         "CST_ICMS",
    "CFOP",          "COD_NAT",      "VL_BC_ICMS",   "ALIQ_ICMS",       "VL_ICMS",
    "VL_BC_ICMS_ST", "ALIQ_ST",      "VL_ICMS_ST",   "IND_APUR",        "CST_IPI",
    "COD_ENQ",       "VL_BC_IPI",    "ALIQ_IPI",     "VL_IPI",          "CST_PIS",
    "VL_BC_PIS",     "ALIQ_PIS",     "QUANT_BC_PIS", "ALIQ_PIS_QUANT",  "VL_PIS",
    "CST_COFINS",    "VL_BC_COFINS", "ALIQ_COFINS",  "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT",
    "VL_COFINS",     "COD_CTA",      "VL_ABAT_NT"};
constexpr N kC190[] = {"REG",        "CST_ICMS",   "CFOP",    "ALIQ_ICMS",
                       "VL_OPR",     "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST",
                       "VL_ICMS_ST", "VL_RED_BC",  "VL_IPI",  "COD_OBS"};
constexpr N kC400[] = {"REG", "COD_MOD", "ECF_MOD", "ECF_FAB", "ECF_CX"};
constexpr N kC405[] = {"REG", "DT_DOC", "CRO", "CRZ", "NUM_COO_FIN", "GT_FIN", "VL_BRT"};
constexpr N kC490[] = {"REG",    "CST_ICMS",   "CFOP",    "ALIQ_ICMS",
                       "VL_OPR", "VL_BC_ICMS", "VL_ICMS", "COD_OBS"};
constexpr N kD100[] = {"REG",     "IND_OPER", "IND_EMIT", "COD_PART",     "COD_MOD",
                       "COD_SIT", "SER",      "SUB",      "NUM_DOC",      "CHV_CTE",
                       "DT_DOC",  "DT_A_P",   "TP_CTE",   "CHV_CTE_REF",  "VL_DOC",
                       "VL_DESC", "IND_FRT",  "VL_SERV",  "VL_BC_ICMS",   "VL_ICMS",
                       "VL_NT",   "COD_INF",  "COD_CTA",  "COD_MUN_ORIG", "COD_MUN_DEST"};
constexpr N kD190[] = {"REG",        "CST_ICMS", "CFOP",      "ALIQ_ICMS", "VL_OPR",
                       "VL_BC_ICMS", "VL_ICMS",  "VL_RED_BC", "COD_OBS"};
constexpr N kE110[] = {"REG",
                       "VL_TOT_DEBITOS",
                       "VL_AJ_DEBITOS",
                       "VL_TOT_AJ_DEBITOS",
                       "VL_ESTORNOS_CRED",
                       "VL_TOT_CREDITOS",
                       "VL_AJ_CREDITOS",
                       "VL_TOT_AJ_CREDITOS",
                       "VL_ESTORNOS_DEB",
                       "VL_SLD_CREDOR_ANT",
                       "VL_SLD_APURADO",
                       "VL_TOT_DED",
                       "VL_ICMS_RECOLHER",
                       "VL_SLD_CREDOR_TRANSPORTAR",
                       "DEB_ESP"};
constexpr N k9900[] = {"REG", "REG_BLC", "QTD_REG_BLC"};
constexpr N kBlockEnd[] = {"REG", "QTD_LIN"};

constexpr int kOne15[] = {15}, kOne10[] = {10}, kOne13[] = {13}, kOne29[] = {29};
constexpr int kC170Counts[] = {37, 38}, kC190Counts[] = {11, 12}, kOne5[] = {5}, kOne7[] = {7};
constexpr int kC490Counts[] = {7, 8}, kD100Counts[] = {23, 25}, kD190Counts[] = {8, 9};
constexpr int kOne3[] = {3}, kOne2[] = {2};

constexpr std::array kLayouts = {
    RecordLayout{"0000", k0000, kOne15},      RecordLayout{"0005", k0005, kOne10},
    RecordLayout{"0150", k0150, kOne13},      RecordLayout{"C100", kC100, kOne29},
    RecordLayout{"C170", kC170, kC170Counts}, RecordLayout{"C190", kC190, kC190Counts},
    RecordLayout{"C400", kC400, kOne5},       RecordLayout{"C405", kC405, kOne7},
    RecordLayout{"C490", kC490, kC490Counts}, RecordLayout{"D100", kD100, kD100Counts},
    RecordLayout{"D190", kD190, kD190Counts}, RecordLayout{"E110", kE110, kOne15},
    RecordLayout{"9900", k9900, kOne3},       RecordLayout{"0990", kBlockEnd, kOne2},
    RecordLayout{"B990", kBlockEnd, kOne2},   RecordLayout{"C990", kBlockEnd, kOne2},
    RecordLayout{"D990", kBlockEnd, kOne2},   RecordLayout{"E990", kBlockEnd, kOne2},
    RecordLayout{"G990", kBlockEnd, kOne2},   RecordLayout{"H990", kBlockEnd, kOne2},
    RecordLayout{"K990", kBlockEnd, kOne2},   RecordLayout{"1990", kBlockEnd, kOne2},
    RecordLayout{"9990", kBlockEnd, kOne2},   RecordLayout{"9999", kBlockEnd, kOne2},
};

} // namespace

const RecordLayout *LayoutOf(std::string_view code) {
    for (const RecordLayout &layout : kLayouts)
        if (layout.code == code) return &layout;
    return nullptr;
}

bool FieldCountFits(const RecordLayout &layout, std::size_t count, int version) {
    const auto &counts = layout.fieldCounts;
    if (std::find(counts.begin(), counts.end(), static_cast<int>(count)) != counts.end())
        return true;
    return version > kNewestLayout && count > static_cast<std::size_t>(counts.back());
}

} // namespace vazod::fiscal::efd
