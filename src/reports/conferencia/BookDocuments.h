#pragma once
// The book's side of the conferência, read from the host database for a
// consolidated company and a period: the documents the register lists (every CFOP,
// category and state: its filters are not applied; fiscal coupons left out, as the
// register leaves them), each with its figures per CFOP and ICMS rate, the company's
// voided ranges, and the last number of each series before the period.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/Figures.h"

namespace vazod::saidas::conferencia {

struct BookCompany {
    std::string codigoEmpresa;     // the group's lowest code
    std::string empresasAgrupadas; // every code, comma-separated
    std::string razaoSocial;
    std::string cnpj; // digits (a CPF for a person)
    bool cpf = false;
    std::string inscricaoEstadual, uf;
};

struct BookVoidedRange : fiscal::VoidedRange {
    bool inBook = false; // the register prints it (its series and the period)
};

struct BookData {
    BookCompany company;
    core::TDateTime inicio = 0, fim = 0;
    std::vector<fiscal::DocumentFigures> documents; // NF-e and NFC-e
    std::size_t otherDocuments = 0;                 // of other species
    std::vector<BookVoidedRange> voided;            // every one with a protocol
    // (model, series) -> the last number issued before the period.
    std::map<std::pair<int, int>, std::int64_t> lastBefore;
};

// Reads the company `codigoEmpresa` and its group (raises core::Exception
// "Empresa não cadastrada." when it has no row).
BookCompany ReadBookCompany(const std::string &codigoEmpresa, const std::string &empresasAgrupadas);

// Writes the group's codes to the IN-list of companies and reads the book.
BookData ReadBook(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim);

// The model of a book species: 'NFe' 55, 'NFC' 65; 0 for the others.
int ModelOfSpecies(const std::string &especie);

} // namespace vazod::saidas::conferencia
