#pragma once
// Shared by the report tests: a Qt application for fonts, a device that keeps
// every page, and small finders over the page model.

#include <QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "report/Device.h"
#include "report/PageModel.h"

namespace vazod::report::test {

// Makes the QApplication the font machinery needs, for the whole test program.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "report-tests";
        static char *argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QApplication *app_ = nullptr;
};

class CollectingDevice : public TppDevice {
  public:
    bool StartJob(const JobInfo &info) override {
        info_ = info;
        pages.clear();
        ++jobs;
        return true;
    }
    void ReceivePage(Page &&page) override { pages.push_back(std::move(page)); }
    void EndJob() override { ended = true; }

    std::vector<Page> pages;
    JobInfo info_;
    int jobs = 0;
    bool ended = false;
};

// Runs whose text starts with `prefix`, in page order.
inline std::vector<const TextRun *> RunsStartingWith(const Page &page, const std::string &prefix) {
    std::vector<const TextRun *> out;
    for (const TextRun &t : page.texts)
        if (t.text.rfind(prefix, 0) == 0) out.push_back(&t);
    return out;
}

inline const TextRun *FindRun(const Page &page, const std::string &text) {
    for (const TextRun &t : page.texts)
        if (t.text == text) return &t;
    return nullptr;
}

inline std::vector<std::string> TextsStartingWith(const Page &page, const std::string &prefix) {
    std::vector<std::string> out;
    for (const TextRun *t : RunsStartingWith(page, prefix))
        out.push_back(t->text);
    return out;
}

} // namespace vazod::report::test
