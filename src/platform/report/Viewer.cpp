#include "report/Viewer.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "report/Fonts.h"
#include "report/PagePainter.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

namespace vazod::report {

TppViewer::TppViewer(QWidget *parent, const char *name)
    : QAbstractScrollArea(parent),
      generation_(this, [this](const ScreenGeneration::Outcome &o) { GenerationEnded(o); }) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame); // no bevel
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // Pages arrive on the generation's thread: one notice at a time comes here.
    screen_.OnChange = [this] {
        if (!changePosted_.exchange(true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    changePosted_ = false;
                    DeviceChanged();
                },
                Qt::QueuedConnection);
    };
}

TppViewer::~TppViewer() {
    // Whoever listens may be going away too: the generation's end is not told.
    OnPageChange = nullptr;
    OnStatusChange = nullptr;
    OnGeneratingChange = nullptr;
    OnGenerationFailed = nullptr;
    StopGeneration();
    if (report_) report_->DetachDevice(&screen_);
}

void TppViewer::SetReport(TppReport *report) {
    StopGeneration();
    if (report_) report_->DetachDevice(&screen_);
    report_ = report;
    if (report_) report_->AttachDevice(&screen_);
}

void TppViewer::Generate() {
    if (!report_ || Generating()) return;
    ClearPages();
    cancelled_ = false;
    failed_ = false;
    generation_.Start(*report_, screen_);
    UpdateStatus();
    if (OnGeneratingChange) OnGeneratingChange(this);
}

void TppViewer::CancelGeneration() {
    generation_.Cancel();
}

void TppViewer::StopGeneration() {
    generation_.Stop();
}

void TppViewer::GenerationEnded(const ScreenGeneration::Outcome &outcome) {
    cancelled_ = outcome.cancelled;
    failed_ = outcome.failure != nullptr;
    DeviceChanged();                     // the last pages
    if (wanted_ >= 0) ShowPage(wanted_); // beyond the book: its last page
    UpdateStatus();
    if (OnGeneratingChange) OnGeneratingChange(this);
    if (outcome.failure && OnGenerationFailed) OnGenerationFailed(outcome.failure);
}

void TppViewer::ClearPages() {
    shownPages_ = 0;
    current_ = 0;
    wanted_ = -1;
    page_ = Page();
    image_ = QImage();
    viewport()->update();
}

void TppViewer::DeviceChanged() {
    const int count = screen_.PageCount();
    if (count < shownPages_) ClearPages(); // a new job
    if (shownPages_ == 0 && count > 0) {
        shownPages_ = count;
        ShowPage(0); // the first page shows while the others are still being made
    } else if (wanted_ >= 0 && wanted_ < count) {
        ShowPage(wanted_);
    } else if (screen_.Revision() != shownRevision_ && current_ < count) {
        ShowPage(current_); // it may have been replaced (a head start's page)
    }
    shownRevision_ = screen_.Revision();
    shownPages_ = count;
    UpdateStatus();
}

void TppViewer::UpdateStatus() {
    const int count = screen_.PageCount();
    const std::string pages =
        "Página " + std::to_string(current_ + 1) + " de " + std::to_string(count);
    if (Generating() && count > 0 && screen_.Provisional() && !screen_.Generating())
        SetStatus(pages + " (consultando o período inteiro...)"); // a head start's
    else if (Generating())
        SetStatus(count == 0 ? "Gerando página 1..." : pages + " (gerando...)");
    else if (failed_ || cancelled_)
        SetStatus(EndedShortStatus(count, pages));
    else if (count > 0 || screen_.Generating())
        SetStatus(count == 0 ? "Gerando página 1..." : pages);
}

// A generation that stopped before the report's end: how far it got, and that what
// shows is not the whole report (its page count is not the report's).
std::string TppViewer::EndedShortStatus(int count, const std::string &pages) const {
    if (count == 0)
        return failed_ ? "Nenhuma página: o relatório não pôde ser gerado"
                       : "Nenhuma página (cancelado: o relatório não foi gerado)";
    const std::string made = std::to_string(count) + (count == 1 ? " página" : " páginas");
    return pages + (failed_ ? " (erro após " + made + ": o relatório não pôde ser gerado inteiro)"
                            : " (cancelado após " + made + ": o relatório está incompleto)");
}

void TppViewer::SetStatus(const std::string &status) {
    if (status == status_) return;
    status_ = status;
    if (OnStatusChange) OnStatusChange(this);
}

void TppViewer::ShowPage(int index) {
    const int count = screen_.PageCount();
    if (Generating() && index >= count) { // shows when it arrives
        wanted_ = index;
        return;
    }
    wanted_ = -1;
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    const bool changed = index != current_ || page_.texts.empty();
    current_ = index;
    page_ = screen_.PageAt(index);
    image_ = QImage();
    UpdateScrollBars();
    viewport()->update();
    UpdateStatus();
    if (changed && OnPageChange) OnPageChange(this);
}

void TppViewer::FirstPage() {
    ShowPage(0);
}
void TppViewer::PriorPage() {
    ShowPage(current_ - 1);
}
void TppViewer::NextPage() {
    ShowPage(current_ + 1);
}
void TppViewer::LastPage() {
    ShowPage(screen_.PageCount() - 1);
}
void TppViewer::GotoPage(int absolutePageNo) {
    ShowPage(absolutePageNo - 1);
}

void TppViewer::SetZoomSetting(TppZoomSetting setting) {
    zoomSetting_ = setting;
    if (setting == TppZoomSetting::zs100Percent) zoomPercentage_ = 100;
    image_ = QImage();
    UpdateScrollBars();
    viewport()->update();
}

void TppViewer::SetZoomPercentage(int percentage) {
    zoomPercentage_ = std::max(1, percentage);
    SetZoomSetting(TppZoomSetting::zsPercentage);
}

QSizeF TppViewer::PageSizeAt100() const {
    const Micrometres w = screen_.PageCount() ? page_.width : MmToUm(210);
    const Micrometres h = screen_.PageCount() ? page_.height : MmToUm(297);
    return {w * logicalDpiX() / 25400.0, h * logicalDpiY() / 25400.0};
}

double TppViewer::Scale() const {
    const QSizeF page = PageSizeAt100();
    const double roomW = std::max(1, viewport()->width() - 2 * DeadSpace);
    const double roomH = std::max(1, viewport()->height() - 2 * DeadSpace);
    switch (zoomSetting_) {
    case TppZoomSetting::zsPageWidth: return roomW / page.width();
    case TppZoomSetting::zsWholePage: return std::min(roomW / page.width(), roomH / page.height());
    case TppZoomSetting::zs100Percent: return 1.0;
    case TppZoomSetting::zsPercentage: return zoomPercentage_ / 100.0;
    }
    return 1.0;
}

QSize TppViewer::PageSizeOnScreen() const {
    const QSizeF page = PageSizeAt100() * Scale();
    return {qRound(page.width()), qRound(page.height())};
}

void TppViewer::UpdateScrollBars() {
    const QSize page = PageSizeOnScreen();
    const QSize room = viewport()->size();
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * DeadSpace - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * DeadSpace - room.width()));
}

void TppViewer::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    image_ = QImage();
    UpdateScrollBars();
}

void TppViewer::scrollContentsBy(int, int) {
    viewport()->update();
}

void TppViewer::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), DeskColor);
    if (screen_.PageCount() == 0) return;
    const QSize size = PageSizeOnScreen();
    if (image_.size() != size) {
        // Painted at the layout resolution and scaled down: glyph advances at a few
        // screen pixels are rounded to whole pixels and would outgrow the widths
        // the layout measured; at 1200 dpi they are exact.
        image_ = QImage(size, QImage::Format_RGB32);
        const int dpm = qRound(TextMeasurer::LayoutDpi / 0.0254);
        image_.setDotsPerMeterX(dpm);
        image_.setDotsPerMeterY(dpm);
        image_.fill(PageColor);
        QPainter pagePainter(&image_);
        pagePainter.setRenderHint(QPainter::Antialiasing);
        pagePainter.setRenderHint(QPainter::TextAntialiasing);
        pagePainter.scale(Scale() * logicalDpiX() / TextMeasurer::LayoutDpi,
                          Scale() * logicalDpiY() / TextMeasurer::LayoutDpi);
        paintPage(page_, pagePainter);
    }
    // Centred when narrower than the window, else scrolled.
    const int room = viewport()->width() - 2 * DeadSpace;
    const int x = size.width() < room ? DeadSpace + (room - size.width()) / 2
                                      : DeadSpace - horizontalScrollBar()->value();
    const int y = DeadSpace - verticalScrollBar()->value();
    painter.fillRect(QRect(x + 3, y + 3, size.width(), size.height()), QColor(96, 96, 96));
    painter.drawImage(x, y, image_);
}

int TppViewer::VertPosition() const {
    return verticalScrollBar()->value();
}
void TppViewer::SetVertPosition(int position) {
    verticalScrollBar()->setValue(position);
}
int TppViewer::VertRange() const {
    return verticalScrollBar()->maximum() + verticalScrollBar()->pageStep();
}
int TppViewer::VertIncrement() const {
    return verticalScrollBar()->singleStep();
}
int TppViewer::HorzPosition() const {
    return horizontalScrollBar()->value();
}
void TppViewer::SetHorzPosition(int position) {
    horizontalScrollBar()->setValue(position);
}
int TppViewer::HorzRange() const {
    return horizontalScrollBar()->maximum() + horizontalScrollBar()->pageStep();
}
int TppViewer::HorzIncrement() const {
    return horizontalScrollBar()->singleStep();
}
int TppViewer::ScrollBoxClientHeight() const {
    return viewport()->height();
}

void TppViewer::Print() {
    if (!report_) return;
    StopGeneration(); // the report is made again for the printer, on this thread
    TppPrinterDevice device(PrinterOf(*report_), report_->ShowPrintDialog,
                            report_->AllowPrintToFile);
    report_->PrintToDevice(device);
}

} // namespace vazod::report
