#pragma once
// A register-like report on synthetic data, for the demo window and the
// benchmark: a page header with the heading, the column titles and the carried
// strip, one line per document with its observation and tax lines (a child
// sub-report), a running total carried from page to page, the company totals
// and a summary section by state.

#include <memory>

#include "report/MemoryPipeline.h"
#include "report/Report.h"

namespace vazod::report::demo {

struct SyntheticRegister {
    explicit SyntheticRegister(int documents, unsigned seed = 7);
    TppMemoryPipeline documents{{"ID_NOTA_FISCAL", "CGC", "DATA_EMISSAO", "ESPECIE", "SERIE",
                                 "DOCUMENTO", "CPF_CNPJ", "UF", "VALOR_CONTABIL",
                                 "OBSERVACOES_LIVROS"}};
    TppMemoryPipeline taxes{
        {"ID_NOTA_FISCAL", "CFOP", "TIPO", "BASE_CALCULO", "ALIQUOTA", "VALOR_IMPOSTO"}};
    TppMemoryPipeline states{{"UF", "VALOR_CONTABIL"}};
    TppReport report{"ppReport1"};
};

} // namespace vazod::report::demo
