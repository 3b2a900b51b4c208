#include "ErrorTestSupport.h"

#include "RegisterWindowSupport.h"
#include "core/Text.h"

namespace vazod::saidas::test {

void QueueInconsistency(HostSession &session, const Inconsistency &row) {
    session.Exec("BEGIN ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.adiciona_inconsistencia(" +
                 std::to_string(row.empresa) + ", to_date(" + core::QuotedStr(row.data) +
                 ", 'dd/mm/yyyy'), " + std::to_string(row.chave) + ", " +
                 core::QuotedStr(row.especie) + ", " + core::QuotedStr(row.documento) + ", " +
                 core::QuotedStr(row.descricao) + "); END;");
}

std::string NumberedWord(int i) {
    const std::string digits = std::to_string(i);
    return "palavra" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string NumberedWords(int words) {
    std::string text;
    for (int i = 1; i <= words; ++i) {
        if (!text.empty()) text += ' ';
        text += NumberedWord(i);
    }
    return text;
}

} // namespace vazod::saidas::test
