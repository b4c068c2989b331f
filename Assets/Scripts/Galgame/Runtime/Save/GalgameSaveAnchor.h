#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

class NovelScript;

// Where a save stands in words that survive an edit of the script: the label above the saved command, how
// many commands below it the command is, a fingerprint of the command (its content without its line), and
// the `savedAt` of the save it belongs to. Kept in a file of its own beside the slot's file, so the save
// record keeps its fields.
struct GalgameSaveAnchor {
    std::string label;  // empty: no label above the command
    std::int32_t offset = 0;
    std::string fingerprint;
    std::string savedAt;

    // The anchor of command `index` of `script`, for the save stamped `savedAt`.
    static GalgameSaveAnchor Of(const NovelScript& script, std::int32_t index, std::string savedAt);

    // The fingerprint of command `index`; empty outside the script.
    static std::string Fingerprint(const NovelScript& script, std::int32_t index);

    // The command to resume at: `savedIndex` while its command still matches the fingerprint; else the
    // command `offset` below the label when it matches, else the matching command nearest to `savedIndex`,
    // each with a warning; nullopt when none matches.
    std::optional<std::int32_t> Relocate(const NovelScript& script, std::int32_t savedIndex) const;

    static constexpr auto Fields() {
        using A = GalgameSaveAnchor;
        return std::tuple{Engine::Field("label", &A::label), Engine::Field("offset", &A::offset),
                          Engine::Field("fingerprint", &A::fingerprint),
                          Engine::Field("savedAt", &A::savedAt)};
    }
};

}  // namespace GalgameFramework
