#include "SyntheticEfd.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace vazod::bench {

std::int64_t WriteSyntheticEfd(const std::filesystem::path &file, int megabytes) {
    std::unique_ptr<FILE, int (*)(FILE *)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::map<std::string, std::int64_t> counts;
    std::int64_t lines = 0, blockLines = 0;
    auto line = [&](const std::string &text) {
        std::fputs(text.c_str(), out.get());
        std::fputs("\r\n", out.get());
        ++counts[text.substr(1, 4)];
        ++lines;
        ++blockLines;
    };
    line("|0000|017|0|01032024|31032024|DISTRIBUIDORA SINTETICA LTDA|11222333000181||SP|"
         "110042490114|3550308|||A|0|");
    line("|0001|0|");
    line("|0150|P1|CLIENTE SINTETICO LTDA|1058|58473192000133||110042490114|3550308||RUA A|1||"
         "CENTRO|");
    line("|0990|" + std::to_string(blockLines + 1) + "|");
    blockLines = 0;
    line("|C001|0|");
    const std::int64_t target = static_cast<std::int64_t>(megabytes) * 1000000;
    std::int64_t documents = 0;
    char buffer[512];
    while (std::ftell(out.get()) < target) {
        ++documents;
        const int day = 1 + static_cast<int>(documents % 28);
        std::snprintf(
            buffer, sizeof buffer,
            "|C100|1|0|P1|55|00|1|%lld||%02d032024|"
            "%02d032024|1100,00|0|0|0|1000,00|9|0|0|0|1000,00|180,00|0|0|100,00|16,50|76,00|"
            "0|0|",
            static_cast<long long>(documents), day, day);
        line(buffer);
        for (int item = 1; item <= 2; ++item) {
            std::snprintf(
                buffer, sizeof buffer,
                "|C170|%d|PRODUTO%05d|TINTA ACRILICA 18L|1,000|UN|500,00|0|0|000|5101||"
                "500,00|18,00|90,00|0|0|0|0|50||500,00|10,00|50,00|01|500,00|1,65||0|8,25|"
                "01|500,00|7,60||0|38,00||0|",
                item, item);
            line(buffer);
        }
        line("|C190|000|5101|18,00|1100,00|1000,00|180,00|0|0|0|100,00||");
    }
    line("|C990|" + std::to_string(blockLines + 1) + "|");
    for (const char *block : {"D", "E", "1"}) {
        blockLines = 0;
        line(std::string("|") + block + "001|1|");
        line(std::string("|") + block + "990|2|");
    }
    counts["9001"] = counts["9990"] = counts["9999"] = 1;
    counts["9900"] = static_cast<std::int64_t>(counts.size()) + 1;
    blockLines = 0;
    const auto nine = counts;
    line("|9001|0|");
    for (const auto &[code, n] : nine)
        line("|9900|" + code + "|" + std::to_string(n) + "|");
    line("|9990|" + std::to_string(blockLines + 2) + "|");
    line("|9999|" + std::to_string(lines + 1) + "|");
    return documents;
}

} // namespace vazod::bench
