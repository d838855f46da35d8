#pragma once

#include <QList>
#include <QRect>

namespace tarpen {

// Where the frame of a window shown again goes. FRAME is where it was left, SCREENS_THEN the
// available areas of the screens at that moment, SCREENS_NOW those of the screens that exist now.
// The frame stays where it is when all of it that lay on the screens then lies on them still: a
// player may leave a window partly off the screens, and it comes back so. Otherwise it is moved
// the least distance that puts it wholly inside one screen; a frame that fits in no screen is put
// with its top-left corner, and so its caption, inside the nearest one.
QRect placeOnScreens(const QRect& frame, const QList<QRect>& screensThen,
                     const QList<QRect>& screensNow);

} // namespace tarpen
