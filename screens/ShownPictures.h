#pragma once

#include "WindowDefinition.h"

#include <QImage>
#include <QString>

namespace tarpen {

// What a picture view shows: its stored picture at natural size, or scaled to the view's size,
// in device pixels. At 96 dpi every view shows a copy made once at build time by the same code,
// so that a window shows its picture there without decoding or scaling it. The copy holds the
// pixels as the toolkit's 32-bit RGB images do on the machine that builds it, row after row from
// the top.

inline constexpr char ShownPictureFolder[] = ":/shown/";

// The file name of the copy of the picture stored at `resource`: the stored file's name with
// ".pixels" for its extension ("form6-portrait.pixels").
QString shownPictureName(const char* resource);

// The part of the window the picture covers: the view's size, or the picture's own at natural
// size. The copy made at build time has this size.
QSize coveredSize(const ControlDefinition& view);

// `stored` as the view shows it on a screen of `devicePixelRatio` device pixels to a window
// pixel: smoothly scaled, but at natural size and ratio 1 pixel for pixel. Null when `stored`
// is null or memory runs out.
QImage shownPicture(const ControlDefinition& view, const QImage& stored, qreal devicePixelRatio);

} // namespace tarpen
