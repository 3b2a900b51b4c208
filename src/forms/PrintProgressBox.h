#pragma once
// Progress of printing from a window: after a moment a box says which page is being
// made, and "Cancelar" (or Esc) stops the job at the next page; the job is then
// aborted as for a failure (nothing reaches the printer or the file) and ends
// silently (core::EAbort). Events are processed between pages, on the window's
// thread only, while the modal box keeps input away from the other windows.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "forms/WorkBox.h"
#include "report/PrinterDevice.h"

namespace vazod::saidas {

// How long a job runs before the box shows, and how often it is brought up to date.
constexpr int kPrintBoxDelayMs = 500;
constexpr int kPrintBoxUpdateMs = 100;

class TPrintProgressBox : public report::PrintProgress {
  public:
    void Page(int pagesMade) override;
    void Ended() override;

  private:
    QElapsedTimer started_;
    qint64 shownAt_ = 0;
    std::unique_ptr<TWorkBox> box_;
    QPointer<QWidget> below_; // the window active when the box showed
};

// Makes every printer job of this program show its progress.
void InstallPrintProgress();

} // namespace vazod::saidas
