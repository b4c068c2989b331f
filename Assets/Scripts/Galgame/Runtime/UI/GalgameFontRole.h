#pragma once

#include <cstdint>

namespace GalgameFramework {

// Which of the game's three fonts a text node uses. Stored as a 32-bit number; an unknown number reads as
// `Regular`.
enum class GalgameFontRole : std::int32_t { Regular = 0, Bold = 1, Heavy = 2 };

}  // namespace GalgameFramework
