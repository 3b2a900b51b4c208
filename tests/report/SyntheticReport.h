#pragma once
// A small report on A4 with 10 mm margins, a 20 mm page header, a 10 mm page
// footer and a 10 mm detail band: 247 mm of body, 24 detail rows to a page.

#include <string>

#include "core/Variant.h"
#include "report/Graphics.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::report::test {

inline std::string RowName(int i) {
    std::string n = std::to_string(i);
    return "ROW " + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

struct SyntheticReport {
    TppMemoryPipeline rows{{"GRUPO", "DOC", "VALOR", "OBS"}};
    TppReport report{"ppReport1"};
    TppBand *header, *detail, *footer;

    SyntheticReport() {
        report.DataPipeline = &rows;
        report.PrinterSetup.MarginTop = report.PrinterSetup.MarginBottom = 10;
        report.PrinterSetup.MarginLeft = report.PrinterSetup.MarginRight = 10;
        header = &report.AddBand(BandType::Header, 20);
        header->Add<TppLabel>("lblHeader", "HEADER").SetBounds(0, 0, 100, 5);
        detail = &report.AddBand(BandType::Detail, 10);
        detail->Add<TppDBText>("txtDoc", &rows, "DOC").SetBounds(0, 0, 40, 5);
        footer = &report.AddBand(BandType::Footer, 10);
        footer->Add<TppLabel>("lblFooter", "FOOTER").SetBounds(0, 0, 100, 5);
    }

    // `count` rows ROW 001.., in groups of `groupSize`, each worth `value`.
    void AddRows(int count, int groupSize = 1000, double value = 1) {
        for (int i = 1; i <= count; ++i)
            rows.AddRow({core::Variant::FromInteger((i - 1) / groupSize),
                         core::Variant::FromString(RowName(i)), core::Variant::FromDouble(value),
                         core::Variant::FromString("")});
    }
};

} // namespace vazod::report::test
