#include "outputs_register/RegisterParameters.h"

#include "core/Text.h"
#include "db/TStrings.h"

namespace vazod::saidas {

std::vector<std::int32_t> CodesOfLines(const std::string &memo) {
    std::vector<std::int32_t> codes;
    db::TStrings lines;
    lines.SetText(memo);
    for (const std::string &raw : lines.Lines()) {
        const std::string line = core::Trim(raw);
        if (!line.empty()) codes.push_back(core::StrToInt(line));
    }
    return codes;
}

std::vector<std::int32_t> CompanyCodes(const ConsolidatedCompany &company) {
    std::vector<std::int32_t> codes;
    std::string rest = company.empresasAgrupadas + ",";
    for (size_t comma = rest.find(','); comma != std::string::npos; comma = rest.find(',')) {
        codes.push_back(core::StrToInt(rest.substr(0, comma)));
        rest.erase(0, comma + 1);
    }
    return codes;
}

namespace {

[[noreturn]] void Fail(const char *message, RegisterControl control) {
    throw ERegisterValidation(message, control);
}

} // namespace

void ValidateBookAndSheet(const RegisterParameters &p) {
    using C = RegisterControl;
    if (core::Trim(p.numLivroText).empty())
        Fail("Número do livro deve ser informado.", C::NumLivro);
    if (p.numLivro <= 0) Fail("Número do Livro deve ser maior que 0.", C::NumLivro);
    // Books and sheets are numbered up to 999.999 ("###,000" prints six digits).
    if (p.numLivro > kMaxNumero)
        Fail("Número do livro deve ser menor ou igual a 999.999.", C::NumLivro);
    if (core::Trim(p.numFolhaText).empty())
        Fail("Número da folha deve ser informado.", C::NumFolha);
    if (p.numFolha <= 1) Fail("Número da folha deve ser maior que 1.", C::NumFolha);
    if (p.numFolha > kMaxNumero)
        Fail("Número da folha deve ser menor ou igual a 999.999.", C::NumFolha);
}

void ValidateRegisterParameters(const RegisterParameters &p, bool bookAndSheet) {
    using C = RegisterControl;
    auto fail = Fail;
    if (p.dataInicial <= 0) fail("Data inicial deve ser informada.", C::dtedtInicial);
    if (p.dataFinal <= 0) fail("Data final deve ser informada.", C::dtedtFinal);
    if (p.dataFinal < p.dataInicial)
        fail("Data inicial deve ser menor ou igual a data final.", C::dtedtInicial);
    if (bookAndSheet) ValidateBookAndSheet(p);
    // A company must be chosen: printing a book for whichever entry happens to be
    // first in the list would put another company's documents in it.
    if (!p.empresa) fail("Empresa deve ser informada.", C::Lkcb_Empresa);
}

} // namespace vazod::saidas
