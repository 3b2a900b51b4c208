#pragma once
// TppViewer: shows the pages a report generates into it, one at a time, on a
// grey desk with a margin ("dead space") around the page, scrolled by scroll
// bars. The pages are kept by its screen device; the viewer paints the current
// one with paintPage() at the zoom chosen, and lays out nothing itself.
//
// Generate makes the pages on a thread of their own: the first page shows as soon
// as it is made, and paging, zoom and the keys work meanwhile; a page asked for
// before it is made shows when it arrives. While pages are being made the report
// and its data belong to that thread (see ScreenGeneration.h).

#include <QAbstractScrollArea>
#include <QImage>
#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include "report/ScreenDevice.h"
#include "report/ScreenGeneration.h"

namespace vazod::report {

class TppReport;

enum class TppZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

class TppViewer : public QAbstractScrollArea {
  public:
    explicit TppViewer(QWidget *parent = nullptr, const char *name = "ppViewer1");
    ~TppViewer() override;

    // The report shown; its pages come when the report prints to its devices.
    // A generation of the report shown before is stopped first.
    void SetReport(TppReport *report);
    TppReport *Report() const { return report_; }
    TppScreenDevice &ScreenDevice() { return screen_; }

    // Starts making the report's pages off this thread (nothing while it runs).
    void Generate();
    // From Generate until the end of the generation is reported here.
    bool Generating() const { return generation_.Running(); }
    // Stops the generation at its next page; the pages made stay. Returns at once.
    void CancelGeneration();
    // Cancels and waits: afterwards the report and its data may be touched again.
    void StopGeneration();
    // The last generation stopped on request before its last page.
    bool GenerationCancelled() const { return cancelled_; }
    // The last generation ended with an error (OnGenerationFailed was told).
    bool GenerationFailed() const { return failed_; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Pages outside the report are passed on as they are: the nearest page shows.
    void GotoPage(int absolutePageNo);
    int AbsolutePageNo() const { return current_ + 1; }
    int PageCount() const { return screen_.PageCount(); }
    std::string Status() const { return status_; }

    TppZoomSetting ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TppZoomSetting setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Sets the percentage and switches the setting to zsPercentage.
    void SetZoomPercentage(int percentage);
    double Scale() const; // screen pixels per pixel at 100 %

    // Prints the shown report on its printer (the pages are generated again, after
    // the preview's generation is stopped).
    void Print();

    // The scroll box: positions in pixels, range = the whole scrolled height or
    // width, increment = one arrow-key step, client height = visible height.
    int VertPosition() const;
    void SetVertPosition(int position);
    int VertRange() const;
    int VertIncrement() const;
    int HorzPosition() const;
    void SetHorzPosition(int position);
    int HorzRange() const;
    int HorzIncrement() const;
    int ScrollBoxClientHeight() const;

    int DeadSpace = 30;
    QColor DeskColor{160, 160, 160}; // clBtnShadow
    QColor PageColor{Qt::white};     // clWindow

    std::function<void(QObject *Sender)> OnPageChange;
    std::function<void(QObject *Sender)> OnStatusChange;
    // A generation started or ended.
    std::function<void(QObject *Sender)> OnGeneratingChange;
    // A generation failed (an error of a handler, a pipeline or a page): its error,
    // on this thread. Without a handler the error is lost.
    std::function<void(std::exception_ptr error)> OnGenerationFailed;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void ShowPage(int index);
    void ClearPages();
    void DeviceChanged();
    void GenerationEnded(const ScreenGeneration::Outcome &outcome);
    void UpdateStatus();
    void SetStatus(const std::string &status);
    std::string EndedShortStatus(int count, const std::string &pages) const;
    void UpdateScrollBars();
    QSizeF PageSizeAt100() const; // pixels of the current page at 100 %
    QSize PageSizeOnScreen() const;

    TppReport *report_ = nullptr;
    TppScreenDevice screen_;
    std::atomic<bool> changePosted_{false}; // a page notice is on its way to this thread
    int current_ = 0;
    int shownPages_ = 0;
    unsigned shownRevision_ = 0; // the screen device's, when the page shown was read
    int wanted_ = -1;            // a page asked for before it was made
    bool cancelled_ = false;
    bool failed_ = false;
    Page page_; // the current page, unpacked
    QImage image_;
    TppZoomSetting zoomSetting_ = TppZoomSetting::zsPageWidth;
    int zoomPercentage_ = 100;
    std::string status_;
    ScreenGeneration generation_; // last: destroyed (and stopped) first
};

} // namespace vazod::report
