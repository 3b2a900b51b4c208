#include "ErrorTestSupport.h"

#include "RegisterWindowSupport.h"

namespace vazod::saidas::test {

namespace {
std::string Quoted(const std::string &text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}
} // namespace

void QueueInconsistency(HostSession &session, const Inconsistency &row) {
    session.Exec("BEGIN ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.adiciona_inconsistencia(" +
                 std::to_string(row.empresa) + ", to_date(" + Quoted(row.data) +
                 ", 'dd/mm/yyyy'), " + std::to_string(row.chave) + ", " + Quoted(row.especie) +
                 ", " + Quoted(row.documento) + ", " + Quoted(row.descricao) + "); END;");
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
