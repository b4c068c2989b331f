#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameSaveSlotProvider.h"

namespace TestSupport {

// A stand-in for the story behind the save and load screen, over real slot files in the data folder: it
// saves `current` into a slot (then refreshes the screen, as the story controller does), summarises a slot by
// its save time, shows the picture its record names and records which slots it was asked to load.
class SlotFileStory : public GalgameFramework::GalgameSaveSlotProvider {
public:
    GalgameFramework::GalgameSaveData current;
    Engine::Ref<GalgameFramework::GalgameSaveLoadView> screen;
    std::vector<std::int32_t> loadedSlots;
    std::vector<std::int32_t> savedSlots;

    bool HasSaveSlot(std::int32_t slot) const override { return service.HasSave(slot); }

    std::string GetSaveSlotSummary(std::int32_t slot) const override {
        GalgameFramework::GalgameSaveData data;
        if (!service.TryLoad(slot, data)) return "已有存档";
        return data.savedAt.empty() ? "已有存档" : data.savedAt;
    }

    Engine::SpritePtr LoadSaveSlotThumbnail(std::int32_t slot) const override {
        GalgameFramework::GalgameSaveData data;
        if (!service.TryLoad(slot, data)) return nullptr;
        const std::string path =
            GalgameFramework::GalgameSaveDataFactory::ResolveThumbnailResourcePath(&data);
        return path.empty() ? nullptr : Engine::ResourceStore::Current().LoadSprite(path);
    }

    bool SaveToSlot(std::int32_t slot) override {
        savedSlots.push_back(slot);
        GalgameFramework::GalgameSaveData data = current;
        const bool saved = service.Save(slot, &data);
        if (GalgameFramework::GalgameSaveLoadView* view = screen.Get()) view->RefreshSlots();
        return saved;
    }

    bool LoadFromSlot(std::int32_t slot) override {
        GalgameFramework::GalgameSaveData data;
        if (!service.TryLoad(slot, data)) return false;
        loadedSlots.push_back(slot);
        return true;
    }

    // Writes a record straight into a slot file, as an earlier session would have.
    void WriteSlot(std::int32_t slot, GalgameFramework::GalgameSaveData data) const {
        service.Save(slot, &data);
    }

private:
    GalgameFramework::GalgameSaveService service;
};

}  // namespace TestSupport
