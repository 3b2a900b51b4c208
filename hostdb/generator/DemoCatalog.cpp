#include "generator/DemoCatalog.h"

#include <array>

namespace vazod::hostdb {

namespace {

using P = Product;
using T = ProductTax;

constexpr std::array kMetalworks = {
    P{"MT-1001", "Parafuso sextavado M10 x 50 zincado - caixa 100", "73181500", "CX", 8990, 1, 40,
      true, 0, T::Normal, 0, 0, 500, 0},
    P{"MT-1002", "Chapa de aço carbono 1/4\" 1200 x 3000 mm", "72085100", "PC", 145000, 1, 12, true,
      0, T::Normal, 0, 0, 0, 0},
    P{"MT-1003", "Perfil U enrijecido 100 x 50 x 17 x 2 mm - barra 6 m", "72166110", "BR", 18750, 5,
      120, true, 0, T::Normal, 0, 0, 500, 0},
    P{"MT-1004", "Tubo industrial redondo 2\" x 2,00 mm - barra 6 m", "73063000", "BR", 21480, 2,
      80, true, 0, T::Normal, 0, 0, 500, 0},
    P{"MT-1005", "Rolamento rígido de esferas 6205-2RS (importado)", "84821010", "PC", 3290, 10,
      200, false, 1, T::Normal, 0, 0, 1000, 0},
    P{"MT-1006", "Parafuso de roda automotivo M12 x 1,5", "73181500", "PC", 1250, 50, 500, true, 0,
      T::StSubstitute, 0, 7178, 500, 0},
};

constexpr std::array kFarming = {
    P{"AG-01", "Soja em grãos a granel - saca 60 kg", "12019000", "SC", 13500, 100, 3000, true, 0,
      T::Deferred, 0, 0, 0, 38},
    P{"AG-02", "Milho em grãos a granel - saca 60 kg", "10059010", "SC", 5800, 100, 3000, true, 0,
      T::Deferred, 0, 0, 0, 19},
    P{"AG-03", "Bovino vivo para abate", "01022990", "CB", 385000, 5, 60, true, 0, T::Normal, 0, 0,
      0, 1850},
};

constexpr std::array kGroceries = {
    P{"AL-001", "Arroz branco tipo 1 - pacote 5 kg", "10063021", "PC", 2890, 10, 400, false, 0,
      T::ReducedBase, 6111, 0, 0, 0},
    P{"AL-002", "Feijão carioca tipo 1 - pacote 1 kg", "07133319", "PC", 799, 10, 600, false, 0,
      T::OwnRate, 700, 0, 0, 0},
    P{"AL-003", "Óleo de soja refinado - garrafa 900 ml", "15079011", "UN", 749, 12, 480, false, 0,
      T::OwnRate, 1200, 0, 0, 0},
    P{"AL-004", "Café torrado e moído - pacote 500 g", "09012100", "PC", 1890, 10, 300, false, 0,
      T::Normal, 0, 0, 0, 0},
    P{"AL-005", "Ovos brancos tipo grande - dúzia", "04072100", "DZ", 1150, 5, 200, false, 0,
      T::Exempt, 0, 0, 0, 0},
    P{"AL-006", "Refrigerante de cola - garrafa PET 2 L", "22021000", "UN", 989, 6, 240, false, 0,
      T::StSubstituted, 0, 0, 0, 0},
    P{"AL-007", "Cerveja pilsen - lata 350 ml", "22030000", "UN", 429, 12, 480, false, 0,
      T::StSubstituted, 0, 0, 0, 0},
    P{"AL-008", "Leite UHT integral - caixa 1 L", "04012010", "UN", 549, 12, 600, false, 0,
      T::OwnRate, 700, 0, 0, 0},
};

constexpr std::array kFarmer = {
    P{"PR-01", "Algodão em pluma - fardo", "52010020", "KG", 1245, 2000, 20000, true, 0,
      T::Deferred, 0, 0, 0, 0},
    P{"PR-02", "Soja em grãos a granel - saca 60 kg", "12019000", "SC", 13200, 200, 2000, true, 0,
      T::Deferred, 0, 0, 0, 0},
};

constexpr std::array kBeverages = {
    P{"BB-100", "Cerveja pilsen lata 350 ml - pack 12", "22030000", "PK", 4680, 10, 400, false, 0,
      T::StSubstitute, 0, 7000, 0, 0},
    P{"BB-200", "Refrigerante guaraná PET 2 L - fardo 6", "22021000", "FD", 4590, 10, 300, false, 0,
      T::StSubstitute, 0, 4000, 0, 0},
    P{"BB-300", "Água mineral sem gás 500 ml - fardo 12", "22011000", "FD", 1690, 10, 300, false, 0,
      T::Normal, 0, 0, 0, 0},
    P{"BB-400", "Suco de uva integral 1 L - caixa 6", "20096100", "CX", 8940, 2, 80, false, 0,
      T::Normal, 0, 0, 0, 0},
    P{"BB-500", "Vinho tinto seco nacional 750 ml - caixa 6", "22042100", "CX", 25800, 1, 40, false,
      0, T::StSubstitute, 0, 4500, 0, 0},
};

constexpr std::array kTransport = {
    P{"TR-01", "Sucata de ferro", "72044900", "KG", 95, 500, 20000, false, 0, T::Deferred, 0, 0, 0,
      0},
    P{"TR-02", "Pneu usado 295/80 R22,5", "40122000", "UN", 35000, 1, 20, false, 0, T::FixedAsset,
      0, 0, 0, 0},
    P{"TR-03", "Caixa de papelão ondulado 60 x 40 x 40 cm", "48191000", "UN", 890, 50, 2000, false,
      0, T::Normal, 0, 0, 0, 0},
};

constexpr std::array<std::string_view, 12> kCompanyNameStarts = {
    "Supermercado", "Comercial",   "Distribuidora", "Mercearia",    "Atacadão",   "Indústria",
    "Metalúrgica",  "Construtora", "Auto Peças",    "Agropecuária", "Cerealista", "Padaria"};
constexpr std::array<std::string_view, 16> kSurnames = {
    "Silva",   "Oliveira", "Santos", "Souza",   "Pereira", "Costa",   "Almeida", "Nogueira",
    "Ribeiro", "Carvalho", "Gomes",  "Martins", "Araújo",  "Barbosa", "Rocha",   "Lima"};
constexpr std::array<std::string_view, 12> kFirstNames = {
    "Ana",    "João",  "Maria", "José",   "Antônio", "Francisca",
    "Carlos", "Paulo", "Luíza", "Marcos", "Juliana", "Sebastião"};
constexpr std::array<std::string_view, 4> kCompanySuffixes = {"Ltda", "ME", "S.A.", "Eireli"};

} // namespace

std::span<const Product> ProductsOf(int empresa) {
    switch (empresa) {
    case 1: return kMetalworks;
    case 2: return kFarming;
    case 3:
    case 7: return kGroceries;
    case 4: return kFarmer;
    case 5: return kBeverages;
    default: return kTransport;
    }
}

std::span<const std::string_view> CompanyNameStarts() {
    return kCompanyNameStarts;
}
std::span<const std::string_view> Surnames() {
    return kSurnames;
}
std::span<const std::string_view> FirstNames() {
    return kFirstNames;
}
std::span<const std::string_view> CompanySuffixes() {
    return kCompanySuffixes;
}

} // namespace vazod::hostdb
