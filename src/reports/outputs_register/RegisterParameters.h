#pragma once
// One run's parameters as typed values, gathered by the parameter window or the batch
// command, and the failure of a validation: its message and the control that gets the
// focus.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Exceptions.h"

namespace vazod::saidas {

// The IN-lists of VAZOD.CLAUSULA_IN the register's queries read (their SQL names the
// same keys); a single 0 in the CFOP and category lists lets every code pass.
enum InListKey : std::int32_t { kInListCfop = 1, kInListCategorias = 2, kInListEmpresas = 9 };

// A consolidated company: the current row of the company list QryEmpresa
// (ReadConsolidatedCompany in RegisterLookups.h reads it).
struct ConsolidatedCompany {
    std::string codigoEmpresa;     // the group's lowest code, as the list holds it
    std::string empresasAgrupadas; // every code of the group, comma-separated
};

// The codes of the group, in the list's order; raises EConvertError "'%s' is not a
// valid integer value" for an entry that is not a whole number (an empty list too).
std::vector<std::int32_t> CompanyCodes(const ConsolidatedCompany &company);

struct RegisterParameters {
    core::TDateTime dataInicial = 0; // 0 = not entered
    core::TDateTime dataFinal = 0;
    std::string numLivroText; // the edit's text (empty = not entered)
    double numLivro = 0;
    std::string numFolhaText;
    double numFolha = 0;
    std::optional<ConsolidatedCompany> empresa; // none: no entry chosen
    std::vector<std::int32_t> cfops;            // empty: every CFOP
    std::vector<std::int32_t> categorias;       // empty: every order category
    // The window's memos, one code per line, in place of `cfops` and `categorias`: each
    // line is read as a number when its list is written (after the checks above).
    std::optional<std::string> cfopLines, categoriaLines;
    std::string uf; // empty: every state
    bool chkUF = false, chkCFOP = false, chkSubsTributaria = false;
    // The book's termo de abertura before the first page of a book that starts in the
    // run, and its termo de encerramento after the last page of a book that closes.
    bool imprimirTermos = false;
    bool encerrarLivro = false; // the run's last book closes after its last page
};

// The codes of a memo, one per line, blank lines skipped; a line that is not a whole
// number raises EConvertError "'%s' is not a valid integer value".
std::vector<std::int32_t> CodesOfLines(const std::string &memo);

enum class RegisterControl { Lkcb_Empresa, dtedtInicial, dtedtFinal, NumLivro, NumFolha };

class ERegisterValidation : public core::Exception {
  public:
    ERegisterValidation(const std::string &message, RegisterControl control)
        : core::Exception(message), control_(control) {}
    RegisterControl Control() const { return control_; }

  private:
    RegisterControl control_;
};

// The highest book or sheet number.
inline constexpr double kMaxNumero = 999999;

// The parameter checks, in order; raises ERegisterValidation on the first failure.
// Without `bookAndSheet`, the book and sheet are left out (they come from the ledger
// afterwards, and are checked then with ValidateBookAndSheet).
void ValidateRegisterParameters(const RegisterParameters &p, bool bookAndSheet = true);
void ValidateBookAndSheet(const RegisterParameters &p);

} // namespace vazod::saidas
