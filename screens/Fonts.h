#pragma once

#include "WindowDefinition.h"

#include <QFont>
#include <QString>

namespace tarpen {

// The family the windows were laid out in. Where it is missing, or has no Cyrillic letters, the
// program's own bold sans serif stands in for it.
inline constexpr const char* PreferredFamily = "MS Sans Serif";
inline constexpr const char* BundledFamily = "PT Sans";

// Makes the bundled font known to the toolkit when neither the preferred family nor an installed
// copy of the bundled one is at hand. Returns the family every label and button will use.
QString chooseFontFamily();

// The font of a label or button: bold, at the pixel height of its point size at 96 dpi.
QFont fontFor(const FontDefinition& definition);

} // namespace tarpen
