/*
 * Lays the characters of a value into an edit mask and returns the text to show. ParseMask first
 * takes the option fields off the end of the mask string, then FormatMaskText walks the mask once
 * with its own index into the value, so value characters beyond the last mask position are
 * dropped.
 */
#include "core/EditMask.h"

#include <cctype>

namespace vazod::core {
namespace {

bool IsDataChar(char c) {
    switch (c) {
    case '9':
    case '0':
    case '#':
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c': return true;
    default: return false;
    }
}

struct MaskParts {
    std::string mask;
    bool saveLiterals = true;
    char blank = '_';
};

// Fields are read from the right, so "99/99;_" sets only the blank and keeps the literals setting,
// while "99/99;0;_" sets both.
MaskParts ParseMask(const std::string &editMask) {
    MaskParts p;
    // The last two ';'-fields are options only when they are single characters.
    size_t last = editMask.rfind(';');
    if (last != std::string::npos && last + 2 == editMask.size()) {
        p.blank = editMask[last + 1];
        std::string rest = editMask.substr(0, last);
        size_t second = rest.rfind(';');
        if (second != std::string::npos && second + 2 == rest.size()) {
            p.saveLiterals = rest[second + 1] != '0';
            p.mask = rest.substr(0, second);
        } else {
            p.mask = rest;
        }
    } else {
        p.mask = editMask;
    }
    return p;
}

} // namespace

std::string FormatMaskText(const std::string &editMask, const std::string &value) {
    const MaskParts p = ParseMask(editMask);
    std::string out;
    size_t vi = 0;
    int caseMode = 0; // 1 upper, -1 lower
    for (size_t i = 0; i < p.mask.size(); ++i) {
        char m = p.mask[i];
        // Tested before the single signs; otherwise '<' would select lower case and the '>' after
        // it upper case.
        if (m == '<' && i + 1 < p.mask.size() && p.mask[i + 1] == '>') {
            caseMode = 0;
            ++i;
            continue;
        }
        if (m == '>') {
            caseMode = 1;
            continue;
        }
        if (m == '<') {
            caseMode = -1;
            continue;
        }
        if (m == '!') continue;
        bool literal = !IsDataChar(m);
        if (m == '\\' && i + 1 < p.mask.size()) {
            m = p.mask[++i];
            literal = true;
        }
        if (literal) {
            out += m;
            // The value's own literal is stepped over without being compared with the mask's.
            if (p.saveLiterals && vi < value.size()) ++vi;
            continue;
        }
        char c = vi < value.size() ? value[vi++] : p.blank;
        if (caseMode > 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (caseMode < 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += c;
    }
    return out;
}

} // namespace vazod::core
