#pragma once
// The book's side of the conferência, read from the host database for a
// consolidated company and a period: the documents the register lists (every CFOP,
// category and state: its filters are not applied; fiscal coupons left out, as the
// register leaves them), each with its figures per CFOP and ICMS rate, the company's
// voided ranges, and the last number of each series before the period. The
// documents are held packed (about 56 bytes each, and 40 a line of figures), so that
// a month of a million invoices is checked in a few hundred megabytes.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "conferencia/PackedKey.h"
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

// A document of the book (NF-e or NFC-e), packed.
struct BookDocument {
    std::int64_t number = 0;
    std::int64_t accountingValue = 0;
    std::uint32_t firstLine = 0; // its lines: a block of BookData's and a place in it
    std::uint16_t lineCount = 0;
    std::uint16_t company = 0; // BookData::companies
    std::int32_t series = 0;
    std::uint8_t model = 0;
    fiscal::Situation situation = fiscal::Situation::Authorised;
    PackedKey key; // empty: none, or a key that is not 44 digits (BookData::oddKeys)
};

// One of a document's lines: a CFOP and rate and its figures.
struct BookLineFigures {
    fiscal::LineKey key;
    fiscal::LineFigures figures;
};

struct BookData {
    BookCompany company;
    core::TDateTime inicio = 0, fim = 0;
    std::vector<BookDocument> documents; // NF-e and NFC-e
    // The documents' lines, each document's in the order of their keys, in blocks
    // that are never moved (a book of a million documents grows without copying the
    // lines it holds); a document's lines lie in one block.
    std::vector<std::vector<BookLineFigures>> lineBlocks;
    std::vector<std::string> companies;                     // the documents' company codes
    std::unordered_map<std::uint32_t, std::string> oddKeys; // by document
    std::size_t otherDocuments = 0;                         // of other species
    std::int64_t otherIcms = 0;          // their ICMS (authorised ones): the period's total
    std::vector<BookVoidedRange> voided; // every one with a protocol
    // (model, series) -> the last number issued before the period.
    std::map<std::pair<int, int>, std::int64_t> lastBefore;

    // A document appended, packed (`d.company` its company code, `d.lines` its
    // figures).
    void Add(const fiscal::DocumentFigures &d);
    std::string Key(std::size_t document) const;
    const std::string &Company(std::size_t document) const;
    std::span<const BookLineFigures> Lines(std::size_t document) const;
    std::size_t LineCount() const;
};

// Reads the company `codigoEmpresa` and its group (raises core::Exception
// "Empresa não cadastrada." when it has no row).
BookCompany ReadBookCompany(const std::string &codigoEmpresa, const std::string &empresasAgrupadas);

// Writes the group's codes to the IN-list of companies and reads the book.
BookData ReadBook(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim);

// The model of a book species: 'NFe' 55, 'NFC' 65; 0 for the others.
int ModelOfSpecies(const std::string &especie);

} // namespace vazod::saidas::conferencia
