#include "EfdEdits.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace vazod::fiscal::efd::test {

namespace {

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::size_t start = 1; // after the first bar
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    return fields; // [0] is REG
}

std::string Join(const std::vector<std::string> &fields) {
    std::string line = "|";
    for (const std::string &f : fields)
        line += f + "|";
    return line;
}

std::string Amount(std::int64_t cents) {
    const std::int64_t a = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(a % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "," + fraction;
}

std::string Rate(const std::string &rate) {
    const std::int64_t hundredths = AmountCents(rate);
    std::string fraction = std::to_string(hundredths % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    return std::to_string(hundredths / 100) + "." + fraction;
}

bool IsRecord(const std::string &line, const char *code) {
    return line.compare(0, 6, std::string("|") + code + "|") == 0;
}

// C100 fields (REG is [0]).
constexpr std::size_t kIndOper = 1, kIndEmit = 2, kCodSit = 5, kChave = 8, kVlIcms = 21;
// C190 fields.
constexpr std::size_t kCfop = 2, kAliq = 3, kC190Icms = 6;

} // namespace

std::int64_t AmountCents(const std::string &amount) {
    if (amount.empty()) return 0;
    const std::size_t comma = amount.find(',');
    const std::int64_t whole = std::stoll(amount.substr(0, comma));
    std::int64_t fraction = 0;
    if (comma != std::string::npos)
        fraction = std::stoll((amount.substr(comma + 1) + "00").substr(0, 2));
    return whole * 100 + (amount[0] == '-' ? -fraction : fraction);
}

EfdEdit::EfdEdit(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
        start = end + 1;
        if (IsRecord(line, "9999")) {
            tail_ = text.substr(std::min(start, text.size()));
            break;
        }
    }
}

std::vector<std::string> EfdEdit::TaxedOutputs() const {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!IsRecord(lines_[i], "C100")) continue;
        const std::vector<std::string> f = Fields(lines_[i]);
        if (f[kIndOper] != "1" || f[kIndEmit] != "0" || f[kCodSit] != "00") continue;
        for (std::size_t j = i + 1; j < End(i); ++j)
            if (IsRecord(lines_[j], "C190") && AmountCents(Fields(lines_[j])[kC190Icms]) != 0) {
                keys.push_back(f[kChave]);
                break;
            }
    }
    return keys;
}

std::size_t EfdEdit::Find(const std::string &key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (IsRecord(lines_[i], "C100") && Fields(lines_[i])[kChave] == key) return i;
    throw std::invalid_argument("no C100 with key " + key);
}

std::size_t EfdEdit::End(std::size_t c100) const {
    std::size_t j = c100 + 1;
    while (j < lines_.size() && lines_[j].compare(0, 3, "|C1") == 0 && !IsRecord(lines_[j], "C100"))
        ++j;
    return j;
}

std::string EfdEdit::AddToIcms(const std::string &key, std::int64_t cents) {
    const std::size_t i = Find(key);
    for (std::size_t j = i + 1; j < End(i); ++j) {
        std::vector<std::string> c190 = Fields(lines_[j]);
        if (!IsRecord(lines_[j], "C190") || AmountCents(c190[kC190Icms]) == 0) continue;
        c190[kC190Icms] = Amount(AmountCents(c190[kC190Icms]) + cents);
        lines_[j] = Join(c190);
        std::vector<std::string> c100 = Fields(lines_[i]);
        c100[kVlIcms] = Amount(AmountCents(c100[kVlIcms]) + cents);
        lines_[i] = Join(c100);
        return c190[kCfop] + ":" + Rate(c190[kAliq]);
    }
    throw std::invalid_argument("no taxed C190 in " + key);
}

std::int64_t EfdEdit::IcmsOf(const std::string &key) const {
    return AmountCents(Fields(lines_[Find(key)])[kVlIcms]);
}

void EfdEdit::Remove(const std::string &key) {
    const std::size_t i = Find(key);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i),
                 lines_.begin() + static_cast<std::ptrdiff_t>(End(i)));
}

void EfdEdit::Cancel(const std::string &key) {
    const std::size_t i = Find(key);
    const std::vector<std::string> was = Fields(lines_[i]);
    // A cancelled document keeps its indicators, model, series, number and key.
    std::vector<std::string> now(was.size());
    for (std::size_t k : {std::size_t{0}, kIndOper, kIndEmit, std::size_t{4}, std::size_t{6},
                          std::size_t{7}, kChave})
        now[k] = was[k];
    now[kCodSit] = "02";
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 lines_.begin() + static_cast<std::ptrdiff_t>(End(i)));
    lines_[i] = Join(now);
}

void EfdEdit::Write(const std::filesystem::path &file) {
    std::map<std::string, std::int64_t> records;
    std::map<char, std::int64_t> blocks;
    for (const std::string &l : lines_) {
        ++records[l.substr(1, 4)];
        ++blocks[l[1]];
    }
    for (std::string &l : lines_) {
        std::vector<std::string> f = Fields(l);
        if (f[0] == "9900")
            f[2] = std::to_string(records[f[1]]);
        else if (f[0].size() == 4 && f[0].compare(1, 3, "990") == 0)
            f[1] = std::to_string(blocks[f[0][0]]);
        else if (f[0] == "9999")
            f[1] = std::to_string(lines_.size());
        l = Join(f);
    }
    std::ofstream out(file, std::ios::binary);
    for (const std::string &l : lines_)
        out << l << "\r\n";
    out << tail_;
}

} // namespace vazod::fiscal::efd::test
