#include "EfdManifest.h"

#include <fstream>
#include <sstream>

namespace vazod::e2e {

namespace {

std::vector<std::string> Cells(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream of(line);
    for (std::string c; std::getline(of, c, '\t');)
        out.push_back(c);
    return out;
}

std::string Day(const std::string &ddmmyyyy) {
    return ddmmyyyy.substr(0, 2) + "/" + ddmmyyyy.substr(2, 2) + "/" + ddmmyyyy.substr(4, 4);
}

} // namespace

std::vector<ManifestRow> EfdManifest(const std::filesystem::path &dir) {
    std::ifstream in(dir / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> columns = Cells(line);
    std::vector<ManifestRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> values = Cells(line);
        ManifestRow row;
        for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ManifestRow> EfdFilesWithOutputs(const std::filesystem::path &dir) {
    std::vector<ManifestRow> files;
    for (ManifestRow &row : EfdManifest(dir))
        if (row["complete"] == "y" && std::stol("0" + row["c100_out"]) > 0)
            files.push_back(std::move(row));
    return files;
}

std::pair<std::string, std::string> PeriodOf(const ManifestRow &row) {
    const std::string &period = row.at("period");
    return {Day(period.substr(0, 8)), Day(period.substr(9, 8))};
}

} // namespace vazod::e2e
