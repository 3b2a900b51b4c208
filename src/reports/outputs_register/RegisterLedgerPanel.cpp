#include "outputs_register/RegisterLedgerPanel.h"

#include "core/Exceptions.h"
#include "outputs_register/BookLedger.h"
#include "outputs_register/BookSettings.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

TRegisterLedgerPanel::TRegisterLedgerPanel(QWidget *parent, int x, int y, int width,
                                           TNumEdit *livro, TNumEdit *folha)
    : parent_(parent), livro_(livro), folha_(folha) {
    const int buttonWidth = 128;
    lblUltimoLivro = new QLabel(parent);
    lblUltimoLivro->setObjectName("lblUltimoLivro");
    lblUltimoLivro->setTextFormat(Qt::PlainText);
    lblUltimoLivro->setGeometry(x, y + 3, width - buttonWidth - 8, 18);
    lblUltimoLivro->setStyleSheet("color: navy");
    B_ProximoLivro = new ui::TSpeedButton(parent, "B_ProximoLivro");
    B_ProximoLivro->SetCaption("&Próximo livro/folha");
    B_ProximoLivro->SetBounds(x + width - buttonWidth, y, buttonWidth, 24);
    B_ProximoLivro->SetHint("Preenche o livro e a folha que continuam o último livro impresso "
                            "(Alt+P)");
    // Reached with Tab after the first page, as the next thing to fill in; a click
    // leaves the focus where it was.
    B_ProximoLivro->setFocusPolicy(Qt::TabFocus);
    B_ProximoLivro->OnClick = [this](QObject *) { FillNext(); };
    for (TNumEdit *field : {livro_, folha_})
        QObject::connect(field, &QLineEdit::textChanged, parent, [this] {
            if (!filling_) filled_ = false;
        });
}

void TRegisterLedgerPanel::Refresh(const std::string &codigoEmpresa) {
    empresa_ = codigoEmpresa;
    filled_ = false;
    if (empresa_.empty()) {
        lblUltimoLivro->clear();
        B_ProximoLivro->setEnabled(false);
        return;
    }
    const auto entries = TBookLedger().Entries(empresa_);
    const auto last = entries ? LastPrintedBook(*entries) : std::nullopt;
    lblUltimoLivro->setText(
        QString::fromStdString(entries ? LastBookLine(last) : kLedgerUnavailable));
    lblUltimoLivro->setToolTip(lblUltimoLivro->text());
    B_ProximoLivro->setEnabled(entries.has_value());
}

void TRegisterLedgerPanel::FillNext() {
    if (empresa_.empty()) return;
    const auto entries = TBookLedger().Entries(empresa_);
    if (!entries) {
        ui::ShowMessage(kLedgerUnavailable);
        return;
    }
    const BookSettings settings = ReadBookSettings(); // a missing setting says which
    const auto last = LastPrintedBook(*entries);
    Show(last ? NextBookSheet(*last, settings.n, settings.p) : FirstBookSheet(settings.p));
    filled_ = true;
}

void TRegisterLedgerPanel::Show(const NextSheet &next) {
    filling_ = true;
    livro_->SetValue(next.livro);
    folha_->SetValue(next.folha);
    filling_ = false;
}

SheetChoice TRegisterLedgerPanel::Choice() const {
    return filled_ ? SheetChoice::ContinueOrStart : SheetChoice::Given;
}

} // namespace vazod::saidas
