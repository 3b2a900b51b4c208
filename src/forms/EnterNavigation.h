#pragma once
// The Enter key of the library's windows: Enter moves to the next control, except
// in memos (a new line) and data grids (the next column, wrapping to the first).

#include <QChar>

#include "ui/Form.h"

namespace vazod::saidas {

// Applies the Enter rule to a key the form previews. `gridSiteExempt`: the inner
// site of the DevExpress-style grid also keeps its Enter (the simple windows); the
// print form base moves the focus on from it like from any other control.
void EnterKeyNavigation(ui::TForm &form, QChar &Key, bool gridSiteExempt);

} // namespace vazod::saidas
