#include "forms/EnterNavigation.h"

#include "ui/GridNavigation.h"

namespace vazod::saidas {

void EnterKeyNavigation(ui::TForm &form, QChar &Key, bool gridSiteExempt) {
    if (Key != QChar(13)) return;
    QWidget *focused = form.ActiveControl();
    if (ui::TDBGridNavigation *grid = ui::AsDBGrid(focused)) {
        // The grid receives the Enter as well.
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next < grid->FieldCount() ? next : 0);
        return;
    }
    if (ui::IsMemo(focused) || (gridSiteExempt && ui::IsGridSite(focused))) return;
    Key = QChar(); // swallowed
    form.SelectNext();
}

} // namespace vazod::saidas
