#pragma once

#include <filesystem>

namespace Engine {

// The play length in seconds of a WAV file (from its format and data chunks) or an Ogg Vorbis or Opus file
// (from the identification header and the granule position of the last page). 0 when it cannot tell.
float ReadAudioLengthSeconds(const std::filesystem::path& file);

}  // namespace Engine
