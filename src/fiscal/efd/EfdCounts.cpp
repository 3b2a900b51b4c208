#include "fiscal/efd/EfdCounts.h"

#include <set>

namespace vazod::fiscal::efd {

void Findings::Add(long line, std::string field, std::string message) {
    if (findings_.size() >= kMaxFindings) {
        ++more_;
        return;
    }
    findings_.push_back({line, std::move(field), std::move(message)});
}

std::vector<EfdFinding> Findings::Take() {
    std::vector<EfdFinding> taken = std::move(findings_);
    if (more_ > 0)
        taken.push_back({0, "", "e mais " + std::to_string(more_) + " divergências do arquivo."});
    findings_.clear();
    more_ = 0;
    return taken;
}

int RecordCounts::Index(std::string_view code) {
    if (code.size() != 4) return -1;
    int block;
    if (code[0] >= '0' && code[0] <= '9')
        block = code[0] - '0';
    else if (code[0] >= 'A' && code[0] <= 'Z')
        block = 10 + code[0] - 'A';
    else
        return -1;
    int number = 0;
    for (int i = 1; i < 4; ++i) {
        if (code[i] < '0' || code[i] > '9') return -1;
        number = number * 10 + (code[i] - '0');
    }
    return block * 1000 + number;
}

void RecordCounts::Count(std::string_view code) {
    const int index = Index(code);
    if (index >= 0)
        ++byIndex_[static_cast<std::size_t>(index)];
    else
        ++others_[std::string(code)];
    ++blockLines_[static_cast<unsigned char>(code[0])];
    ++lines_;
}

std::int64_t RecordCounts::Of(std::string_view code) const {
    const int index = Index(code);
    if (index >= 0) return byIndex_[static_cast<std::size_t>(index)];
    const auto found = others_.find(std::string(code));
    return found == others_.end() ? 0 : found->second;
}

void RecordCounts::Declare(long line, std::string_view code, std::int64_t count) {
    declared_.push_back({line, std::string(code), count});
}

void RecordCounts::CheckDeclared(Findings &findings) const {
    std::set<std::string> declared;
    for (const Declared &d : declared_) {
        if (!declared.insert(d.code).second) {
            findings.Add(d.line, "REG_BLC (9900)",
                         "o registro " + d.code + " aparece mais de uma vez no bloco 9.");
            continue;
        }
        const std::int64_t read = Of(d.code);
        if (read != d.count)
            findings.Add(d.line, "QTD_REG_BLC (9900)",
                         "o bloco 9 declara " + std::to_string(d.count) + " registros " + d.code +
                             ", e o arquivo tem " + std::to_string(read) + ".");
    }
    auto undeclared = [&](const std::string &code, std::int64_t count) {
        if (count > 0 && !declared.count(code))
            findings.Add(0, "",
                         "o bloco 9 não declara os " + std::to_string(count) + " registros " +
                             code + " do arquivo.");
    };
    for (std::size_t i = 0; i < byIndex_.size(); ++i) {
        if (byIndex_[i] == 0) continue;
        const int block = static_cast<int>(i / 1000), number = static_cast<int>(i % 1000);
        std::string code(1, block < 10 ? static_cast<char>('0' + block)
                                       : static_cast<char>('A' + block - 10));
        code += static_cast<char>('0' + number / 100);
        code += static_cast<char>('0' + number / 10 % 10);
        code += static_cast<char>('0' + number % 10);
        undeclared(code, byIndex_[i]);
    }
    for (const auto &[code, count] : others_)
        undeclared(code, count);
}

} // namespace vazod::fiscal::efd
