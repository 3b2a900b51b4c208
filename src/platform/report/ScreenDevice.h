#pragma once
// Keeps the pages for a viewer. Each page is kept as its plain structs,
// compressed (a register page takes a few kilobytes), and unpacked when shown.

#include <QByteArray>
#include <functional>
#include <vector>

#include "report/Device.h"

namespace vazod::report {

class TppScreenDevice : public TppDevice {
  public:
    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    Page PageAt(int index) const; // 0-based
    bool Generating() const { return generating_; }
    size_t StoredBytes() const;
    const JobInfo &Info() const { return info_; }

    // Called when a job starts, after each page arrives and when the job ends.
    std::function<void()> OnChange;

  private:
    JobInfo info_;
    std::vector<QByteArray> pages_;
    bool generating_ = false;
};

} // namespace vazod::report
