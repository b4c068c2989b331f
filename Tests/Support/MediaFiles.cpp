/*
 * Builds small media files in memory as byte strings, field by field, through helpers that append
 * integers in a chosen byte order. PNG and JPEG take big-endian numbers, WAV and Ogg little-endian
 * ones. Lengths must agree with the bytes that follow them, while checksums are left at zero.
 */
#include "Support/MediaFiles.h"

namespace TestSupport {
namespace {

// Writes the lowest `bytes` bytes of `value`, highest first: 13 in 4 bytes gives 00 00 00 0D.
// Higher bits are dropped silently.
void AppendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The single segment entry holds the packet's length, so a packet must stay under 255 bytes; the
// two built below have 30 and 10.
std::string OggPage(std::uint64_t granule, std::uint32_t serial, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back('\0');  // header type
    AppendLittleEndian(page, granule, 8);
    AppendLittleEndian(page, serial, 4);
    AppendLittleEndian(page, 0, 4);  // sequence
    AppendLittleEndian(page, 0, 4);  // checksum (not checked)
    page.push_back(1);               // one segment
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

}  // namespace

std::string PngBytes(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // The length covers the chunk's data only: 4 for width, 4 for height and the 5 bytes after
    // them.
    AppendBigEndian(bytes, 13, 4);
    bytes += "IHDR";
    AppendBigEndian(bytes, width, 4);
    AppendBigEndian(bytes, height, 4);
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    AppendBigEndian(bytes, 0, 4);  // checksum (not checked)
    return bytes;
}

std::string JpegBytes(std::uint16_t width, std::uint16_t height, bool progressive) {
    std::string bytes = "\xFF\xD8";
    bytes += "\xFF\xE0";
    // A JPEG segment length counts its own two bytes: 2 + 14 here, 2 + 65 for the table and 2 + 9
    // for the frame header.
    AppendBigEndian(bytes, 16, 2);
    bytes += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    bytes += "\xFF\xFF\xFF\xDB";  // fill bytes before a marker are allowed
    AppendBigEndian(bytes, 67, 2);
    bytes += std::string(65, '\x01');
    bytes += progressive ? "\xFF\xC2" : "\xFF\xC0";
    AppendBigEndian(bytes, 11, 2);
    bytes.push_back(8);
    // Height comes before width in a JPEG frame header, the reverse of PNG.
    AppendBigEndian(bytes, height, 2);
    AppendBigEndian(bytes, width, 2);
    bytes += std::string("\x01\x01\x11\x00", 4);
    bytes += "\xFF\xD9";
    return bytes;
}

std::string WavBytes(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bitsPerSample,
                     std::uint32_t frames) {
    // Bytes per frame across all channels: 2 channels of 16 bits give 4, so 100 frames need 400
    // bytes of data.
    std::uint32_t blockAlign = channels * bitsPerSample / 8;
    std::uint32_t dataSize = frames * blockAlign;
    std::string body = "WAVE";
    body += "LIST";
    // The size stays 3 although 4 bytes follow, as RIFF leaves the pad byte out of it; a reader
    // must skip the pad to find "fmt ".
    AppendLittleEndian(body, 3, 4);
    body += std::string("abc\0", 4);  // odd size, padded
    body += "fmt ";
    AppendLittleEndian(body, 16, 4);
    AppendLittleEndian(body, 1, 2);
    AppendLittleEndian(body, channels, 2);
    AppendLittleEndian(body, sampleRate, 4);
    AppendLittleEndian(body, sampleRate * blockAlign, 4);
    AppendLittleEndian(body, blockAlign, 2);
    AppendLittleEndian(body, bitsPerSample, 2);
    body += "data";
    AppendLittleEndian(body, dataSize, 4);
    body += std::string(dataSize, '\0');
    std::string bytes = "RIFF";
    // Counts everything after this field, "WAVE" included, so the body has to be complete first.
    AppendLittleEndian(bytes, body.size(), 4);
    return bytes + body;
}

std::string OggVorbisBytes(std::uint32_t sampleRate, std::uint64_t lastGranule) {
    constexpr std::uint32_t Serial = 0x1234;
    std::string identification = "\x01vorbis";
    AppendLittleEndian(identification, 0, 4);  // version
    identification.push_back(2);               // channels
    AppendLittleEndian(identification, sampleRate, 4);
    identification += std::string(12, '\0');  // bit rates
    identification += std::string("\xB8\x01", 2);
    // The last granule is the stream's total sample count, so 88200 at 44100 Hz reads as 2
    // seconds.
    return OggPage(0, Serial, identification) + OggPage(lastGranule, Serial, std::string(10, '\x55'));
}

}  // namespace TestSupport
