#pragma once
// One outputs register: its queries, layouts and numbering, and the run that fills
// the IN-lists, opens the queries and prepares the summaries. The parameter window
// and the batch command both drive it; what device the pages go to is theirs.

#include <string>

#include "outputs_register/BookNumbering.h"
#include "outputs_register/RegisterLayout.h"
#include "outputs_register/RegisterParameters.h"
#include "outputs_register/RegisterPipelines.h"

namespace vazod::saidas {

class TOutputsRegister {
public:
    TOutputsRegister();
    TOutputsRegister(const TOutputsRegister &) = delete;
    TOutputsRegister &operator=(const TOutputsRegister &) = delete;

    RegisterPipelines data;
    RegisterLayout layout{data};
    BookNumbering numbering;
    std::string periodo;
    // The design-time SQL of the register and the summaries, saved when the window
    // shows and put back before each run.
    std::string bkp_relatorio, bkp_uf, bkp_cfop, bkp_subst;

    void SaveDesignSql();

    enum class Outcome { Register, NoMovement };
    // Validates, checks the company, writes the IN-lists and opens the queries.
    // Register: ppReport1 is ready to print. NoMovement: RB_SemMovimentacao is,
    // with Q_SemMovimentacao open. Raises ERegisterValidation, EConvertError for a
    // list line that is not a whole number, and database errors.
    Outcome Prepare(const RegisterParameters &p);
    report::TppReport &ReportFor(Outcome outcome);
    // After a preview: the queries that a preview closes.
    void AfterPreview(Outcome outcome);

    // Progress while pages are generated (page count so far); may stay empty.
    std::function<void(int page)> OnPage;

private:
    void WriteList(int32_t key, const std::string &memo);
    void WriteCompanies(const std::string &empresasAgrupadas);
    void ApplyIpiSwitch();
    void OpenWithPeriod(db::TQuery &query, const std::string &sql, const RegisterParameters &p,
                        bool active);
    void PrepareSemMovimentacao(const RegisterParameters &p);
    void BindHandlers();

    // band handlers
    void ppReport1BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppFooterBand1AfterPrint();
    void HideFooter();
    void RB_SemMovimentacaoBeforePrint();
    void ppHeaderBand3BeforePrint();
    void ReadBookSettings();

    bool chkUF_ = false, chkCFOP_ = false;
};

} // namespace vazod::saidas
