/*
 * Keeps one counter per company, model and series, and turns skipped numbers into voided ranges.
 * Next and VoidRange both pass the range to Void, which completes the record and hands it to the
 * sink, and only then move the counter past it. The draws come from a shared Random, so adding or
 * reordering one changes the data generated afterwards.
 */
#include "generator/NumberSequences.h"

#include <array>
#include <cstdio>

#include "generator/ReferenceData.h"

namespace vazod::hostdb {

namespace {

constexpr std::array<const char *, 4> kJustifications = {
    "Falha na transmissão do lote - numeração não utilizada",
    "Erro no sistema emissor - salto de numeração",
    "Numeração pulada por falha de comunicação com a SEFAZ",
    "Documentos não emitidos por queda de energia durante a emissão",
};

} // namespace

std::int64_t NumberSequences::Next(int empresa, int model, int serie, core::TDateTime date,
                                   int voidPerMille) {
    // A new series starts at 1; an existing counter is left as it is. The reference updates the
    // map entry in place.
    std::int64_t &next = next_.try_emplace({empresa, model, serie}, 1).first->second;
    // With a chance of 0 no random number is drawn. If next is 8 and count is 3, 8 to 10 are
    // voided, 11 is returned and 12 is stored.
    if (voidPerMille > 0 && random_.Chance(voidPerMille)) {
        std::int64_t count = random_.Chance(600) ? 1 : random_.Between(2, 12);
        Void(empresa, model, serie, next, count, date);
        next += count;
    }
    return next++;
}

void NumberSequences::VoidRange(int empresa, int model, int serie, core::TDateTime date) {
    std::int64_t &next = next_.try_emplace({empresa, model, serie}, 1).first->second;
    std::int64_t count = random_.Chance(500) ? 1 : random_.Between(2, 6);
    Void(empresa, model, serie, next, count, date);
    next += count;
}

void NumberSequences::Void(int empresa, int model, int serie, std::int64_t first,
                           std::int64_t count, core::TDateTime date) {
    VoidedRange v;
    v.nfce = model == 65;
    // NFC-e voids and the others are numbered apart, each from 1.
    v.id = v.nfce ? nextNfceVoidId_++ : nextNfeVoidId_++;
    v.empresa = empresa;
    v.serie = serie;
    v.first = first;
    v.last = first + count - 1;
    v.justificativa =
        kJustifications[static_cast<std::size_t>(random_.Below(kJustifications.size()))];
    // Office hours, to the second.
    v.dataCriacao = date + static_cast<double>(random_.Between(8 * 3600, 18 * 3600)) / 86400.0;
    // Of 1000 voids about 930 get a protocol, 35 only a point of sale and 35 neither.
    if (random_.Chance(930)) {
        char protocol[32];
        // Fifteen digits: for a company in SP, 1, 35, 24 and ten random digits padded with zeros.
        std::snprintf(protocol, sizeof protocol, "1%02d24%010lld",
                      StateOf(CompanyOf(empresa).uf).codigoIbge,
                      static_cast<long long>(random_.Below(10000000000LL)));
        v.protocolo = protocol;
    } else if (random_.Chance(500)) {
        v.idPdv = random_.Between(1, 9); // asked by a point of sale, not yet answered
    }
    sink_(std::move(v));
}

} // namespace vazod::hostdb
