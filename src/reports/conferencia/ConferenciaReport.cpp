#include "conferencia/ConferenciaReport.h"

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "outputs_register/LayoutKit.h"
#include "report/CountingDevice.h"
#include "report/Device.h"
#include "report_pdf/PdfFileDevice.h"

namespace vazod::saidas::conferencia {

using namespace report;
using layout::Arial;
using layout::Field;
using layout::Label;

namespace {

// Printable width of A4 landscape with 6.35 mm margins.
constexpr double kWidth = 284.3;

enum RowField : int {
    fSecao,
    fTitulo,
    fTipo,
    fTexto,
    fValor,
    fEmpresa,
    fModelo,
    fSerie,
    fNumero,
    fChave,
    fCampo,
    fLivro,
    fXml,
    fDetalhe,
    fFields
};

const std::vector<std::string> kFieldNames = {"SECAO",   "TITULO", "TIPO",  "TEXTO",  "VALOR",
                                              "EMPRESA", "MODELO", "SERIE", "NUMERO", "CHAVE",
                                              "CAMPO",   "LIVRO",  "XML",   "DETALHE"};

// Columns of a finding, left edges in mm.
namespace col {
constexpr double Empresa = 0, Modelo = 13, Serie = 24, Numero = 34, Chave = 66, Campo = 130,
                 Livro = 167, Xml = 192, Detalhe = 217, End = kWidth;
}

class CountingOnly : public TppDevice {
  public:
    bool StartJob(const JobInfo &) override { return true; }
    void ReceivePage(Page &&) override { ++pages; }
    void EndJob() override {}
    int pages = 0;
};

core::Variant Text(const std::string &s) {
    return core::Variant::FromOleStr(s);
}

std::string Day(core::TDateTime d) {
    return core::FormatDateTime("dd/mm/yyyy", d);
}

std::string Count(std::size_t n) {
    return fiscal::FormatNumber(static_cast<std::int64_t>(n));
}

} // namespace

std::string FormattedCnpj(const std::string &d) {
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
               "-" + d.substr(12, 2);
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    return d;
}

ConferenciaReport::ConferenciaReport(const ConferenciaResult &result) : rows_(kFieldNames) {
    Rows(result);
    Layout(result);
    CountingOnly counter;
    report_.PrintToDevice(counter);
    pages_ = counter.pages;
}

void ConferenciaReport::Rows(const ConferenciaResult &r) {
    int section = 0;
    auto line = [&](const std::string &text, const std::string &value) {
        TppMemoryPipeline::Row row(fFields, Text(""));
        row[fSecao] = core::Variant::FromInteger(section);
        row[fTitulo] = Text("Resumo");
        row[fTipo] = Text("R");
        row[fTexto] = Text(text);
        row[fValor] = Text(value);
        rows_.AddRow(std::move(row));
    };
    const ConferenciaSummary &s = r.summary;
    line("Documentos no livro (NF-e e NFC-e)", Count(s.bookDocuments));
    if (s.bookOther > 0) line("Outros documentos do livro (não conferidos)", Count(s.bookOther));
    line("Inutilizações no livro", Count(s.bookVoided));
    if (s.xmlGiven) {
        line("Pasta dos XML", r.pastaXml);
        line("Arquivos lidos (XML e ZIP)", Count(s.xml.files));
        line("Documentos XML lidos", Count(s.xml.read));
        line("Notas da empresa no período", Count(s.xml.invoices));
        line("Cancelamentos (eventos)", Count(s.xml.cancellations));
        line("Inutilizações (XML)", Count(s.xml.voidings));
        for (const auto &[reason, n] : s.xml.skipped)
            line("Ignorados: " + reason, Count(n));
        line("Documentos conferidos com o XML", Count(s.matched));
    } else {
        line("Pasta dos XML", "não informada: conferida só a numeração");
    }
    if (r.findings.empty()) {
        line("Nenhuma divergência encontrada.", "");
    } else {
        for (int k = 0; k < kFindingKinds; ++k)
            if (s.byKind[k] > 0)
                line(std::string("Ocorrências: ") + KindTitle(static_cast<FindingKind>(k)),
                     Count(s.byKind[k]));
    }
    int lastKind = -1;
    for (const Finding &f : r.findings) {
        if (static_cast<int>(f.kind) != lastKind) {
            lastKind = static_cast<int>(f.kind);
            ++section;
        }
        TppMemoryPipeline::Row row(fFields, Text(""));
        row[fSecao] = core::Variant::FromInteger(section);
        row[fTitulo] = Text(KindTitle(f.kind));
        row[fTipo] = Text("F");
        row[fEmpresa] = Text(f.empresa);
        row[fModelo] = Text(f.modelo ? std::to_string(f.modelo) : "");
        row[fSerie] = Text(f.serie ? std::to_string(*f.serie) : "");
        row[fNumero] = Text(f.NumeroShown());
        row[fChave] = Text(f.chave);
        row[fCampo] = Text(f.campo);
        row[fLivro] = Text(f.livroValor ? core::FormatFloat(",0.00;-,0.00", *f.livroValor / 100.0)
                                        : f.livroTexto);
        row[fXml] = Text(f.fonteValor ? core::FormatFloat(",0.00;-,0.00", *f.fonteValor / 100.0)
                                      : f.fonteTexto);
        row[fDetalhe] = Text(f.detalhe);
        rows_.AddRow(std::move(row));
    }
}

void ConferenciaReport::Layout(const ConferenciaResult &r) {
    report_.DataPipeline = &rows_;
    TppPageSetup &setup = report_.PrinterSetup;
    setup.Orientation = TppOrientation::Landscape;
    setup.DocumentName = "Conferência do Registro de Saídas";
    report_.AllowPrintToFile = true;

    TppBand &header = report_.AddBand(BandType::Header, 17);
    Label(header, "", "Conferência do Registro de Saídas", 0, 0, kWidth, 6, Arial(12, true),
          TextAlign::Center);
    Label(header, "", "Empresa:", 0, 7, 15, 4, Arial(8, true));
    Label(header, "", "(" + r.company.codigoEmpresa + ") " + r.company.razaoSocial, 15, 7, 180, 4,
          Arial(8));
    const double y = 11.5;
    Label(header, "", r.company.cpf ? "CPF:" : "CNPJ:", 0, y, 10, 4, Arial(8, true));
    Label(header, "", FormattedCnpj(r.company.cnpj), 10, y, 40, 4, Arial(8));
    Label(header, "", "Período:", 52, y, 14, 4, Arial(8, true));
    Label(header, "", Day(r.inicio) + " a " + Day(r.fim), 66, y, 50, 4, Arial(8));
    pagina_ =
        &Label(header, "ppLblPagina", "", kWidth - 60, y, 60, 4, Arial(8, true), TextAlign::Right);
    layout::HLine(header, 0, 16.2, kWidth);
    header.BeforePrint = [this] {
        pagina_->Caption = "Página " + std::to_string(report_.PageNo()) + " de " +
                           std::to_string(pages_ > 0 ? pages_ : report_.PageNo());
    };

    TppGroup &group = report_.AddGroup("SECAO");
    TppBand &gh = group.HeaderBand();
    gh.Height = 11;
    Field(gh, "", &rows_, "TITULO", 0, 2, kWidth, 5, Arial(10, true));
    struct Heading {
        const char *caption;
        double left, right;
        TextAlign align;
    };
    std::vector<TppComponent *> headings;
    for (const Heading &h : {Heading{"Empresa", col::Empresa, col::Modelo, TextAlign::Left},
                             Heading{"Modelo", col::Modelo, col::Serie, TextAlign::Left},
                             Heading{"Série", col::Serie, col::Numero, TextAlign::Left},
                             Heading{"Número", col::Numero, col::Chave, TextAlign::Left},
                             Heading{"Chave de acesso", col::Chave, col::Campo, TextAlign::Left},
                             Heading{"Campo", col::Campo, col::Livro, TextAlign::Left},
                             Heading{"Livro", col::Livro, col::Xml, TextAlign::Right},
                             Heading{"XML", col::Xml, col::Detalhe, TextAlign::Right},
                             Heading{"Detalhe", col::Detalhe + 2, col::End, TextAlign::Left}})
        headings.push_back(&Label(gh, "", h.caption, h.left, 7, h.right - h.left - 1, 3.6,
                                  Arial(7, true), h.align));
    headings.push_back(&layout::HLine(gh, 0, 10.6, kWidth, 0.5));
    gh.BeforePrint = [this, headings] {
        const bool findings = rows_.FieldValue("TIPO").AsString() == "F";
        for (TppComponent *c : headings)
            c->Visible = findings;
    };

    TppBand &detail = report_.AddBand(BandType::Detail, 4);
    detail.GrowsWithContent = true;
    std::vector<TppComponent *> summary = {
        &Field(detail, "", &rows_, "TEXTO", 2, 0.3, 120, 3.6, Arial(8)),
        &Field(detail, "", &rows_, "VALOR", 124, 0.3, 150, 3.6, Arial(8, true)),
    };
    const FontSpec f7 = Arial(7);
    std::vector<TppComponent *> finding = {
        &Field(detail, "", &rows_, "EMPRESA", col::Empresa, 0.3, col::Modelo - col::Empresa - 1,
               3.4, f7),
        &Field(detail, "", &rows_, "MODELO", col::Modelo, 0.3, col::Serie - col::Modelo - 1, 3.4,
               f7),
        &Field(detail, "", &rows_, "SERIE", col::Serie, 0.3, col::Numero - col::Serie - 1, 3.4, f7),
        &Field(detail, "", &rows_, "NUMERO", col::Numero, 0.3, col::Chave - col::Numero - 1, 3.4,
               f7),
        &Field(detail, "", &rows_, "CHAVE", col::Chave, 0.3, col::Campo - col::Chave - 1, 3.4, f7),
        &Field(detail, "", &rows_, "CAMPO", col::Campo, 0.3, col::Livro - col::Campo - 1, 3.4, f7),
        &Field(detail, "", &rows_, "LIVRO", col::Livro, 0.3, col::Xml - col::Livro - 1, 3.4, f7,
               TextAlign::Right),
        &Field(detail, "", &rows_, "XML", col::Xml, 0.3, col::Detalhe - col::Xml - 1, 3.4, f7,
               TextAlign::Right),
    };
    auto &memo = detail.Add<TppDBMemo>("", &rows_, "DETALHE");
    memo.SetBounds(col::Detalhe + 2, 0.3, col::End - col::Detalhe - 2, 3.4);
    memo.Font = f7;
    finding.push_back(&memo);
    detail.BeforePrint = [this, summary, finding] {
        const bool isFinding = rows_.FieldValue("TIPO").AsString() == "F";
        for (TppComponent *c : summary)
            c->Visible = !isFinding;
        for (TppComponent *c : finding)
            c->Visible = isFinding;
    };
}

void WriteConferenciaPdf(const ConferenciaResult &result, const std::string &file,
                         const std::function<void(int pages)> &pageMade) {
    ConferenciaReport report(result);
    TppPdfFileDevice pdf(file);
    TppCountingDevice counted(pdf, pageMade);
    report.Report().PrintToDevice(counted);
}

} // namespace vazod::saidas::conferencia
