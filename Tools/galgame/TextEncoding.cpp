/*
 * Guesses the encoding of text that is not plain UTF-8, converts it through iconv and finds the
 * text files of a folder. The guess goes from the strongest evidence to the weakest: UTF-8
 * validity, then UTF-16 marks or zero bytes, then the spread of Big5 second bytes, with GB18030 as
 * what remains. The Big5 test itself calls the converter, so the guess depends on iconv being
 * there.
 */
#include "Tools/galgame/TextEncoding.h"

#if __has_include(<iconv.h>)
#include <iconv.h>
#define GALGAME_HAVE_ICONV 1
#endif

#include <algorithm>
#include <cerrno>

#include "Engine/Core/Text.h"

namespace GalgameTool {
namespace {

int LineOf(std::string_view bytes, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) line += bytes[i] == '\n' ? 1 : 0;
    return line;
}

// UTF-16 by its byte order mark, or by ASCII letters' zero bytes on one side of most pairs.
std::optional<std::string> Utf16Kind(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return "UTF-16LE";
    if (bytes.starts_with("\xFE\xFF")) return "UTF-16BE";
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        evenZeros += bytes[i] == '\0' ? 1 : 0;
        oddZeros += bytes[i + 1] == '\0' ? 1 : 0;
    }
    const std::size_t pairs = bytes.size() / 2;
    // Zeros must fill over a quarter of the pairs on one side and be over four times as many as on
    // the other. "Hi" as 48 00 69 00 has 2 pairs, 2 odd zeros and no even ones: 8 > 2 and 0 < 2,
    // so little endian.
    if (pairs > 0 && oddZeros * 4 > pairs && evenZeros * 4 < oddZeros) return "UTF-16LE";
    if (pairs > 0 && evenZeros * 4 > pairs && oddZeros * 4 < evenZeros) return "UTF-16BE";
    return std::nullopt;
}

// Big5 puts many second bytes in 0x40–0x7E; GB2312 never does and GBK only for rare characters.
bool LooksLikeBig5(std::string_view bytes) {
    std::size_t pairs = 0, lowTrails = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x81 stand alone and start no pair.
        if (lead < 0x81) continue;
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        ++pairs;
        lowTrails += trail >= 0x40 && trail <= 0x7E ? 1 : 0;
        // Steps over the second byte, which would otherwise be taken for the lead of another pair.
        ++i;
    }
    // Over a fifth of the pairs must have a low second byte: of 10 pairs, 2 are too few and 3 are
    // enough. The whole text must also convert, so without iconv the answer is always no.
    return pairs > 0 && lowTrails * 5 > pairs && ConvertToUtf8(bytes, "BIG5").has_value();
}

}  // namespace

std::optional<EncodingGuess> GuessEncoding(std::string_view bytes) {
    std::string_view body = bytes;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    const std::size_t bad = Engine::FirstInvalidUtf8(body);
    // A zero byte is valid UTF-8, so validity alone does not settle it: ASCII letters stored as
    // UTF-16 without a mark would pass.
    if (bad == std::string_view::npos && body.find('\0') == std::string_view::npos) return std::nullopt;
    if (auto utf16 = Utf16Kind(bytes)) return EncodingGuess{*utf16, 1};
    if (bad == std::string_view::npos) return std::nullopt;
    return EncodingGuess{LooksLikeBig5(body) ? "BIG5" : "GB18030", LineOf(body, bad)};
}

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& encoding) {
#ifndef GALGAME_HAVE_ICONV
    // A C library without iconv (some cross targets): lint still reports, it does not convert.
    (void)bytes;
    (void)encoding;
    return std::nullopt;
#else
    iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string input(bytes);
    // Four output bytes for each input byte, plus a little slack, let a single iconv call do the
    // work; a full buffer would make the call fail and the result empty.
    std::string output(bytes.size() * 4 + 16, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    // Cuts the unused tail, which still holds the zero fill.
    output.resize(output.size() - outLeft);
    // iconv keeps a UTF-16 byte order mark as U+FEFF; a UTF-8 file needs none.
    if (output.starts_with("\xEF\xBB\xBF")) output.erase(0, 3);
    return output;
#endif
}

std::vector<std::filesystem::path> TextFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(error) &&
            (extension == ".txt" || extension == ".json" || extension == ".asset"))
            files.push_back(it->path());
    }
    // The walk's order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace GalgameTool
