#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace tarpen {

// A colour as the window definitions store it: 0x00BBGGRR, or, with the top bit set,
// the index of a system colour in its low byte.
using StoredColour = std::uint32_t;

inline constexpr StoredColour SystemColourFlag = 0x80000000u;

// The system colours the windows use.
inline constexpr int MenuTextIndex = 7;    // back colour of the welcome and question windows
inline constexpr int ButtonFaceIndex = 15; // button faces, and labels without a colour of their own
inline constexpr int ButtonTextIndex = 18; // the text of every label and button

inline constexpr StoredColour systemColour(int index) {
    return SystemColourFlag | static_cast<StoredColour>(index);
}

inline constexpr StoredColour MenuText = systemColour(MenuTextIndex);
inline constexpr StoredColour ButtonFace = systemColour(ButtonFaceIndex);
inline constexpr StoredColour ButtonText = systemColour(ButtonTextIndex);

inline constexpr bool isSystemColour(StoredColour colour) {
    return colour & SystemColourFlag;
}

// Turns a stored colour into a QColor. System colours are looked up in the given palette at
// every call, so a change of the colour scheme shows at the next paint. An index the windows do
// not use gives an invalid colour.
QColor decodeColour(StoredColour colour, const QPalette& palette);

} // namespace tarpen
