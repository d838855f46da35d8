#include "ResidentPages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarpen {

void releaseResidentPages(const void* data, std::size_t size) {
#ifdef __linux__
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!data || pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    if (end <= first)
        return;
    void* pages = reinterpret_cast<void*>(first);
    // Memory shared with the display server is freed for both; anything else, or a system that
    // refuses, has this process's copy of the pages dropped.
    if (madvise(pages, end - first, MADV_REMOVE) != 0)
        madvise(pages, end - first, MADV_DONTNEED);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace tarpen
