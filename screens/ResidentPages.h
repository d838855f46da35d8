#pragma once

#include <cstddef>

namespace tarpen {

// Gives the memory pages wholly inside [data, data + size) back to the system. What lies there
// must not be read again before it is written anew (a back buffer that is repainted whole), or
// must be read again from its file (a picture in the program's own read-only data). Does nothing
// where the system offers no way to do so.
void releaseResidentPages(const void* data, std::size_t size);

} // namespace tarpen
