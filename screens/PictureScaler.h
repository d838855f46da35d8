#pragma once

#include <QImage>
#include <QSize>

namespace tarpen {

// Scales an opaque picture to `size`, across and down independently, smoothly: every output
// pixel is a weighted mean of the source pixels under it (a tent filter as wide as one output
// pixel, never narrower than one source pixel), so a reduced picture keeps its fine detail
// without stair steps and an enlarged one has no blocks. The work is done on the calling thread;
// the toolkit's own smooth scaling hands large pictures to a pool of helper threads and waits for
// them. Returns a null image when `source` is null, `size` is empty or memory runs out.
QImage smoothlyScaled(const QImage& source, QSize size);

} // namespace tarpen
