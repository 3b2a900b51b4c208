#pragma once
// The small pictures above the tool-bar captions, drawn in code so they look the
// same on every desktop (no icon theme needed).

#include <QIcon>

namespace vazod::saidas {

enum class TToolGlyph { Preview, Print, Export, Send, Exit, Locate, Details, Chart };

// A small glyph, with a greyed variant for disabled buttons.
QIcon ToolGlyph(TToolGlyph glyph);

} // namespace vazod::saidas
