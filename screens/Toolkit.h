#pragma once

namespace tarpen {

// Prepares the application object before the first window: the classic widget style, the fonts
// and the program's icon.
void prepareToolkit();

} // namespace tarpen
