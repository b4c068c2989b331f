#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Result.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Galgame/Runtime/Save/GalgameSaveAnchor.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"

namespace GalgameFramework {

// Names, writes, checks and reads the numbered save slots, one JSON file per slot in the per-user data
// directory. Holds no state; a component so that a scene can carry it (the story controller finds it or adds
// one to its own node), and usable unattached as well.
class GalgameSaveService : public Engine::Component {
public:
    static constexpr std::string_view SaveFileName = "galgame_save_slot_{0}.json";
    // The quick slot (F5 / F9) and the auto slot (written on leaving the story), beside the numbered ones.
    static constexpr std::int32_t QuickSlot = -1;
    static constexpr std::int32_t AutoSlot = -2;
    static constexpr std::string_view QuickSaveFileName = "galgame_save_quick.json";
    static constexpr std::string_view AutoSaveFileName = "galgame_save_auto.json";
    static constexpr std::string_view EmptySlotSummary = "空存档";
    static constexpr std::string_view UnnamedSaveSummary = "已有存档";
    static constexpr std::string_view DamagedSlotSummary = "存档损坏";

    // Whether the slot's file exists. Logs nothing.
    bool HasSave(std::int32_t slot) const;
    // Whether the slot's file exists but holds no readable record; TryLoad's warning names the file.
    bool IsDamaged(std::int32_t slot) const;

    // Stamps `data.savedAt` with the local time and replaces the slot's file with the record's JSON. The old
    // file stays intact when the write fails. Returns whether the save was written; a null record or a failed
    // write logs a warning.
    bool Save(std::int32_t slot, GalgameSaveData* data) const;
    // The same, with why it failed: the system's words for the step that failed ("Permission denied").
    Engine::Result<void> TrySave(std::int32_t slot, GalgameSaveData* data) const;

    // Reads the slot into `data`. False, with `data` a default record and a warning, when the slot has no
    // file or its file does not hold a readable record (including one whose script path would leave the
    // resource folders).
    bool TryLoad(std::int32_t slot, GalgameSaveData& data) const;

    // What a slot card shows, on the story screen and the title screen alike. The summary line: "空存档"
    // without a file, `unreadableSummary` when the file holds no readable record, "已有存档" when the record
    // has no save time, else the save time.
    std::string SlotSummary(std::int32_t slot, std::string_view unreadableSummary) const;
    // The picture of the slot's record (its thumbnail, CG or background); null without a readable record or
    // that picture. A slot without a file logs TryLoad's warning.
    Engine::SpritePtr LoadSlotThumbnail(std::int32_t slot) const;

    // The slot's anchor file, beside its save file (GalgameSaveAnchor.h). Writing it logs a warning when it
    // fails; reading gives nullopt, silently, when there is none or it does not read.
    static constexpr std::string_view AnchorFileName = "galgame_save_slot_{0}.anchor.json";
    bool SaveAnchor(std::int32_t slot, const GalgameSaveAnchor& anchor) const;
    std::optional<GalgameSaveAnchor> TryLoadAnchor(std::int32_t slot) const;

private:
    // The slot's file; negative slots share slot 0's file.
    static std::filesystem::path GetSavePath(std::int32_t slot);
};

}  // namespace GalgameFramework
