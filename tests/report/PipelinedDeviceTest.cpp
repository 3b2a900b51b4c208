// The two-thread pipeline in front of a device: every page arrives, in order, on the
// writer thread; a failure there is raised on the job's thread and ends the job
// with the inner device aborted; an abort stops the writer.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/Exceptions.h"
#include "report/PipelinedDevice.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

// Records what the pipeline does to it and on which threads.
struct RecordingDevice : TppDevice {
    bool StartJob(const JobInfo &) override {
        calls += "start ";
        return startAccepted;
    }
    void ReceivePage(Page &&page) override {
        threads.insert(std::this_thread::get_id());
        if (failAt == static_cast<int>(pages.size()) + 1) throw core::Exception("disk full");
        pages.push_back(page.absolutePageNo);
    }
    void EndJob() override { calls += "end "; }
    void AbortJob() override { calls += "abort "; }

    bool startAccepted = true;
    int failAt = 0; // the page whose writing fails (0: none)
    std::string calls;
    std::vector<int> pages;
    std::set<std::thread::id> threads;
};

SyntheticReport &Report(SyntheticReport &s) {
    s.AddRows(24 * 40); // 40 pages
    return s;
}

} // namespace

TEST(PipelinedDevice, EveryPageArrivesInOrderOnTheWriterThread) {
    for (std::size_t queued : {std::size_t{1}, std::size_t{8}}) {
        SCOPED_TRACE(queued);
        SyntheticReport s;
        RecordingDevice inner;
        TppPipelinedDevice piped(inner, queued);
        Report(s).report.PrintToDevice(piped);
        ASSERT_EQ(inner.pages.size(), 40u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(inner.pages[i], i + 1);
        EXPECT_EQ(inner.calls, "start end ");
        ASSERT_EQ(inner.threads.size(), 1u);
        EXPECT_NE(*inner.threads.begin(), std::this_thread::get_id());
    }
}

TEST(PipelinedDevice, AWriterFailureEndsTheJobOnItsThreadWithTheInnerDeviceAborted) {
    for (int failAt : {1, 20, 40}) {
        SCOPED_TRACE(failAt);
        SyntheticReport s;
        RecordingDevice inner;
        inner.failAt = failAt;
        TppPipelinedDevice piped(inner);
        try {
            Report(s).report.PrintToDevice(piped);
            ADD_FAILURE() << "the failure was not raised";
        } catch (const core::Exception &e) {
            EXPECT_STREQ(e.what(), "disk full");
        }
        EXPECT_EQ(inner.calls, "start abort ");
        EXPECT_EQ(inner.pages.size(), static_cast<std::size_t>(failAt - 1));
    }
}

TEST(PipelinedDevice, AFailedLayoutAbortsTheWriterAndANewJobRunsAfterIt) {
    SyntheticReport s;
    Report(s);
    int printed = 0;
    s.detail->BeforePrint = [&] {
        if (++printed == 24 * 10) throw core::Exception("query failed");
    };
    RecordingDevice inner;
    TppPipelinedDevice piped(inner);
    EXPECT_THROW(s.report.PrintToDevice(piped), core::Exception);
    EXPECT_EQ(inner.calls, "start abort ");
    EXPECT_LT(inner.pages.size(), 10u);

    s.detail->BeforePrint = nullptr;
    inner.pages.clear();
    inner.calls.clear();
    s.report.PrintToDevice(piped);
    EXPECT_EQ(inner.calls, "start end ");
    EXPECT_EQ(inner.pages.size(), 40u);
}

TEST(PipelinedDevice, ARefusedStartMakesNoPagesAndAnUnendedJobIsAbortedOnDestruction) {
    SyntheticReport s;
    RecordingDevice inner;
    inner.startAccepted = false;
    {
        TppPipelinedDevice piped(inner);
        Report(s).report.PrintToDevice(piped);
    }
    EXPECT_EQ(inner.calls, "start ");
    EXPECT_TRUE(inner.pages.empty());

    inner.startAccepted = true;
    inner.calls.clear();
    {
        TppPipelinedDevice piped(inner);
        ASSERT_TRUE(piped.StartJob({"livro"}));
        piped.ReceivePage(Page{});
    }
    EXPECT_EQ(inner.calls, "start abort ");
}
