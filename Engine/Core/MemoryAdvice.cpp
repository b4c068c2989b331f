/*
 * Works out which whole huge pages lie inside a buffer and advises the kernel about those alone.
 */
#include "Engine/Core/MemoryAdvice.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {

void AdviseLargeBuffer([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down, so memory outside the buffer is left out: 5 MiB
    // starting 1 MiB past a boundary gives 4 MiB.
    const std::uintptr_t first = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(HugePage - 1);
    if (data == nullptr || last <= first) return;
    // Only advice: a refusal leaves ordinary pages, which work the same.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace Engine
