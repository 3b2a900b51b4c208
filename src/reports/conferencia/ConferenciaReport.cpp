/*
 * Turns a finished check into a printable report, for the preview or a PDF file. Rows flattens the
 * summary and the findings into one table whose TIPO field tells them apart, and Layout builds
 * bands that show one set of components or the other according to that field. The constructor
 * fills the rows, lays out the page and prints once to a device that only counts, since the header
 * needs the total of pages before the real printing. Bands and callbacks keep pointers to the
 * object's own members, so it must stay at its address once built.
 */
#include "conferencia/ConferenciaReport.h"

#include "conferencia/SummaryLines.h"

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

// Positions in a row, in the same order as kFieldNames; fFields comes last and so gives the row
// its size. A new field goes at the same place in both lists, or values would appear under other
// names.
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
    fEfd,
    fDetalhe,
    fFields
};

const std::vector<std::string> kFieldNames = {"SECAO",   "TITULO", "TIPO",  "TEXTO",  "VALOR",
                                              "EMPRESA", "MODELO", "SERIE", "NUMERO", "CHAVE",
                                              "CAMPO",   "LIVRO",  "XML",   "EFD",    "DETALHE"};

// Columns of a finding, left edges in mm; after the field, the book's figure and
// each source's (ValueColumns), then the detail.
namespace col {
// Each edge also closes the column before it, so moving one resizes two columns. Livro is where
// the value columns begin; their edges depend on the sources given.
constexpr double Empresa = 0, Modelo = 13, Serie = 24, Numero = 34, Chave = 66, Campo = 130,
                 Livro = 167, End = kWidth;
}

struct ValueColumn {
    const char *caption, *field;
    double left, right;
};

// The book, then the XML (when a folder was given, or nothing else was) and the EFD
// (when a file was): narrower when there are three.
std::vector<ValueColumn> ValueColumns(const ConferenciaSummary &s) {
    // Edges are set in a second pass, once the number of columns is known. Three columns of 22 mm
    // end at 167 + 66 = 233, two of 25 mm at 217; the detail takes what is left of the width.
    std::vector<ValueColumn> columns = {{"Livro", "LIVRO", 0, 0}};
    if (s.xmlGiven || !s.efdGiven) columns.push_back({"XML", "XML", 0, 0});
    if (s.efdGiven) columns.push_back({"EFD", "EFD", 0, 0});
    const double width = columns.size() == 3 ? 22 : 25;
    double left = col::Livro;
    for (ValueColumn &c : columns) {
        c.left = left;
        c.right = left += width;
    }
    return columns;
}

// Accepts the job and drops its pages, keeping only their number.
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

// Cents become units only for display: 123456 is formatted from 1234.56. The second section of the
// mask puts the minus before negative amounts.
std::string Amount(std::int64_t cents) {
    return core::FormatFloat(",0.00;-,0.00", cents / 100.0);
}

} // namespace

// The order matters: the counting pass needs both the rows and the layout, and pages_ is set only
// after it, for the printings that follow.
ConferenciaReport::ConferenciaReport(const ConferenciaResult &result) : rows_(kFieldNames) {
    Rows(result);
    Layout(result);
    CountingOnly counter;
    report_.PrintToDevice(counter);
    pages_ = counter.pages;
}

void ConferenciaReport::Rows(const ConferenciaResult &r) {
    // Section 0 is the summary; findings start at 1, so the group on SECAO always breaks between
    // the two.
    int section = 0;
    auto line = [&](const std::string &text, const std::string &value) {
        // Every field starts as empty text, so the columns a row does not use print blank.
        TppMemoryPipeline::Row row(fFields, Text(""));
        row[fSecao] = core::Variant::FromInteger(section);
        row[fTitulo] = Text("Resumo");
        row[fTipo] = Text("R");
        row[fTexto] = Text(text);
        row[fValor] = Text(value);
        rows_.AddRow(std::move(row));
    };
    for (const auto &[text, value] : SummaryLines(r))
        line(text, value);
    int lastKind = -1;
    for (const Finding &f : r.findings) {
        // A new section opens whenever the kind changes from the finding before. This relies on
        // findings sorted by kind, as Check leaves them; a kind that came back later would get a
        // second heading.
        if (static_cast<int>(f.kind) != lastKind) {
            lastKind = static_cast<int>(f.kind);
            ++section;
        }
        TppMemoryPipeline::Row row(fFields, Text(""));
        row[fSecao] = core::Variant::FromInteger(section);
        row[fTitulo] = Text(KindTitle(f.kind));
        row[fTipo] = Text("F");
        row[fEmpresa] = Text(f.empresa);
        // Model 0 means none and prints blank, while a series is tested for presence, so series 0
        // prints as "0".
        row[fModelo] = Text(f.modelo ? std::to_string(f.modelo) : "");
        row[fSerie] = Text(f.serie ? std::to_string(*f.serie) : "");
        row[fNumero] = Text(f.NumeroShown());
        row[fChave] = Text(f.chave);
        row[fCampo] = Text(f.campo);
        // An amount, when there is one, goes before the text; the source's side below follows the
        // same rule.
        row[fLivro] = Text(f.livroValor ? Amount(*f.livroValor) : f.livroTexto);
        const std::string fonte = f.fonteValor ? Amount(*f.fonteValor) : f.fonteTexto;
        // A finding has a single source, so one of the two columns is filled and the other stays
        // blank.
        row[f.source == FindingSource::Efd ? fEfd : fXml] = Text(fonte);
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
    // Kept in a member because its caption changes on each page.
    pagina_ =
        &Label(header, "ppLblPagina", "", kWidth - 60, y, 60, 4, Arial(8, true), TextAlign::Right);
    layout::HLine(header, 0, 16.2, kWidth);
    // During the counting pass the total is not yet known, so the current page number stands in
    // for it; those pages are thrown away.
    header.BeforePrint = [this] {
        pagina_->Caption = "Página " + std::to_string(report_.PageNo()) + " de " +
                           std::to_string(pages_ > 0 ? pages_ : report_.PageNo());
    };

    // A change of SECAO starts a group with its own title, and so each kind of finding gets a
    // heading.
    TppGroup &group = report_.AddGroup("SECAO");
    TppBand &gh = group.HeaderBand();
    gh.Height = 11;
    Field(gh, "", &rows_, "TITULO", 0, 2, kWidth, 5, Arial(10, true));
    struct Heading {
        const char *caption;
        double left, right;
        TextAlign align;
    };
    const std::vector<ValueColumn> values = ValueColumns(r.summary);
    // The detail begins after the last value column: with two of them at 217 mm, plus a gap of 2.
    const double detalhe = values.back().right;
    std::vector<Heading> captions = {{"Empresa", col::Empresa, col::Modelo, TextAlign::Left},
                                     {"Modelo", col::Modelo, col::Serie, TextAlign::Left},
                                     {"Série", col::Serie, col::Numero, TextAlign::Left},
                                     {"Número", col::Numero, col::Chave, TextAlign::Left},
                                     {"Chave de acesso", col::Chave, col::Campo, TextAlign::Left},
                                     {"Campo", col::Campo, col::Livro, TextAlign::Left}};
    for (const ValueColumn &v : values)
        captions.push_back({v.caption, v.left, v.right, TextAlign::Right});
    captions.push_back({"Detalhe", detalhe + 2, col::End, TextAlign::Left});
    std::vector<TppComponent *> headings;
    // Labels are 1 mm narrower than their columns, which keeps neighbouring texts apart; the
    // fields of the detail band do the same and so line up under them.
    for (const Heading &h : captions)
        headings.push_back(&Label(gh, "", h.caption, h.left, 7, h.right - h.left - 1, 3.6,
                                  Arial(7, true), h.align));
    headings.push_back(&layout::HLine(gh, 0, 10.6, kWidth, 0.5));
    // The summary has no columns, so its section shows the title without headings or rule. The
    // vector is captured by value because the local one is gone by the time the band prints.
    gh.BeforePrint = [this, headings] {
        const bool findings = rows_.FieldValue("TIPO").AsString() == "F";
        for (TppComponent *c : headings)
            c->Visible = findings;
    };

    TppBand &detail = report_.AddBand(BandType::Detail, 4);
    // The detail text may wrap to several lines, and the band has to grow with it.
    detail.GrowsWithContent = true;
    // Both sets of components lie over each other in the same band, and the callback at the end
    // shows one and hides the other for each row. A component added to the band must join one of
    // the two lists, or it will appear on both kinds of row.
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
    };
    for (const ValueColumn &v : values)
        finding.push_back(&Field(detail, "", &rows_, v.field, v.left, 0.3, v.right - v.left - 1,
                                 3.4, f7, TextAlign::Right));
    auto &memo = detail.Add<TppDBMemo>("", &rows_, "DETALHE");
    memo.SetBounds(detalhe + 2, 0.3, col::End - detalhe - 2, 3.4);
    memo.Font = f7;
    finding.push_back(&memo);
    // Visibility is set both ways on every row, since the same components serve them all and would
    // otherwise keep the state of the row before.
    detail.BeforePrint = [this, summary, finding] {
        const bool isFinding = rows_.FieldValue("TIPO").AsString() == "F";
        for (TppComponent *c : summary)
            c->Visible = !isFinding;
        for (TppComponent *c : finding)
            c->Visible = isFinding;
    };
}

// The report is built first, with its counting pass, so a failure there comes before the PDF
// device exists. That pass uses a device of its own and does not reach pageMade.
void WriteConferenciaPdf(const ConferenciaResult &result, const std::string &file,
                         const std::function<void(int pages)> &pageMade) {
    ConferenciaReport report(result);
    TppPdfFileDevice pdf(file);
    // Wraps the PDF device by reference, so pdf has to be declared before it.
    TppCountingDevice counted(pdf, pageMade);
    report.Report().PrintToDevice(counted);
}

} // namespace vazod::saidas::conferencia
