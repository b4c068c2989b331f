/*
 * Describes a saved command so that it can be found again after its script was edited. Of records
 * the label above it, the distance from that label and a hash of its content; Relocate tries the
 * old index, then the label and distance, then the whole script, and accepts a command only when
 * its hash matches.
 */
#include "Galgame/Runtime/Save/GalgameSaveAnchor.h"

#include <cstdlib>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Core/NovelScript.h"

namespace GalgameFramework {
namespace {

// FNV-1a, 64 bits, as 16 hex digits.
std::string Hash(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the last digit backwards, keeping leading zeros: 0x2f gives fourteen zeros and
    // then "2f".
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[static_cast<std::size_t>(i)] = Digits[hash & 0xF];
    return hex;
}

std::int32_t LabelAbove(const NovelScript& script, std::int32_t index) {
    // Starts at the command itself, so a saved label command is its own anchor with offset 0.
    for (std::int32_t i = index; i >= 0; --i) {
        if (script.Item(i).type == NovelCommandType::Label) return i;
    }
    return -1;
}

}  // namespace

std::string GalgameSaveAnchor::Fingerprint(const NovelScript& script, std::int32_t index) {
    if (index < 0 || index >= script.Count()) return {};
    Engine::Json command = Engine::ToJson(script.Item(index));
    // Adding a line higher up changes this number but not the command, so it must stay out of the
    // hash.
    command.erase("lineNumber");
    return Hash(command.dump());
}

GalgameSaveAnchor GalgameSaveAnchor::Of(const NovelScript& script, std::int32_t index, std::string savedAt) {
    GalgameSaveAnchor anchor;
    anchor.savedAt = std::move(savedAt);
    anchor.fingerprint = Fingerprint(script, index);
    if (index < 0 || index >= script.Count()) return anchor;
    const std::int32_t label = LabelAbove(script, index);
    anchor.label = label >= 0 ? script.Item(label).label : std::string();
    // With the label at 40 and the command at 43 the offset is 3. Without a label, -1 becomes 0
    // and the offset counts from the script's start.
    anchor.offset = index - std::max(label, 0);
    return anchor;
}

std::optional<std::int32_t> GalgameSaveAnchor::Relocate(const NovelScript& script,
                                                        std::int32_t savedIndex) const {
    if (Fingerprint(script, savedIndex) == fingerprint) return savedIndex;
    std::int32_t labelIndex = 0;
    if (label.empty() || script.TryGetLabelIndex(label, labelIndex)) {
        const std::int32_t candidate = (label.empty() ? 0 : labelIndex) + offset;
        // A candidate beyond the script's end has an empty fingerprint, which cannot equal a
        // stored 16-digit one.
        if (Fingerprint(script, candidate) == fingerprint) {
            Engine::Log::Warning(Engine::Format(
                "The saved line moved in the edited script; resuming at label {0}, {1} commands below it.",
                label.empty() ? "(none)" : label, offset));
            return candidate;
        }
    }
    std::optional<std::int32_t> nearest;
    for (std::int32_t i = 0; i < script.Count(); ++i) {
        if (Fingerprint(script, i) != fingerprint) continue;
        // Identical commands share a fingerprint, so distance decides. The strict comparison keeps
        // the earlier one on a tie: for saved index 10 and matches at 8 and 12, 8 stays.
        if (!nearest || std::abs(i - savedIndex) < std::abs(*nearest - savedIndex)) nearest = i;
    }
    if (nearest)
        Engine::Log::Warning(Engine::Format(
            "The saved line moved in the edited script; resuming where the same line is now."));
    return nearest;
}

}  // namespace GalgameFramework
