#include "conferencia/FindingsTsv.h"

namespace vazod::saidas::conferencia {

namespace {

std::string Clean(std::string text) {
    for (char &c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

std::string TsvHeader() {
    return "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tdetalhe\n";
}

std::string TsvLine(const Finding &f) {
    std::string line = KindCode(f.kind);
    for (const std::string &value :
         {f.empresa, f.modelo ? std::to_string(f.modelo) : std::string(),
          f.serie ? std::to_string(*f.serie) : std::string(), f.NumeroText(), f.chave, f.campo,
          f.LivroText(), f.FonteText(), f.detalhe}) {
        line += '\t';
        line += Clean(value);
    }
    return line + "\n";
}

} // namespace vazod::saidas::conferencia
