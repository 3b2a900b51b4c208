#include "outputs_register/TermsLayout.h"

#include <cstdio>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "data/RotinasBanco.h"
#include "db/TQuery.h"
#include "outputs_register/LayoutKit.h"
#include "report/Device.h"

namespace vazod::saidas {

using namespace report;

TermCompany ReadTermCompany(const std::string &codigoEmpresa) {
    db::TQuery q(kDataBaseAlias);
    q.SQL.Add("select razao_social, municipio, uf, tipo_pessoa,");
    q.SQL.Add("       vazod.formata_cnpj(trim(cgc)) cgc,");
    q.SQL.Add("       vazod.formata_rg_inscricao(trim(inscricao_estadual), tipo_pessoa, uf) ie");
    q.SQL.Add("  from zovir_ari.empresa");
    q.SQL.Add(" where codigo_empresa = :codigo_empresa");
    q.ParamByName("codigo_empresa").SetAsString(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) throw core::Exception("Empresa não cadastrada.");
    TermCompany c;
    c.razaoSocial = q.FieldByName("razao_social").AsString();
    c.municipio = q.FieldByName("municipio").AsString();
    c.uf = q.FieldByName("uf").AsString();
    c.inscricaoEstadual = q.FieldByName("ie").AsString();
    c.numero = q.FieldByName("cgc").AsString();
    c.cpf = q.FieldByName("tipo_pessoa").AsString() == "F";
    return c;
}

namespace {

std::string Sheet(int folha) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", folha);
    return text;
}

std::string Day(core::TDateTime value) {
    return core::FormatDateTime("dd/mm/yyyy", value);
}

// "15 de dezembro de 2026"
std::string DayInWords(core::TDateTime value) {
    static const char *const kMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                                          "maio",     "junho",     "julho",    "agosto",
                                          "setembro", "outubro",   "novembro", "dezembro"};
    const core::DateParts d = core::DecodeDate(value);
    return std::to_string(d.Day) + " de " + kMonths[d.Month - 1] + " de " + std::to_string(d.Year);
}

std::string Place(const TermCompany &c) {
    if (c.municipio.empty()) return c.uf;
    return c.uf.empty() ? c.municipio : c.municipio + "/" + c.uf;
}

} // namespace

std::vector<std::string> TermLines(const TermSheet &term, const TermCompany &company,
                                   core::TDateTime emitido) {
    const bool abertura = term.kind == TermSheet::Kind::Abertura;
    std::vector<std::string> lines = {
        "Contém este livro " + std::to_string(term.folhas) +
            " folhas, numeradas eletronicamente de 001 a " + Sheet(term.folhas) + ", e " +
            (abertura ? "servirá" : "serviu") + " para o",
        "lançamento das operações próprias do estabelecimento abaixo identificado:",
        "",
        "Razão social: " + company.razaoSocial,
    };
    if (!company.endereco.empty()) lines.push_back("Endereço: " + company.endereco);
    lines.push_back("Município/UF: " + Place(company));
    lines.push_back("Inscrição Estadual: " + company.inscricaoEstadual);
    lines.push_back((company.cpf ? "CPF: " : "CNPJ: ") + company.numero);
    lines.push_back("");
    lines.push_back("Livro Registro de Saídas nº " + core::FormatFloat("###,000", term.livro) +
                    " – modelo P2");
    if (!abertura) lines.push_back("Período: " + Day(term.inicio) + " a " + Day(term.fim));
    lines.push_back("");
    lines.push_back(Place(company) + ", " + DayInWords(emitido));
    return lines;
}

namespace {

// Keeps the pages of a job.
class PageCollector : public TppDevice {
  public:
    bool StartJob(const JobInfo &) override { return true; }
    void ReceivePage(Page &&page) override { pages.push_back(std::move(page)); }
    void EndJob() override {}
    std::vector<Page> pages;
};

} // namespace

TermsLayout::TermsLayout(TermCompany company, std::string periodo, core::TDateTime emitido)
    : company_(std::move(company)), emitido_(emitido) {
    using layout::Arial;
    using layout::kWidth;
    using layout::Label;
    report_.PrinterSetup.DocumentName = "Termos do livro";
    TppBand &page = report_.AddBand(BandType::Detail, 284);
    // The book's heading, as on its pages.
    Label(page, "", "Registro de Saídas", 0, 0, kWidth, 5.5, Arial(12, true), TextAlign::Center);
    Label(page, "", "Empresa:", 0, 6, 14, 3.8, Arial(8, true));
    Label(page, "", company_.razaoSocial, 14, 6, 150, 3.8, Arial(8));
    const double y = 10;
    Label(page, "", company_.cpf ? "CPF:" : "CNPJ:", 0, y, 9, 3.8, Arial(8, true));
    Label(page, "", company_.numero, 9, y, 29, 3.8, Arial(8));
    Label(page, "", "Inscrição Estadual:", 39, y, 27, 3.8, Arial(8, true));
    Label(page, "", company_.inscricaoEstadual, 66, y, 32, 3.8, Arial(8));
    Label(page, "", "Período:", 99, y, 13, 3.8, Arial(8, true));
    Label(page, "", periodo, 112, y, 38, 3.8, Arial(8));
    Label(page, "", "Livro:", 151, y, 9, 3.8, Arial(8, true));
    livro_ = &Label(page, "", "", 160, y, 12, 3.8, Arial(8));
    folha_ = &Label(page, "", "", 173, y, kWidth - 173, 3.8, Arial(8, true), TextAlign::Right);
    layout::HLine(page, 0, 15, kWidth);

    titulo_ = &Label(page, "", "", 0, 95, kWidth, 8, Arial(16, true), TextAlign::Center);
    for (int i = 0; i < kLines; ++i)
        lines_.push_back(&Label(page, "", "", 15, 115 + i * 6.0, kWidth - 30, 5, Arial(11)));

    // The two signatures.
    const double sign = 250, half = kWidth / 2;
    for (const auto &[left, caption] : {std::pair{8.0, "Contribuinte ou representante legal"},
                                        std::pair{half + 8.0, "Contabilista – CRC"}}) {
        layout::HLine(page, left, sign, half - 16, 0.5);
        Label(page, "", caption, left, sign + 1.5, half - 16, 4.5, Arial(9), TextAlign::Center);
    }
}

Page TermsLayout::PageOf(const TermSheet &term, int absolutePageNo) {
    const bool abertura = term.kind == TermSheet::Kind::Abertura;
    titulo_->Caption = abertura ? "TERMO DE ABERTURA" : "TERMO DE ENCERRAMENTO";
    livro_->Caption = core::FormatFloat("###,000", term.livro);
    folha_->Caption = term.folha > 0 ? "Folha: " + core::FormatFloat("###,000", term.folha) : "";
    const std::vector<std::string> text = TermLines(term, company_, emitido_);
    for (size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->Caption = i < text.size() ? text[i] : "";
    PageCollector collector;
    report_.PrintToDevice(collector);
    if (collector.pages.size() != 1)
        throw core::Exception("O termo do livro não coube em uma folha.");
    Page page = std::move(collector.pages.front());
    page.pageNo = absolutePageNo;
    page.absolutePageNo = absolutePageNo;
    return page;
}

} // namespace vazod::saidas
