#include "conferencia/FindingsTsv.h"

namespace vazod::saidas::conferencia {

namespace {

std::string Clean(std::string text) {
    for (char &c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

std::string TsvHeader(bool withEfd) {
    return std::string("verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\t") +
           (withEfd ? "efd\t" : "") + "detalhe\n";
}

std::string TsvLine(const Finding &f, bool withEfd) {
    std::string line = KindCode(f.kind);
    const bool efd = withEfd && f.source == FindingSource::Efd;
    std::vector<std::string> values = {f.empresa,
                                       f.modelo ? std::to_string(f.modelo) : std::string(),
                                       f.serie ? std::to_string(*f.serie) : std::string(),
                                       f.NumeroText(),
                                       f.chave,
                                       f.campo,
                                       f.LivroText(),
                                       efd ? std::string() : f.FonteText()};
    if (withEfd) values.push_back(efd ? f.FonteText() : std::string());
    values.push_back(f.detalhe);
    for (const std::string &value : values) {
        line += '\t';
        line += Clean(value);
    }
    return line + "\n";
}

} // namespace vazod::saidas::conferencia
