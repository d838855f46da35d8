#pragma once

#include <QImage>
#include <QString>

namespace picturetool {

// The program's icon: one .ico of three images, 32 x 32 in 2 colours, 32 x 32 in 16 colours and
// 16 x 16 in 16 colours. Pure magenta in the drawings is the transparent part.
bool writeIcon(const QImage& large, const QImage& small, const QString& path);

} // namespace picturetool
