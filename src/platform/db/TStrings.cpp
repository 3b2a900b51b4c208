#include "db/TStrings.h"

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::db {

TStrings &TStrings::operator=(const TStrings &other) {
    if (this != &other) {
        lines_ = other.lines_;
        Changed(); // OnChange stays the receiver's own
    }
    return *this;
}

const std::string &TStrings::operator[](int i) const {
    if (i < 0 || i >= Count())
        throw core::Exception("List index out of bounds (" + std::to_string(i) + ")");
    return lines_[static_cast<size_t>(i)];
}

void TStrings::SetStrings(int i, std::string line) {
    (void)(*this)[i];
    lines_[static_cast<size_t>(i)] = std::move(line);
    Changed();
}

int TStrings::Add(std::string line) {
    lines_.push_back(std::move(line));
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int i, std::string line) {
    if (i < 0 || i > Count())
        throw core::Exception("List index out of bounds (" + std::to_string(i) + ")");
    lines_.insert(lines_.begin() + i, std::move(line));
    Changed();
}

void TStrings::Delete(int i) {
    (void)(*this)[i];
    lines_.erase(lines_.begin() + i);
    Changed();
}

void TStrings::Clear() {
    lines_.clear();
    Changed();
}

int TStrings::IndexOf(std::string_view line) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == line) return static_cast<int>(i);
    return -1;
}

std::string TStrings::Text() const {
    std::string out;
    for (const std::string &l : lines_)
        out.append(l).append("\n");
    return out;
}

void TStrings::SetText(std::string_view text) {
    lines_.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines_.push_back(std::move(line));
    Changed();
}

std::string TStrings::Names(int i) const {
    const std::string &l = (*this)[i];
    const size_t eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int i) const {
    const std::string &l = (*this)[i];
    const size_t eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(eq + 1);
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string &l = lines_[static_cast<size_t>(i)];
        const size_t eq = l.find('=');
        if (eq != std::string::npos && core::SameText(std::string_view(l).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStrings::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    std::string line = std::string(name) + "=" + std::string(value);
    if (i < 0)
        lines_.push_back(std::move(line));
    else
        lines_[static_cast<size_t>(i)] = std::move(line);
    Changed();
}

void TStrings::Changed() {
    if (OnChange) OnChange();
}

} // namespace vazod::db
