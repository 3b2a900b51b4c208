#include "plugin/ReportEntry.h"

#include "core/DateTime.h"
#include "data/RotinasBanco.h"
#include "outputs_register/U_Relatorio_Saida_icms_ipi.h"
#include "plugin/ClockCheck.h"
#include "plugin/SharedInstances.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

void OpenOutputsRegister(bool modal) {
    ui::TApplication &app = ui::Application();
    auto *window = app.Own(new TF_Relatorio_Saida_icms_ipi(app.MainWindow()));
    F_Relatorio_Saida_icms_ipi = window;
    window->DoCreate();

    // A failing clock query reaches the host; the window stays hidden and alive
    // until the application frees it (or a later call replaces the reference).
    const core::TDateTime server = DataServidor();
    const core::TDateTime local = LocalClock(server);

    if (!modal) {
        window->show();
        return;
    }
    if (ServerClockTooFar(server, local)) {
        ui::MessageDlg(kClockWarning, ui::TMsgDlgType::mtWarning, {ui::TMsgDlgBtn::mbOK}, 0);
    } else {
        ui::RunModal(window);
    }
    window->Free();
}

} // namespace vazod::saidas
