#pragma once

#include <cstddef>

namespace Engine {

// Tells the system that the buffer at `data` will be filled whole and kept: on Linux (Android included) its
// whole 2 MiB stretches are asked for as transparent huge pages, which makes filling a buffer of tens of
// megabytes cost a few page faults instead of thousands. Elsewhere, and for small buffers, it does nothing.
void AdviseLargeBuffer(void* data, std::size_t bytes);

}  // namespace Engine
