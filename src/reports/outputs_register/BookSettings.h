#pragma once
// The book settings of VAZOD.ZADIVA_REZID the numbering and the ledger read:
// numero_pagina_livro_entrada (N, the last sheet of a book, 0 = no limit) and
// pagina_inicial_livro_entrada (P, the first sheet of a new book).

namespace vazod::saidas {

struct BookSettings {
    double n = 0; // numero_pagina_livro_entrada
    double p = 0; // pagina_inicial_livro_entrada
};

// One setting: a missing row, a NULL or a text that is not a number raises
// core::Exception naming it (a book numbered from it would be numbered wrongly).
double BookSetting(const char *name);
// Both, and a limit or first sheet outside 0..999.999 refused as the parameters are
// (ERegisterValidation on the first sheet).
BookSettings ReadBookSettings();

} // namespace vazod::saidas
