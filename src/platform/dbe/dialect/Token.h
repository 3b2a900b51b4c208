#pragma once
// Lexical units of an Oracle statement. The text of every token is kept exactly, so
// a statement that no rule touches prints back byte for byte (comments and layout
// included: the marker comment lines of the lookup windows survive translation).

#include <string>
#include <string_view>
#include <vector>

namespace vazod::dbe::dialect {

enum class TokenKind {
    Space,       // blanks and line breaks
    Comment,     // -- to end of line, or /* ... */
    Identifier,  // unquoted name or keyword (letters, digits, _, $, #)
    QuotedIdent, // "Descrição": kept as written, case preserved
    String,      // 'it''s' with the quotes
    Number,      // 12, 1.5, .5, 1e3
    Bind,        // :name or :1
    Operator,    // || <= >= <> != = < > + - * / %
    Punct,       // ( ) , ; .
};

struct Token {
    TokenKind kind;
    std::string text;

    bool Is(TokenKind k) const { return kind == k; }
    bool IsSpace() const { return kind == TokenKind::Space || kind == TokenKind::Comment; }
    bool IsPunct(char c) const {
        return kind == TokenKind::Punct && text.size() == 1 && text[0] == c;
    }
    bool IsOperator(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
    // An unquoted identifier equal to `word` without regard to (ASCII) case.
    bool IsWord(std::string_view word) const;
    // Bind name without the colon.
    std::string_view BindName() const { return std::string_view(text).substr(1); }
};

using Tokens = std::vector<Token>;

Token MakeToken(TokenKind kind, std::string text);

} // namespace vazod::dbe::dialect
