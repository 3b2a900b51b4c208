#pragma once
// One run's parameters, as the parameter window or the batch command gathers them,
// and the failure of a validation: its message and the control that gets the focus.

#include <string>

#include "core/DateTime.h"
#include "core/Exceptions.h"

namespace vazod::saidas {

struct RegisterParameters {
    core::TDateTime dataInicial = 0; // 0 = not entered
    core::TDateTime dataFinal = 0;
    std::string numLivroText; // the edit's text (empty = not entered)
    double numLivro = 0;
    std::string numFolhaText;
    double numFolha = 0;
    // The chosen consolidated company: the current row of the company list.
    bool empresaEscolhida = false;
    std::string codigoEmpresa;     // its codigo_empresa as text
    std::string empresasAgrupadas; // its company codes, comma-separated
    std::string memoCfop;          // one CFOP per line
    std::string memoCategorias;    // one order category per line
    std::string uf;                // empty: every state
    bool chkUF = false, chkCFOP = false, chkSubsTributaria = false;
};

enum class RegisterControl { Lkcb_Empresa, dtedtInicial, dtedtFinal, NumLivro, NumFolha };

class ERegisterValidation : public core::Exception {
public:
    ERegisterValidation(const std::string &message, RegisterControl control)
        : core::Exception(message), control_(control) {}
    RegisterControl Control() const { return control_; }

private:
    RegisterControl control_;
};

// The parameter checks, in order; raises ERegisterValidation on the first failure.
void ValidateRegisterParameters(const RegisterParameters &p);

} // namespace vazod::saidas
