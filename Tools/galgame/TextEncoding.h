#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

// What a text file that is not valid UTF-8 most likely is.
struct EncodingGuess {
    std::string name;      // for iconv and the author: "GB18030", "BIG5", "UTF-16LE", "UTF-16BE"
    int firstBadLine = 1;  // the 1-based line of the first byte that is not UTF-8
};

// Nothing for valid UTF-8 (with or without a byte order mark); else the likeliest encoding: UTF-16 by its
// byte order mark or by the zero bytes of ASCII letters, Big5 when many second bytes fall where only Big5
// puts them, else GB18030 (which covers GBK and GB2312).
std::optional<EncodingGuess> GuessEncoding(std::string_view bytes);

// `bytes` in `encoding` as UTF-8 through the C library's iconv; nothing when it does not convert, or when the
// C library has no iconv.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& encoding);

// The text files under `folder`, in all its sub-folders: scripts, configs and assets (.txt, .json, .asset).
std::vector<std::filesystem::path> TextFilesUnder(const std::filesystem::path& folder);

}  // namespace GalgameTool
