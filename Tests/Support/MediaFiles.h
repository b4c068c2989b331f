#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

// Smallest byte images of media files that carry the header fields the engine reads; no pixel or sample
// data beyond what the headers describe is meaningful.

// Signature and IHDR chunk.
std::string PngBytes(std::uint32_t width, std::uint32_t height);

// Start of image, an APP0 segment, fill bytes, a quantisation table, then a frame header (baseline SOF0,
// or progressive SOF2).
std::string JpegBytes(std::uint16_t width, std::uint16_t height, bool progressive = false);

// RIFF/WAVE with a "LIST" chunk before "fmt " and `frames` frames of silence in "data".
std::string WavBytes(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bitsPerSample,
                     std::uint32_t frames);

// Two Ogg pages: the Vorbis identification packet, then a last page with `lastGranule`.
std::string OggVorbisBytes(std::uint32_t sampleRate, std::uint64_t lastGranule);

}  // namespace TestSupport
