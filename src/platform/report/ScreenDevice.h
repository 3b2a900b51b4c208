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
// Raised into a head start's job once it made the pages wanted of it.
class EHeadPagesMade : public EGenerationCancelled {};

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

    // From any thread: the running job (or the next, if none runs yet) stops before
    // its next page is kept. Stays asked until ClearCancel.
    void Cancel() { cancelled_ = true; }
    void ClearCancel() { cancelled_ = false; }
    bool CancelRequested() const { return cancelled_; }

    // A head start (report/HeadStart.h). The next job makes the head's pages: it
    // is stopped (EHeadPagesMade) once `keep` + 2 pages are made, and `keep` stay;
    // a job that ends before keeps none, since its last pages show the head's end.
    void BeginHead(int keep);
    // The head's pages are made (or the job failed): they stay as they are.
    void EndHead();
    // The next job's pages take the places of those kept, one by one: a page that
    // came out the same stays, one that did not is replaced. The pages beyond the
    // job's last are dropped when it ends.
    void StartOver();
    // From EndHead until the job after StartOver ends: the pages may still change.
    bool Provisional() const { return provisional_; }
    // Pages the last job after StartOver replaced (0: the head pages were right).
    int ReplacedPages() const;
    // Goes up whenever a page is replaced: a page shown may be out of date.
    unsigned Revision() const { return revision_; }

    // Called when a job starts, after each page arrives and when the job ends, on
    // the thread that makes the pages.
    std::function<void()> OnChange;

  private:
    void Changed() const {
        if (OnChange) OnChange();
    }

    enum class Mode { Normal, Head, Again };

    mutable std::mutex mutex_; // guards pages_ and what follows
    std::vector<QByteArray> pages_;
    Mode mode_ = Mode::Normal;
    int headKeep_ = 0;
    size_t next_ = 0;    // Again: the index of the next page made
    size_t earlier_ = 0; // Again: the pages there were when the job started
    int replaced_ = 0;
    std::atomic<bool> provisional_{false};
    std::atomic<unsigned> revision_{0};
    std::atomic<bool> generating_{false};
    std::atomic<bool> cancelled_{false};
};

} // namespace vazod::report
