#pragma once

#include <QRect>
#include <QSize>

namespace tarpen {

// Lengths are stored in twips, 1/1440 inch: fifteen of them make one pixel at 96 dpi.
// Qt works in device-independent pixels of 1/96 inch and scales them to the screen itself.
inline constexpr int TwipsPerPixel = 15;

// Point sizes turn into pixel heights of the em at 96 dpi.
inline constexpr double PixelsPerPoint = 96.0 / 72.0;

inline constexpr int pixelsFromTwips(int twips) {
    return twips / TwipsPerPixel;
}

int pixelsFromPoints(double points);

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;

    QRect toPixels() const {
        return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                pixelsFromTwips(height)};
    }
};

struct TwipsSize {
    int width;
    int height;

    QSize toPixels() const { return {pixelsFromTwips(width), pixelsFromTwips(height)}; }
};

} // namespace tarpen
