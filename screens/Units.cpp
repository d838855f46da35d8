/*
 * Rounds to the nearest whole pixel: 12 points give 16.
 */
#include "Units.h"

#include <cmath>

namespace tarpen {

int pixelsFromPoints(double points) {
    return static_cast<int>(std::lround(points * PixelsPerPoint));
}

} // namespace tarpen
