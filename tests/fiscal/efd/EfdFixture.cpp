#include "EfdFixture.h"

#include <map>

namespace vazod::fiscal::efd::test {

namespace {

std::string CodeOf(const std::string &record) {
    return record.substr(1, 4);
}

} // namespace

std::string EfdFile(const std::vector<std::string> &records, const std::string &header) {
    const std::string blocks = "0CDE1";
    std::map<char, std::vector<std::string>> byBlock;
    for (const std::string &r : records)
        byBlock[r[1]].push_back(r);
    std::vector<std::string> lines = {header};
    for (char block : blocks) {
        std::vector<std::string> &body = byBlock[block];
        const std::string b(1, block);
        std::vector<std::string> all;
        if (block != '0')
            all.push_back("|" + b + "001|" + (body.empty() ? "1" : "0") + "|");
        else
            all.push_back("|0001|0|");
        all.insert(all.end(), body.begin(), body.end());
        const std::size_t count = all.size() + 1 + (block == '0' ? 1 : 0); // X990, and 0000
        all.push_back("|" + b + "990|" + std::to_string(count) + "|");
        lines.insert(lines.end(), all.begin(), all.end());
    }
    std::map<std::string, int> counts;
    for (const std::string &l : lines)
        ++counts[CodeOf(l)];
    counts["9001"] = counts["9990"] = counts["9999"] = 1;
    counts["9900"] = static_cast<int>(counts.size()) + 1; // its own line too
    std::vector<std::string> nine = {"|9001|0|"};
    for (const auto &[code, n] : counts)
        nine.push_back("|9900|" + code + "|" + std::to_string(n) + "|");
    nine.push_back("|9990|" + std::to_string(nine.size() + 2) + "|");
    lines.insert(lines.end(), nine.begin(), nine.end());
    lines.push_back("|9999|" + std::to_string(lines.size() + 1) + "|");
    std::string file;
    for (const std::string &l : lines)
        file += l + "\r\n";
    return file;
}

std::string Latin1(const std::string &utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) {
            out += static_cast<char>(0xC0 | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += utf8[i];
        }
    }
    return out;
}

std::vector<std::string> SaleRecords(int number, const std::string &value) {
    const std::string n = std::to_string(number);
    return {"|C100|1|0|P1|55|00|1|" + n + "||05032024|05032024|" + value + "|0|0|0|" + value +
                "|9|0|0|0|" + value + "|" + "180,00|0|0|0|0|0|0|0|",
            "|C190|000|5102|18,00|" + value + "|" + value + "|180,00|0|0|0|0||"};
}

} // namespace vazod::fiscal::efd::test
