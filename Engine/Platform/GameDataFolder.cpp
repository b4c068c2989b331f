/*
 * Turns a game's name into a usable folder name and decides between that folder and the shared
 * one. SafeFolderName applies its steps in a fixed order, because later ones repair what earlier
 * ones can leave behind.
 */
#include "Engine/Platform/GameDataFolder.h"

#include <array>
#include <system_error>

#include "Engine/Core/Text.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine {
namespace {

constexpr std::size_t MaxNameBytes = 100;

bool IsRefusedCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Device names Windows opens in every folder, whatever the extension: CON, PRN, AUX, NUL, COM0 to COM9 and
// LPT0 to LPT9 (superscript digits too), CONIN$ and CONOUT$.
bool IsDeviceName(std::string_view name) {
    // Just the part before the first dot counts, without trailing spaces: "NUL.txt" and "con .log"
    // both name devices.
    std::string stem = ToLowerAscii(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (std::string_view device : {"con", "prn", "aux", "nul", "conin$", "conout$"})
        if (stem == device) return true;
    if (!stem.starts_with("com") && !stem.starts_with("lpt")) return false;
    // "com1" leaves "1", a device; "com10" leaves "10", an ordinary name. Superscript digits take
    // two bytes in UTF-8, so they are compared as text.
    const std::string_view number = std::string_view(stem).substr(3);
    constexpr std::array<std::string_view, 3> superscripts = {"\u00B9", "\u00B2", "\u00B3"};
    if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
    for (std::string_view digit : superscripts)
        if (number == digit) return true;
    return false;
}

// The longest prefix of at most `bytes` bytes that does not cut a UTF-8 character.
std::string_view WholeCharacters(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // `end` is the first byte dropped; a continuation byte there means the cut falls inside a
    // character. With 34 three-byte characters and a limit of 100, it moves from 100 to 99 and
    // keeps 33.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string SafeFolderName(std::string_view name) {
    std::string safe;
    for (char c : name) safe += IsRefusedCharacter(static_cast<unsigned char>(c)) ? '_' : c;
    // Leading spaces go before the device test, so " con" becomes "_con". Trimming the end comes
    // last, because the cut may expose a space or dot.
    const std::size_t first = safe.find_first_not_of(' ');
    safe = first == std::string::npos ? std::string() : safe.substr(first);
    if (IsDeviceName(safe)) safe = "_" + safe;
    safe = std::string(WholeCharacters(safe, MaxNameBytes));
    while (!safe.empty() && (safe.back() == ' ' || safe.back() == '.')) safe.pop_back();
    return safe;
}

std::filesystem::path GameDataFolder(const std::filesystem::path& base, std::string_view gameName) {
    const std::filesystem::path shared = base / PathFromUtf8(SharedDataFolderName);
    const std::string name = SafeFolderName(gameName);
    if (name.empty()) return shared;
    const std::filesystem::path own = base / PathFromUtf8(name);
    std::error_code error;
    // Checked on every call: once the game's own folder exists it is chosen, even beside the
    // shared one.
    if (!std::filesystem::exists(own, error) && std::filesystem::is_directory(shared, error)) return shared;
    return own;
}

}  // namespace Engine
