/*
 * Finds a picture's declared size by reading no further than the bytes that hold it, and judges a
 * size against the limits. ReadPictureSize tells the format from the first bytes and hands the
 * stream, placed right after the signature, to the PNG or JPEG reader; both pass what they find
 * through Checked. PictureSizeProblem works on the numbers alone and opens no file.
 */
#include "Engine/Render/PictureHeader.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "Engine/Core/Format.h"

namespace Engine {
namespace {

using Byte = std::uint8_t;

bool ReadBytes(std::istream& stream, Byte* out, std::size_t count) {
    stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(stream.gcount()) == count;
}

std::uint32_t BigEndian32(const Byte* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

unsigned BigEndian16(const Byte* bytes) {
    return (unsigned{bytes[0]} << 8) | unsigned{bytes[1]};
}

std::optional<PictureSize> Checked(std::uint32_t width, std::uint32_t height) {
    // Keeps both casts to int in range, and the 64-bit product in PictureSizeProblem at 2^60 or
    // less for sizes that come from here.
    constexpr std::uint32_t Limit = 1u << 30;
    if (width == 0 || height == 0 || width > Limit || height > Limit) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
std::optional<PictureSize> ReadPngSize(std::istream& stream) {
    std::array<Byte, 16> chunk{};
    if (!ReadBytes(stream, chunk.data(), chunk.size())) return std::nullopt;
    if (chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R') return std::nullopt;
    return Checked(BigEndian32(&chunk[8]), BigEndian32(&chunk[12]));
}

// A start-of-frame marker carries the size: C0..CF except DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(Byte marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length field: TEM, the restart markers, start and end of image.
bool IsStandalone(Byte marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

// Walks the segments after the start-of-image marker up to the first frame header.
std::optional<PictureSize> ReadJpegSize(std::istream& stream) {
    for (;;) {
        Byte marker = 0;
        if (!ReadBytes(stream, &marker, 1) || marker != 0xFF) return std::nullopt;
        // Fill bytes of FF may stand before a marker, so FF FF C0 is read as marker C0.
        do {
            if (!ReadBytes(stream, &marker, 1)) return std::nullopt;
        } while (marker == 0xFF);
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or scan before any frame
        if (IsStandalone(marker)) continue;
        std::array<Byte, 2> lengthBytes{};
        if (!ReadBytes(stream, lengthBytes.data(), 2)) return std::nullopt;
        unsigned length = BigEndian16(lengthBytes.data());
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            std::array<Byte, 5> frame{};  // precision, height, width
            // A length of 7 is its own two bytes plus the five read here.
            if (length < 7 || !ReadBytes(stream, frame.data(), frame.size())) return std::nullopt;
            // Height comes before width: 08 01 E0 02 80 is 640 wide and 480 high.
            return Checked(BigEndian16(&frame[3]), BigEndian16(&frame[1]));
        }
        // The length counts its own two bytes, already read, so a segment of length 16 has 14 left
        // to skip.
        stream.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
        if (!stream) return std::nullopt;
    }
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::array<Byte, 8> start{};
    // Two bytes settle a JPEG, and ReadJpegSize needs the stream right behind them; the other six
    // are read for the PNG test alone.
    if (!ReadBytes(stream, start.data(), 2)) return std::nullopt;
    if (start[0] == 0xFF && start[1] == 0xD8) return ReadJpegSize(stream);
    if (!ReadBytes(stream, start.data() + 2, 6)) return std::nullopt;
    constexpr std::array<Byte, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (start == PngSignature) return ReadPngSize(stream);
    return std::nullopt;
}

std::optional<std::string> PictureSizeProblem(PictureSize size) {
    // Widened before multiplying, as two sides within int can have a product beyond it. The total
    // is a bound of its own: 16384 × 4096 just fits, 16384 × 16384 does not.
    const std::int64_t pixels = std::int64_t{size.width} * size.height;
    if (size.width <= MaxPictureSide && size.height <= MaxPictureSide && pixels <= MaxPicturePixels)
        return std::nullopt;
    return Format("{0} × {1} pixels is larger than {2} per side or {3} in all", size.width, size.height,
                  MaxPictureSide, MaxPicturePixels);
}

}  // namespace Engine
