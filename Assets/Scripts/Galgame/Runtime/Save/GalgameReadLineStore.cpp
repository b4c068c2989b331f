/*
 * Keeps the fingerprints of read lines in a set that is loaded and saved as a whole. MarkRead
 * raises the unsaved flag when it adds something, and Save writes only while that flag is up. Load
 * replaces the set, so lines marked since the last save are lost if it runs before Save.
 */
#include "Galgame/Runtime/Save/GalgameReadLineStore.h"

#include <charconv>
#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"

namespace GalgameFramework {

namespace {

// FNV-1a, 64 bits: stable across builds and platforms, unlike std::hash.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    // Unsigned, because a signed char would extend its sign for bytes above 0x7F and change the
    // hash between platforms.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

std::uint64_t GalgameReadLineStore::Fingerprint(std::string_view scriptPath, std::string_view speaker,
                                                std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The separator cannot occur inside a path, a speaker or a line of a script.
    Mix(hash, scriptPath);
    // Without a separator, "ab" + "c" and "a" + "bc" would hash alike.
    Mix(hash, "\n");
    Mix(hash, speaker);
    Mix(hash, "\n");
    Mix(hash, text);
    return hash;
}

bool GalgameReadLineStore::MarkRead(std::uint64_t fingerprint) {
    const bool added = read.insert(fingerprint).second;
    unsaved = unsaved || added;
    return added;
}

void GalgameReadLineStore::Load() {
    read.clear();
    unsaved = false;
    std::optional<std::string> text =
        Engine::DataDirectory::ReadWholeText(Engine::DataDirectory::FilePath(FileName));
    if (!text) return;
    // A full entry takes 16 digits and a newline, so 3400 bytes reserve room for 201 entries.
    read.reserve(text->size() / 17 + 1);
    const char* at = text->data();
    const char* end = at + text->size();
    while (at < end) {
        std::uint64_t value = 0;
        auto [stop, error] = std::from_chars(at, end, value, 16);
        // Only the leading digits count; the loop below skips the rest of the line, also after a
        // failed parse.
        if (error == std::errc()) read.insert(value);
        while (stop < end && *stop != '\n') ++stop;
        at = stop + 1;
    }
}

bool GalgameReadLineStore::Save() {
    if (!unsaved) return true;
    std::string text;
    text.reserve(read.size() * 17);
    char buffer[17];
    for (std::uint64_t value : read) {
        // A 64-bit value has at most 16 hex digits, so the buffer always suffices and `error`
        // needs no check.
        auto [stop, error] = std::to_chars(buffer, buffer + 16, value, 16);
        text.append(buffer, stop);
        text.push_back('\n');
    }
    const auto file = Engine::DataDirectory::FilePath(FileName);
    if (auto written = Engine::DataDirectory::WriteWholeText(file, text); !written) {
        Engine::Log::Warning(
            Engine::Format("Cannot write read lines {0}: {1}", file.string(), written.error()));
        return false;
    }
    // Cleared only after a successful write, so a failed save is tried again by the next call.
    unsaved = false;
    return true;
}

}  // namespace GalgameFramework
