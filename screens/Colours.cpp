/*
 * Turns the stored colours into QColor. A flagged value looks up its low-byte index in the
 * palette's active group. Any other value with a nonzero top byte is invalid. The rest are
 * unpacked as red, green and blue.
 */
#include "Colours.h"

namespace tarpen {

namespace {

QColor systemColourFrom(int index, const QPalette& palette) {
    switch (index) {
    case MenuTextIndex:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case ButtonFaceIndex:
        return palette.color(QPalette::Active, QPalette::Button);
    case ButtonTextIndex:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    // Any other index gives an invalid QColor.
    default:
        return {};
    }
}

} // namespace

QColor decodeColour(StoredColour colour, const QPalette& palette) {
    if (isSystemColour(colour))
        return systemColourFrom(static_cast<int>(colour & 0xFFu), palette);
    if (colour & 0xFF000000u)
        return {};
    // Red is the low byte: 0x000080FF gives (255, 128, 0).
    const int red = static_cast<int>(colour & 0xFFu);
    const int green = static_cast<int>((colour >> 8) & 0xFFu);
    const int blue = static_cast<int>((colour >> 16) & 0xFFu);
    return QColor(red, green, blue);
}

} // namespace tarpen
