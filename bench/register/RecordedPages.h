#pragma once
// The pages of a run kept on disk (PageCodec, one length-prefixed page after the
// other), so that writing the same pages can be timed without the queries and the
// layout that made them, in flat memory.

#include <cstdio>
#include <filesystem>
#include <functional>

#include "report/Device.h"

namespace vazod::bench {

// Records every page it receives into `file`.
class PageRecorder : public report::TppDevice {
  public:
    explicit PageRecorder(const std::filesystem::path &file);
    ~PageRecorder() override;
    bool StartJob(const report::JobInfo &) override { return true; }
    void ReceivePage(report::Page &&page) override;
    void EndJob() override;

  private:
    std::FILE *out_;
};

// Hands each page recorded in `file` to `take`, decoded beforehand.
void ReplayPages(const std::filesystem::path &file,
                 const std::function<void(report::Page &&)> &take);

} // namespace vazod::bench
