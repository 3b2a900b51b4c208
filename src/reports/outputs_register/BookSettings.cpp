#include "outputs_register/BookSettings.h"

#include <string>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/Variant.h"
#include "data/RotinasBanco.h"
#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas {

double BookSetting(const char *name) {
    const core::Variant value = BuscaConfiguracao(name);
    try {
        if (!value.IsNull()) return value.AsFloat();
    } catch (const core::EConvertError &) {
    }
    throw core::Exception(std::string("Configuração \"") + name +
                          "\" ausente ou inválida em VAZOD.ZADIVA_REZID.");
}

BookSettings ReadBookSettings() {
    const BookSettings s{BookSetting("numero_pagina_livro_entrada"),
                         BookSetting("pagina_inicial_livro_entrada")};
    for (const auto &[name, value] : {std::pair{"numero_pagina_livro_entrada", s.n},
                                      std::pair{"pagina_inicial_livro_entrada", s.p}})
        if (value < 0 || value > kMaxNumero)
            throw ERegisterValidation(std::string("Configuração \"") + name + "\" (" +
                                          core::FormatFloat("###,##0", value) +
                                          ") fora das folhas de um livro, 000.001 a 999.999.",
                                      RegisterControl::NumFolha);
    return s;
}

} // namespace vazod::saidas
