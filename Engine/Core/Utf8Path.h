#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Paths from and to UTF-8 text. The tree keeps every name as UTF-8; std::filesystem::path built from a
// plain std::string reads it in the system's narrow encoding, which on Windows is the ANSI code page and
// breaks Chinese names. These go through char8_t, which is UTF-8 everywhere.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace Engine
