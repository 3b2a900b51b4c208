#pragma once
// An ordered list of text lines, as the components hold SQL texts and name=value
// parameter lists: Add/Insert/Delete/Clear, Text joined by line breaks, and the
// name=value lookups (names compare without regard to case; the first line wins).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vazod::db {

class TStrings {
  public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}
    TStrings(const TStrings &other) : lines_(other.lines_) {}
    TStrings &operator=(const TStrings &other);

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string &operator[](int i) const;
    const std::string &Strings(int i) const { return (*this)[i]; }
    void SetStrings(int i, std::string line);

    int Add(std::string line); // returns the new line's index
    void Insert(int i, std::string line);
    void Delete(int i);
    void Clear();
    void Assign(const TStrings &other) { *this = other; }
    int IndexOf(std::string_view line) const; // exact, -1 when absent

    // Lines joined, each followed by a line break ("" when empty).
    std::string Text() const;
    // Replaces the lines by the text split at CR, LF or CR LF.
    void SetText(std::string_view text);

    // name=value lines
    std::string Names(int i) const;          // part before the first '=' ("" without '=')
    std::string ValueFromIndex(int i) const; // part after it
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const; // "" when absent
    void SetValue(std::string_view name, std::string_view value);

    // Called after every change (the query uses it to drop its prepared statement).
    std::function<void()> OnChange;

    const std::vector<std::string> &Lines() const { return lines_; }

  private:
    void Changed();
    std::vector<std::string> lines_;
};

} // namespace vazod::db
