#include "DisplayCheck.h"

#include <QString>

#include <xcb/xcb.h>

namespace vazod::host {

std::string DisplayProblem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return "no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen)";
    // The connection Qt's xcb platform would make, tried first and closed again.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached) return {};
    return "cannot reach the display DISPLAY=" + qEnvironmentVariable("DISPLAY").toStdString() +
           " (is its X server running? QT_QPA_PLATFORM=offscreen runs without one)";
}

} // namespace vazod::host
