#pragma once
// The two pictures of the error dialog, drawn here rather than shipped as files:
// the background (a light-blue frame, a blue band with the system's name on the
// left, white elsewhere) and the message icon (a dark-blue disc with a white
// exclamation mark).

#include <QPixmap>

namespace vazod::saidas {

// 479 x 209.
QPixmap ErrorBackgroundPicture();
// 48 x 49, transparent around the disc.
QPixmap ErrorIconPicture();

} // namespace vazod::saidas
