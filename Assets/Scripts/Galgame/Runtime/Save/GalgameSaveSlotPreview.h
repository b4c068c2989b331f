#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Render/Sprite.h"

namespace GalgameFramework {

class GalgameSaveService;

// What a slot card shows of a save, for the story screen and the title screen alike.
class GalgameSaveSlotPreview {
public:
    static constexpr std::string_view EmptySlotSummary = "空存档";
    static constexpr std::string_view UnnamedSaveSummary = "已有存档";

    // The card's summary line: "空存档" without a service or a file, `unreadableSummary` when the file holds
    // no readable record, "已有存档" when the record has no save time, else the save time.
    static std::string Summary(const GalgameSaveService* service, std::int32_t slot,
                               std::string_view unreadableSummary);
    // The picture of the slot's record (its thumbnail, CG or background); null without a service, a readable
    // record or that picture. Reading a slot without a file logs the save service's warning.
    static Engine::SpritePtr Thumbnail(const GalgameSaveService* service, std::int32_t slot);
};

}  // namespace GalgameFramework
