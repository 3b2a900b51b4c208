// Section sub-reports: each starts a page of its own with its own page setup,
// page numbers start again, absolute page numbers count every page of the job.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

struct ReportWithSummaries : SyntheticReport {
    TppMemoryPipeline ufs{{"UF"}};
    TppSubReport *byState, *substitution;
    std::vector<std::string> numbering; // "page/absolute" seen by each title handler

    ReportWithSummaries() {
        for (const char *uf : {"MS", "PR", "SP"})
            ufs.AddRow({core::Variant::FromString(uf)});
        TppBand &summary = report.AddBand(BandType::Summary, 16.14);
        substitution = &summary.Add<TppSubReport>("ppSubReportSubs", SubReportType::Section);
        substitution->SetBounds(0, 0, 190, 5);
        TppReport &subs = substitution->Report();
        subs.PrinterSetup.PaperWidth = 210.079;
        subs.PrinterSetup.PaperHeight = 294.641;
        subs.PrinterSetup.MarginTop = subs.PrinterSetup.MarginBottom = 25.4;
        subs.AddBand(BandType::Title, 13.494)
            .Add<TppLabel>("t", "DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP")
            .SetBounds(0, 0, 100, 5);

        byState = &summary.Add<TppSubReport>("ppSubReportUF", SubReportType::Section);
        byState->SetBounds(0, 5, 190, 5);
        TppReport &uf = byState->Report();
        uf.DataPipeline = &ufs;
        uf.PrinterSetup.Orientation = TppOrientation::Landscape;
        TppBand &title = uf.AddBand(BandType::Title, 34.925);
        title.Add<TppLabel>("tituloUF", "Demonstrativo de Saídas por Unidade de Federação")
            .SetBounds(0, 0, 150, 5);
        // The register's header handler also numbers the summary titles, from the
        // register's own absolute page number.
        title.BeforePrint = [this, &uf] {
            numbering.push_back(std::to_string(uf.PageNo()) + "/" +
                                std::to_string(report.AbsolutePageNo()));
        };
        TppBand &detail = uf.AddBand(BandType::Detail, 4.763);
        detail.Add<TppDBText>("uf", &ufs, "UF").SetBounds(0, 0, 10, 4);
        auto &abs = uf.AddBand(BandType::Footer, 5)
                        .Add<TppSystemVariable>("abs", SystemVariableType::AbsolutePageNo);
        abs.DisplayFormat = "'Folha '000";
        abs.SetBounds(0, 0, 30, 4);
    }
};

} // namespace

TEST(ReportSections, EachSectionStartsAPageWithItsOwnPaperAndNumbering) {
    ReportWithSummaries r;
    r.AddRows(30); // two pages of register
    CollectingDevice device;
    r.report.PrintToDevice(device);

    ASSERT_EQ(device.pages.size(), 4u);
    for (size_t i = 0; i < device.pages.size(); ++i)
        EXPECT_EQ(device.pages[i].absolutePageNo, static_cast<int>(i + 1));
    // Register pages.
    EXPECT_EQ(device.pages[1].pageNo, 2);
    EXPECT_EQ(device.pages[1].width, MmToUm(210));
    EXPECT_TRUE(FindRun(device.pages[1], "FOOTER"));
    // Tax substitution: custom paper, margins 25.4 mm, title at the top, no register header.
    const Page &subs = device.pages[2];
    EXPECT_EQ(subs.pageNo, 1);
    EXPECT_EQ(subs.width, MmToUm(210.079));
    EXPECT_EQ(subs.height, MmToUm(294.641));
    const TextRun *t = FindRun(subs, "DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->box.y, MmToUm(25.4));
    EXPECT_FALSE(FindRun(subs, "HEADER"));
    // State summary: landscape A4, its own footer with the job's absolute page number.
    const Page &uf = device.pages[3];
    EXPECT_EQ(uf.pageNo, 1);
    EXPECT_EQ(uf.width, MmToUm(297));
    EXPECT_EQ(uf.height, MmToUm(210));
    EXPECT_TRUE(FindRun(uf, "Folha 004"));
    EXPECT_EQ(TextsStartingWith(uf, "MS").size() + TextsStartingWith(uf, "PR").size() +
                  TextsStartingWith(uf, "SP").size(),
              3u);
    EXPECT_EQ(r.numbering, (std::vector<std::string>{"1/4"}));
}

TEST(ReportSections, AnInvisibleSectionPrintsNothingAndStartsNoPage) {
    ReportWithSummaries r;
    r.AddRows(3);
    r.substitution->Visible = false;
    CollectingDevice device;
    r.report.PrintToDevice(device);
    ASSERT_EQ(device.pages.size(), 2u);
    EXPECT_TRUE(FindRun(device.pages[1], "Demonstrativo de Saídas por Unidade de Federação"));
    EXPECT_EQ(device.pages[1].absolutePageNo, 2);
}

TEST(ReportSections, PageNumbersCanRunOnIntoASection) {
    ReportWithSummaries r;
    r.AddRows(30);
    r.substitution->Visible = false;
    r.byState->ResetPageNo = false;
    CollectingDevice device;
    r.report.PrintToDevice(device);
    ASSERT_EQ(device.pages.size(), 3u);
    EXPECT_EQ(device.pages[2].pageNo, 3);
    EXPECT_EQ(r.numbering, (std::vector<std::string>{"3/3"}));
}
