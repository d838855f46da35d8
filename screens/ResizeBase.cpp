#include "ResizeBase.h"

#include <QtGlobal>
#include <algorithm>

namespace tarpen {

namespace {

// The smallest base that meets the length: the nearer the scale lies to a whole number, the larger
// it is. The length itself always meets it, so the search ends there at the latest.
int baseFor(int length, double scale) {
    const int step = std::max(1, qRound(scale));
    const int device = qRound(length * scale);
    int base = 0;
    while ((device - qRound(base * scale)) % step != 0)
        ++base;
    return base;
}

} // namespace

QSize resizeBaseFor(QSize clientSize, double scale) {
    return {baseFor(clientSize.width(), scale), baseFor(clientSize.height(), scale)};
}

} // namespace tarpen
