// The reader over every public EFD file of the shared data (../shared/data/efd),
// against what its MANIFEST.tsv says of each: the complete ones read, the one cut
// after block 0 refused, own outputs counted, the UTF-8 copy read with a warning,
// and exactly the faults the manifest found in the files reported as findings.
// Skips, saying so, without the shared data.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SharedData.h"
#include "fiscal/efd/EfdError.h"
#include "fiscal/efd/EfdReader.h"

namespace vazod::fiscal::efd {
namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> Manifest(const std::filesystem::path &dir) {
    std::ifstream in(dir / "MANIFEST.tsv");
    std::string line;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, '\t');)
            cells.push_back(cell);
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        Row row;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

long CountOf(const EfdReading &r, const std::string &field) {
    long n = 0;
    for (const EfdFinding &f : r.findings)
        n += f.field == field;
    return n;
}

bool Warns(const EfdReading &r, const std::string &text) {
    for (const std::string &w : r.warnings)
        if (w.find(text) != std::string::npos) return true;
    return false;
}

TEST(EfdData, EveryPublicFileReadsAsItsManifestSays) {
    const auto dir = test::SharedDataDir("efd");
    if (!dir) GTEST_SKIP() << test::kNoSharedData;
    const std::vector<Row> rows = Manifest(*dir);
    ASSERT_GE(rows.size(), 30u);
    for (const Row &row : rows) {
        const std::string name = row.at("file");
        SCOPED_TRACE(name);
        EfdHandler ignored;
        if (row.at("complete") != "y") {
            try {
                ReadEfdFile((*dir / name).string(), ignored);
                ADD_FAILURE() << "a cut file read";
            } catch (const EEfdInvalid &e) {
                EXPECT_NE(e.Detail().find("sem o registro 9999"), std::string::npos) << e.what();
            }
            continue;
        }
        EfdReading r;
        ASSERT_NO_THROW(r = ReadEfdFile((*dir / name).string(), ignored));
        EXPECT_EQ(r.ownOutputs, std::stol(row.at("c100_out")));
        EXPECT_EQ(Warns(r, "codificado em UTF-8"), row.at("encoding") == "utf-8");
        EXPECT_EQ(CountOf(r, "QTD_LIN (9999)"), row.at("9999_ok") == "y" ? 0 : 1);
        EXPECT_EQ(CountOf(r, "QTD_REG_BLC (9900)") > 0, row.at("9900_ok") != "y");
        const std::string docs = row.at("vl_doc_eq_sum_opr");
        const long equal = std::stol(docs.substr(0, docs.find('/')));
        const long all = std::stol(docs.substr(docs.find('/') + 1));
        EXPECT_EQ(CountOf(r, "VL_DOC (C100)"), all - equal);
    }
}

} // namespace
} // namespace vazod::fiscal::efd
