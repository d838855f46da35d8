#include "ScreenPlace.h"

#include <QRegion>
#include <algorithm>
#include <optional>

namespace tarpen {

namespace {

QRegion united(const QList<QRect>& areas) {
    QRegion region;
    for (const QRect& area : areas)
        region += area;
    return region;
}

// The least move along one axis that puts [start, start + length) inside [from, from + room),
// or, when it is longer, makes both start together.
int placedOn(int start, int length, int from, int room) {
    return std::max(std::min(start, from + room - length), from);
}

qint64 squaredDistance(QPoint a, QPoint b) {
    const qint64 x = a.x() - b.x();
    const qint64 y = a.y() - b.y();
    return x * x + y * y;
}

} // namespace

QRect placeOnScreens(const QRect& frame, const QList<QRect>& screensThen,
                     const QList<QRect>& screensNow) {
    const QRegion shownThen = united(screensThen).intersected(frame);
    if (!shownThen.isEmpty() && shownThen.subtracted(united(screensNow)).isEmpty())
        return frame;

    // A screen the frame fits in wins over any it does not; among equals, the nearer one.
    std::optional<QRect> best;
    bool bestFits = false;
    qint64 bestDistance = 0;
    for (const QRect& screen : screensNow) {
        if (screen.isEmpty())
            continue;
        const QRect moved(placedOn(frame.x(), frame.width(), screen.x(), screen.width()),
                          placedOn(frame.y(), frame.height(), screen.y(), screen.height()),
                          frame.width(), frame.height());
        const bool fits = screen.contains(moved);
        const qint64 distance = squaredDistance(moved.topLeft(), frame.topLeft());
        if (!best || (fits && !bestFits) || (fits == bestFits && distance < bestDistance)) {
            best = moved;
            bestFits = fits;
            bestDistance = distance;
        }
    }
    return best.value_or(frame);
}

} // namespace tarpen
