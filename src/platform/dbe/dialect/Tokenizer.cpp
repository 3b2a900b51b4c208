#include "dbe/dialect/Tokenizer.h"

#include "dbe/Error.h"

namespace vazod::dbe::dialect {

namespace {

bool IsIdentStart(unsigned char c) {
    // Bytes of UTF-8 sequences count as letters: Oracle accepts accented names.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool IsIdentChar(unsigned char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Scanner {
  public:
    explicit Scanner(std::string_view sql) : s_(sql) {}

    Tokens Run() {
        Tokens out;
        while (pos_ < s_.size())
            out.push_back(Next());
        return out;
    }

  private:
    Token Next() {
        const size_t start = pos_;
        const char c = s_[pos_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' ||
                                        s_[pos_] == '\n' || s_[pos_] == '\f' || s_[pos_] == '\v'))
                ++pos_;
            return Take(TokenKind::Space, start);
        }
        if (c == '-' && Peek(1) == '-') {
            while (pos_ < s_.size() && s_[pos_] != '\n')
                ++pos_;
            return Take(TokenKind::Comment, start);
        }
        if (c == '/' && Peek(1) == '*') {
            const size_t end = s_.find("*/", pos_ + 2);
            if (end == std::string_view::npos)
                throw Error("ORA-01756: unterminated comment in SQL statement");
            pos_ = end + 2;
            return Take(TokenKind::Comment, start);
        }
        if (c == '\'')
            return Quoted('\'', TokenKind::String,
                          "ORA-01756: quoted string not properly terminated");
        if (c == '"')
            return Quoted('"', TokenKind::QuotedIdent,
                          "ORA-01740: missing double quote in identifier");
        if (c == ':' && pos_ + 1 < s_.size() &&
            (IsIdentStart(static_cast<unsigned char>(s_[pos_ + 1])) || IsDigit(s_[pos_ + 1]))) {
            ++pos_;
            while (pos_ < s_.size() && IsIdentChar(static_cast<unsigned char>(s_[pos_])))
                ++pos_;
            return Take(TokenKind::Bind, start);
        }
        if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) return NumberToken(start);
        if (IsIdentStart(static_cast<unsigned char>(c))) {
            while (pos_ < s_.size() && IsIdentChar(static_cast<unsigned char>(s_[pos_])))
                ++pos_;
            return Take(TokenKind::Identifier, start);
        }
        if (c == '(' || c == ')' || c == ',' || c == ';' || c == '.') {
            ++pos_;
            return Take(TokenKind::Punct, start);
        }
        static constexpr std::string_view kTwoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", ":="};
        for (std::string_view op : kTwoChar) {
            if (s_.substr(pos_, 2) == op) {
                pos_ += 2;
                return Take(TokenKind::Operator, start);
            }
        }
        ++pos_; // any other character is a one-character operator (= < > + - * / % @ ...)
        return Take(TokenKind::Operator, start);
    }

    Token Quoted(char quote, TokenKind kind, const char *unterminated) {
        const size_t start = pos_++;
        for (;;) {
            if (pos_ >= s_.size()) throw Error(unterminated);
            if (s_[pos_] == quote) {
                if (Peek(1) == quote) { // doubled quote inside
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return Take(kind, start);
            }
            ++pos_;
        }
    }

    Token NumberToken(size_t start) {
        while (pos_ < s_.size() && IsDigit(s_[pos_]))
            ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '.' && Peek(1) != '.') {
            ++pos_;
            while (pos_ < s_.size() && IsDigit(s_[pos_]))
                ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
            if (p < s_.size() && IsDigit(s_[p])) {
                pos_ = p;
                while (pos_ < s_.size() && IsDigit(s_[pos_]))
                    ++pos_;
            }
        }
        return Take(TokenKind::Number, start);
    }

    char Peek(size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
    Token Take(TokenKind kind, size_t start) {
        return MakeToken(kind, std::string(s_.substr(start, pos_ - start)));
    }

    std::string_view s_;
    size_t pos_ = 0;
};

} // namespace

bool Token::IsWord(std::string_view word) const {
    if (kind != TokenKind::Identifier || text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char a = text[i], b = word[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

Token MakeToken(TokenKind kind, std::string text) {
    return Token{kind, std::move(text)};
}

Tokens Tokenize(std::string_view sql) {
    return Scanner(sql).Run();
}

std::string Join(const Tokens &tokens) {
    std::string out;
    for (const Token &t : tokens)
        out += t.text;
    return out;
}

} // namespace vazod::dbe::dialect
