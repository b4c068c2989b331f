#pragma once

#include <optional>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// The reading preferences the player sets in the story menu, kept in a file of their own in the data
// folder (the settings store keeps only the two volumes). Text speed stays unset until the player moves
// it, so the runtime configuration's letters per second applies.
struct GalgamePreferences {
    static constexpr std::string_view FileName = "galgame_preferences.json";

    std::optional<float> lettersPerSecond;
    // Auto-forward waits autoDelayBaseSeconds + autoDelayPerLetterSeconds × letters after a line is whole.
    float autoDelayBaseSeconds = 1.0f;
    float autoDelayPerLetterSeconds = 0.05f;
    // Skip mode runs through lines never read before too.
    bool skipUnreadText = false;
    bool fullscreen = false;

    float AutoDelaySeconds(std::size_t letters) const {
        return autoDelayBaseSeconds + autoDelayPerLetterSeconds * static_cast<float>(letters);
    }

    // The preferences in the data folder; the defaults when there is no file or it cannot be read (with a
    // warning for a file that is there but unreadable).
    static GalgamePreferences Load();
    // Writes the file whole; false, with a warning, when it cannot be written.
    bool Save() const;

    static constexpr auto Fields() {
        using P = GalgamePreferences;
        return std::tuple{Engine::Field("lettersPerSecond", &P::lettersPerSecond),
                          Engine::Field("autoDelayBaseSeconds", &P::autoDelayBaseSeconds),
                          Engine::Field("autoDelayPerLetterSeconds", &P::autoDelayPerLetterSeconds),
                          Engine::Field("skipUnreadText", &P::skipUnreadText),
                          Engine::Field("fullscreen", &P::fullscreen)};
    }
};

}  // namespace GalgameFramework
