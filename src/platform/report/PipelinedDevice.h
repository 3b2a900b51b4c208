#pragma once
// A device that hands each page to another device running on a thread of its own,
// so that laying pages out and writing them (compressing, encoding, the disk) use
// two cores: the job takes about the longer of the two instead of their sum.
//
// The pages wait in a queue of a few pages; a job that makes pages faster than the
// writer takes them waits for room, so memory stays flat at any length. A failure
// of the inner device is raised on the job's thread by the next ReceivePage or by
// EndJob; AbortJob stops the writer, drops the pages still queued and aborts the
// inner device. StartJob, EndJob and AbortJob of the inner device run on the job's
// thread, ReceivePage on the writer thread: the inner device is only ever used by
// one thread at a time.
//
//   TppPipelinedDevice piped(pdf);
//   report.PrintToDevice(piped);

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "report/Device.h"

namespace vazod::report {

class TppPipelinedDevice : public TppDevice {
  public:
    explicit TppPipelinedDevice(TppDevice &inner, std::size_t queuedPages = 8);
    ~TppPipelinedDevice() override;
    TppPipelinedDevice(const TppPipelinedDevice &) = delete;
    TppPipelinedDevice &operator=(const TppPipelinedDevice &) = delete;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

  private:
    void WritePages();
    // Ends the writer thread: after the queue is drained, or at once when `drop`.
    void Stop(bool drop);
    void RaiseFailure();

    TppDevice &inner_;
    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> queue_;
    bool closing_ = false;  // no more pages come
    bool dropping_ = false; // the job is being aborted
    std::exception_ptr failure_;
    bool started_ = false; // the inner device's job is under way
    std::thread writer_;
};

} // namespace vazod::report
