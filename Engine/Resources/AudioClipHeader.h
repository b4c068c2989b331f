#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The play length in seconds of a WAV file (from its format and data chunks) or an Ogg Vorbis or Opus file
// (from the identification header and the granule position of the last page). 0 when it cannot tell.
// A WAV with more than MaxWavChunks chunks before its sound gives 0.
float ReadAudioLengthSeconds(const std::filesystem::path& file);

// Bounds on a clip the game will take: its play length, the chunks its header walks, and how far the sound a
// WAV declares may pass the end of the file (a small file declaring gigabytes would make a player reserve
// them).
inline constexpr double MaxAudioClipSeconds = 4 * 60 * 60;
inline constexpr int MaxWavChunks = 1024;
inline constexpr std::uint64_t MaxWavMissingBytes = std::uint64_t{16} << 20;

// Why the clip at `file` is refused ("declares ... but holds ..."); nullopt when it is within the bounds
// (or not a WAV or Ogg file at all: then the player is the judge).
std::optional<std::string> AudioClipProblem(const std::filesystem::path& file);

}  // namespace Engine
