#include "outputs_register/RegisterLedgerPanel.h"

#include "core/Exceptions.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

TRegisterLedgerPanel::TRegisterLedgerPanel(QWidget *parent, int x, int y, int width,
                                           TNumEdit *livro, TNumEdit *folha)
    : livro_(livro), folha_(folha) {
    const int buttonWidth = 128;
    lblUltimoLivro = new QLabel(parent);
    lblUltimoLivro->setObjectName("lblUltimoLivro");
    lblUltimoLivro->setTextFormat(Qt::PlainText);
    lblUltimoLivro->setGeometry(x, y + 3, width - buttonWidth - 8, 18);
    lblUltimoLivro->setStyleSheet("color: navy");
    B_ProximoLivro = new ui::TSpeedButton(parent, "B_ProximoLivro");
    B_ProximoLivro->SetCaption("Próximo livro/folha");
    B_ProximoLivro->SetBounds(x + width - buttonWidth, y, buttonWidth, 24);
    B_ProximoLivro->SetHint("Preenche o livro e a folha que continuam o último livro impresso");
    B_ProximoLivro->setFocusPolicy(Qt::NoFocus);
    B_ProximoLivro->OnClick = [this](QObject *) { FillNext(); };
}

void TRegisterLedgerPanel::Refresh(const std::string &codigoEmpresa) {
    empresa_ = codigoEmpresa;
    if (empresa_.empty()) {
        lblUltimoLivro->clear();
        B_ProximoLivro->setEnabled(false);
        return;
    }
    const auto entries = ledger_.Entries(empresa_);
    const auto last = entries ? LastPrintedBook(*entries) : std::nullopt;
    lblUltimoLivro->setText(
        QString::fromStdString(entries ? LastBookLine(last) : kLedgerUnavailable));
    lblUltimoLivro->setToolTip(lblUltimoLivro->text());
    B_ProximoLivro->setEnabled(last.has_value());
}

void TRegisterLedgerPanel::FillNext() {
    if (empresa_.empty()) return;
    const auto next = ledger_.Next(empresa_);
    if (!next) return;
    livro_->SetValue(next->livro);
    folha_->SetValue(next->folha);
}

bool TRegisterLedgerPanel::ConfirmPeriod(const RegisterParameters &p) {
    const auto entries = ledger_.Entries(p.empresa->codigoEmpresa);
    if (!entries) return true;
    const auto conflict = CheckPeriod(*entries, p.dataInicial, p.dataFinal);
    if (!conflict) return true;
    return ui::MessageDlg(conflict->Question(), ui::TMsgDlgType::mtConfirmation,
                          {ui::TMsgDlgBtn::mbYes, ui::TMsgDlgBtn::mbNo}, 0) == ui::mrYes;
}

void TRegisterLedgerPanel::Record(const RegisterParameters &p,
                                  const std::vector<PrintedBook> &books, const std::string &pdf) {
    try {
        ledger_.Record(*p.empresa, p.dataInicial, p.dataFinal, books,
                       pdf.empty() ? "" : FileSha256(pdf));
    } catch (const std::exception &e) {
        throw core::Exception(
            "O livro foi impresso, mas não foi registrado no registro de livros impressos: " +
            std::string(e.what()));
    }
    Refresh(p.empresa->codigoEmpresa);
}

} // namespace vazod::saidas
