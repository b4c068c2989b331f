/*
 * Turns a save slot into what its card displays, reading the record again on each call and keeping
 * nothing in between. Both functions accept a null service and load through `TryLoad`, so a record
 * that cannot be read ends in a fallback text or a null sprite.
 */
#include "Galgame/Runtime/Save/GalgameSaveSlotPreview.h"

#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"

namespace GalgameFramework {

std::string GalgameSaveSlotPreview::Summary(const GalgameSaveService* service, std::int32_t slot,
                                            std::string_view unreadableSummary) {
    // `HasSave` is asked before `TryLoad` so that an empty slot and a file with an unreadable
    // record get different texts.
    if (service == nullptr || !service->HasSave(slot)) return std::string(EmptySlotSummary);
    GalgameSaveData data;
    if (!service->TryLoad(slot, data)) return std::string(unreadableSummary);
    if (Engine::IsNullOrWhiteSpace(data.savedAt)) return std::string(UnnamedSaveSummary);
    return data.savedAt;
}

Engine::SpritePtr GalgameSaveSlotPreview::Thumbnail(const GalgameSaveService* service, std::int32_t slot) {
    if (service == nullptr) return nullptr;
    GalgameSaveData data;
    if (!service->TryLoad(slot, data)) return nullptr;
    // Never blank-but-not-empty: the factory gives a path or nothing.
    const std::string path = GalgameSaveDataFactory::ResolveThumbnailResourcePath(&data);
    if (path.empty()) return nullptr;
    // The store finds nothing for a path that would leave its folders.
    return Engine::ResourceStore::Current().LoadSprite(path);
}

}  // namespace GalgameFramework
