/*
 * Works out how long a sound plays from its container's headers, without decoding samples, and
 * says why a clip is refused. Both public functions open the file afresh through ScanAudio, which
 * tells the container from the first 12 bytes and passes the stream and the file's size to the WAV
 * or Ogg reader. Zero seconds stands for unknown and so passes the length limit; header problems
 * are reported for WAV files only.
 */
#include "Engine/Resources/AudioClipHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "Engine/Core/Format.h"

namespace Engine {
namespace {

using Byte = std::uint8_t;

bool ReadBytes(std::istream& stream, Byte* out, std::size_t count) {
    stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(stream.gcount()) == count;
}

// Goes from the last, most significant byte down: 44 AC 00 00 gives 0xAC44, which is 44100.
// `count` may be 8 at most.
std::uint64_t LittleEndian(const Byte* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// `bytes` must hold at least as many bytes as the tag has characters; the tag's closing zero is
// not compared.
bool HasTag(const Byte* bytes, const char* tag) {
    return std::memcmp(bytes, tag, std::strlen(tag)) == 0;
}

std::uint64_t FileSize(std::istream& stream) {
    // Flags left by a failed read would make tellg return -1.
    stream.clear();
    stream.seekg(0, std::ios::end);
    auto end = stream.tellg();
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

struct WavScan {
    float seconds = 0;
    std::optional<std::string> problem;
};

// RIFF/WAVE: chunks of id, little-endian size and an even-padded body. The byte rate of "fmt " divides the
// size of "data" (clamped to what the file holds, for files written while streaming).
WavScan ScanWav(std::istream& stream, std::uint64_t fileSize) {
    std::uint64_t byteRate = 0;
    // The first chunk follows "RIFF", the file's size field and "WAVE", 4 bytes each.
    std::uint64_t position = 12;
    for (int chunks = 0; position + 8 <= fileSize; ++chunks) {
        if (chunks == MaxWavChunks)
            return {0, Format("has more than {0} chunks before its sound", MaxWavChunks)};
        // Each chunk is reached from its absolute position, so it does not matter how much of the
        // previous body was read.
        stream.seekg(static_cast<std::streamoff>(position));
        std::array<Byte, 8> header{};
        if (!ReadBytes(stream, header.data(), header.size())) return {};
        std::uint64_t size = LittleEndian(&header[4], 4);
        if (HasTag(header.data(), "fmt ")) {
            std::array<Byte, 12> format{};
            if (size < format.size() || !ReadBytes(stream, format.data(), format.size())) return {};
            // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample
            // rate (4).
            byteRate = LittleEndian(&format[8], 4);
        } else if (HasTag(header.data(), "data")) {
            // "fmt " has to come before "data", or there is nothing to divide by.
            if (byteRate == 0) return {};
            std::uint64_t available = fileSize - (position + 8);
            // At 176400 bytes a second (44.1 kHz, stereo, 16 bit), 1764000 bytes play 10 seconds.
            WavScan scan{static_cast<float>(static_cast<double>(std::min(size, available)) /
                                            static_cast<double>(byteRate)),
                         std::nullopt};
            if (size > available + MaxWavMissingBytes)
                scan.problem = Format("declares {0} bytes of sound but holds {1}", size, available);
            return scan;
        }
        // The size leaves out the header and the pad byte: a body of 5 bytes advances by 8 + 5 + 1
        // = 14. In 64 bits even the largest 32-bit size cannot wrap the position.
        position += 8 + size + (size & 1);
    }
    return {};
}

struct OggStream {
    std::uint32_t serial = 0;
    double rate = 0;
    std::uint64_t preSkip = 0;
};

// The first page holds the codec's identification packet: Vorbis ("\x01vorbis", rate after version and
// channels) or Opus ("OpusHead", pre-skip, always 48 kHz granules).
bool ReadOggIdentification(std::istream& stream, OggStream& out) {
    std::array<Byte, 27> page{};
    stream.seekg(0);
    if (!ReadBytes(stream, page.data(), page.size()) || !HasTag(page.data(), "OggS")) return false;
    out.serial = static_cast<std::uint32_t>(LittleEndian(&page[14], 4));
    // Byte 26 counts the table's entries, one byte each, so skipping that many lands on the first
    // packet.
    stream.seekg(page[26], std::ios::cur);  // the segment table
    std::array<Byte, 19> packet{};
    if (!ReadBytes(stream, packet.data(), packet.size())) return false;
    if (packet[0] == 0x01 && HasTag(&packet[1], "vorbis")) {
        // The rate starts at byte 12: 7 bytes of tag, 4 of version and 1 of channels come before
        // it.
        out.rate = static_cast<double>(LittleEndian(&packet[12], 4));
        return out.rate > 0;
    }
    if (HasTag(packet.data(), "OpusHead")) {
        out.preSkip = LittleEndian(&packet[10], 2);
        out.rate = 48000;
        return true;
    }
    return false;
}

// The granule position of the stream's last page, searched for in the file's last 64 KiB.
bool ReadLastGranule(std::istream& stream, std::uint64_t fileSize, std::uint32_t serial,
                     std::uint64_t& granule) {
    // An Ogg page is at most 65307 bytes long, so a last page that ends the file fits in the
    // window whole.
    constexpr std::uint64_t Window = 64 * 1024;
    std::uint64_t start = fileSize > Window ? fileSize - Window : 0;
    std::string tail(static_cast<std::size_t>(fileSize - start), '\0');
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(start));
    if (!ReadBytes(stream, reinterpret_cast<Byte*>(tail.data()), tail.size())) return false;
    // Searches backwards from the end. A match at 0 has to stop the loop: at - 1 would wrap to
    // npos and search the whole tail again.
    for (std::size_t at = tail.rfind("OggS"); at != std::string::npos;
         at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
        // Shorter than a page's fixed header, so its fields would lie beyond the buffer.
        if (at + 27 > tail.size()) continue;
        const auto* page = reinterpret_cast<const Byte*>(tail.data() + at);
        // Pages of another stream in the same file carry that stream's own positions.
        if (static_cast<std::uint32_t>(LittleEndian(&page[14], 4)) != serial) continue;
        granule = LittleEndian(&page[6], 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        return true;
    }
    return false;
}

float ReadOggLength(std::istream& stream, std::uint64_t fileSize) {
    OggStream ogg;
    if (!ReadOggIdentification(stream, ogg)) return 0;
    std::uint64_t granule = 0;
    // The unsigned subtraction below needs a granule above the pre-skip. For Opus, granule 480312
    // with pre-skip 312 leaves 480000 samples, 10 seconds at 48 kHz.
    if (!ReadLastGranule(stream, fileSize, ogg.serial, granule) || granule <= ogg.preSkip) return 0;
    return static_cast<float>(static_cast<double>(granule - ogg.preSkip) / ogg.rate);
}

// The length of a WAV or Ogg file and, for a WAV, what is wrong with its header.
WavScan ScanAudio(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {};
    std::array<Byte, 12> start{};
    if (!ReadBytes(stream, start.data(), start.size())) return {};
    std::uint64_t fileSize = FileSize(stream);
    if (HasTag(start.data(), "RIFF") && HasTag(&start[8], "WAVE")) return ScanWav(stream, fileSize);
    if (HasTag(start.data(), "OggS")) return {ReadOggLength(stream, fileSize), std::nullopt};
    return {};
}

}  // namespace

float ReadAudioLengthSeconds(const std::filesystem::path& file) {
    return ScanAudio(file).seconds;
}

std::optional<std::string> AudioClipProblem(const std::filesystem::path& file) {
    WavScan scan = ScanAudio(file);
    if (scan.problem) return scan.problem;
    if (scan.seconds > MaxAudioClipSeconds)
        return Format("plays {0} seconds, longer than {1}", scan.seconds, MaxAudioClipSeconds);
    return std::nullopt;
}

}  // namespace Engine
