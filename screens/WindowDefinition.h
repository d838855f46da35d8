#pragma once

#include "Colours.h"
#include "Identifiers.h"
#include "Units.h"

#include <optional>
#include <span>

namespace tarpen {

enum class ControlKind { CommandButton, Label, PictureView };

// Every label and button font is the same bold sans serif with Cyrillic letters; only the size
// and the slant differ.
struct FontDefinition {
    double points;
    bool italic = false;
};

// How a picture view shows its picture.
enum class PictureSizing {
    Natural,   // pixel for pixel from the top-left corner
    Stretched, // scaled to fill the view, across and down independently
};

enum class PictureFormat { Bmp, Jpeg };

struct PictureDefinition {
    const char* resource; // path in the program's resources
    PictureFormat format;
    QSize pixels; // the stored picture's own size
    PictureSizing sizing;
};

struct ControlDefinition {
    ControlId id;
    ControlKind kind;
    const char* text; // UTF-8; empty for a picture view
    TwipsRect rect;
    std::optional<StoredColour> backColour; // labels only; none means the button-face colour
    FontDefinition font;
    int tabIndex; // -1 for a picture view, which has none
    std::optional<PictureDefinition> picture = std::nullopt;
};

struct WindowDefinition {
    FormId id;
    const char* caption; // UTF-8
    TwipsSize clientSize;
    StoredColour backColour;
    std::span<const ControlDefinition> controls;

    const ControlDefinition* control(ControlId id) const;
};

const WindowDefinition& definitionOf(FormId id);

} // namespace tarpen
