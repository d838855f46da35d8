#pragma once

#include <QSize>

namespace tarpen {

// The base size a window advertises to the window manager, in the toolkit's pixels. At a scale
// other than 1 the toolkit advertises a resize step of the scale rounded, in device pixels, with
// the base size scaled and rounded; a window manager keeps the client area at the base plus whole
// steps. Chosen so that `clientSize` at `scale`, rounded to device pixels, is one of those sizes:
// otherwise the window manager would trim pixels off it. The smallest such base, since a window
// manager given no least size keeps the window at least that large. `scale` must be the toolkit's
// exact factor, so that both round alike. Never negative: some window managers take a negative
// base for an enormous window.
QSize resizeBaseFor(QSize clientSize, double scale);

} // namespace tarpen
