#include "ResizeBase.h"

#include <QtGlobal>
#include <algorithm>

namespace tarpen {

namespace {

// More than enough bases to meet every remainder of a step the toolkit rounds from a scale.
constexpr int BasesTried = 16;

int baseFor(int length, double scale) {
    const int step = std::max(1, qRound(scale));
    const int device = qRound(length * scale);
    for (int base = 0; base < BasesTried; ++base) {
        if ((device - qRound(base * scale)) % step == 0)
            return base;
    }
    return 0;
}

} // namespace

QSize resizeBaseFor(QSize clientSize, double scale) {
    return {baseFor(clientSize.width(), scale), baseFor(clientSize.height(), scale)};
}

} // namespace tarpen
