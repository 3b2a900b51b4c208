#pragma once
// The glyphs of the preview window's buttons, drawn rather than stored.

#include <QIcon>

namespace vazod::saidas {

enum class PreviewGlyph { Exit, Print, First, Prior, Next, Last };

QIcon MakePreviewGlyph(PreviewGlyph glyph, int size);

} // namespace vazod::saidas
