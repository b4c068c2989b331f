#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace GalgameFramework {

// The dialogue lines the player has read, across runs, in a file of the data folder. A line is known by a
// 64-bit fingerprint of its script path, speaker and text, so editing a script never marks a new or changed
// line as read. The file holds one fingerprint a line, in hexadecimal.
class GalgameReadLineStore {
public:
    static constexpr std::string_view FileName = "galgame_read_lines.txt";

    static std::uint64_t Fingerprint(std::string_view scriptPath, std::string_view speaker,
                                     std::string_view text);

    bool IsRead(std::uint64_t fingerprint) const { return read.contains(fingerprint); }
    // True when the line was not read before.
    bool MarkRead(std::uint64_t fingerprint);
    std::size_t Count() const { return read.size(); }
    bool HasUnsavedLines() const { return unsaved; }

    // Reads the data folder's file (nothing read when there is none; unreadable lines are skipped).
    void Load();
    // Writes the file whole when lines were added since the last save; false, with a warning, on failure.
    bool Save();

private:
    std::unordered_set<std::uint64_t> read;
    bool unsaved = false;
};

}  // namespace GalgameFramework
