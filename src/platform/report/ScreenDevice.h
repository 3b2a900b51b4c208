#pragma once
// Keeps the pages for a viewer. Each page is kept as its plain structs,
// compressed (a register page takes a few kilobytes), and unpacked when shown.
//
// The pages may be made on another thread than the one that shows them: the
// device's page list is guarded, and OnChange runs on the thread that makes the
// pages. A cancelled job stops at its next page; the pages made before stay.

#include <QByteArray>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "core/Exceptions.h"
#include "report/Device.h"

namespace vazod::report {

// Raised into the job that makes the pages when the viewer no longer wants them.
class EGenerationCancelled : public core::EAbort {};

class TppScreenDevice : public TppDevice {
  public:
    bool StartJob(const JobInfo &info) override;
    // Throws EGenerationCancelled once a cancel was asked for: the job ends there.
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

    int PageCount() const;
    Page PageAt(int index) const; // 0-based
    bool Generating() const { return generating_; }
    size_t StoredBytes() const;
    JobInfo Info() const;

    // From any thread: the running job (or the next, if none runs yet) stops before
    // its next page is kept. Stays asked until ClearCancel.
    void Cancel() { cancelled_ = true; }
    void ClearCancel() { cancelled_ = false; }
    bool CancelRequested() const { return cancelled_; }

    // Called when a job starts, after each page arrives and when the job ends, on
    // the thread that makes the pages.
    std::function<void()> OnChange;

  private:
    void Changed() const {
        if (OnChange) OnChange();
    }

    mutable std::mutex mutex_; // guards info_ and pages_
    JobInfo info_;
    std::vector<QByteArray> pages_;
    std::atomic<bool> generating_{false};
    std::atomic<bool> cancelled_{false};
};

} // namespace vazod::report
