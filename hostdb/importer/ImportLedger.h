#pragma once
// zovir_ari.arquivo_importado: the files a stand-in was loaded from. A file is not
// loaded twice: the same bytes, or, for a file with a period (an EFD), a file of the
// same kind and company whose period overlaps; with --substituir the earlier load is
// taken out with everything it wrote.

#include <cstdint>
#include <string>
#include <vector>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

struct EarlierLoad {
    std::int64_t arquivo = 0;
    std::string nome;
    core::TDateTime importadoEm = 0, dataInicial = 0, dataFinal = 0;
};

// The loads the file repeats.
std::vector<EarlierLoad> EarlierLoads(dbe::Connection &c, const ImportedFile &file, int empresa);

// The refusal that names them and says how to replace them.
std::string LoadedBeforeMessage(const ImportedFile &file, const std::vector<EarlierLoad> &loads);

// Deletes a load's documents (with their items), voided ranges and row; returns the
// number of documents it held.
std::int64_t RemoveLoad(dbe::Connection &c, std::int64_t arquivo);

struct LoadRecord {
    std::int64_t arquivo = 0;
    int empresa = 0;
    std::int64_t documentos = 0, inutilizacoes = 0;
};
void RecordLoad(dbe::Connection &c, const ImportedFile &file, const LoadRecord &record);

} // namespace vazod::hostdb
