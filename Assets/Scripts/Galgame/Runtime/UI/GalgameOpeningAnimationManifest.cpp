/*
 * Turns an opening animation manifest asset into ready pictures and finds them by layer name. The
 * asset text is first read into a private record that holds pictures as resource paths, and each
 * path is then exchanged for a loaded sprite, so later lookups no longer touch the resource store.
 * An absent or unreadable asset gives null, not a half-filled manifest.
 */
#include "Galgame/Runtime/UI/GalgameOpeningAnimationManifest.h"

#include <string>
#include <tuple>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"

namespace GalgameFramework {

namespace {

// The manifest as its asset file writes it: pictures by resource path.
struct LayerEntryFile {
    std::string layerName;
    std::string sprite;

    // These strings are the keys looked up in the asset file, so changing one stops existing
    // manifests from supplying that value.
    static constexpr auto Fields() {
        return std::tuple{Engine::Field("layerName", &LayerEntryFile::layerName),
                          Engine::Field("sprite", &LayerEntryFile::sprite)};
    }
};

struct ManifestFile {
    std::vector<LayerEntryFile> layers;

    static constexpr auto Fields() { return std::tuple{Engine::Field("layers", &ManifestFile::layers)}; }
};

}  // namespace

Engine::SpritePtr GalgameOpeningAnimationManifest::ResolveSprite(std::string_view layerName) const {
    if (Engine::IsNullOrWhiteSpace(layerName)) return nullptr;
    for (const GalgameOpeningAnimationLayerAsset& layer : layers) {
        if (layer.layerName == layerName) return layer.sprite;
    }
    return nullptr;
}

std::shared_ptr<const GalgameOpeningAnimationManifest> GalgameOpeningAnimationManifest::LoadAsset(
    std::string_view resourcePath) {
    const Engine::ResourceStore& store = Engine::ResourceStore::Current();
    auto text = store.LoadAssetText(resourcePath);
    if (!text) return nullptr;
    auto file = Engine::ParseRecord<ManifestFile>(*text);
    if (!file) {
        Engine::Log::Warning(Engine::Format("Cannot read opening animation manifest Resources/{0}.asset: {1}",
                                            resourcePath, file.error()));
        return nullptr;
    }
    auto manifest = std::make_shared<GalgameOpeningAnimationManifest>();
    manifest->layers.reserve(file->layers.size());
    // Entries keep the file's order because ResolveSprite stops at the first match. An empty path
    // is not passed to the store; such an entry simply carries a null sprite.
    for (const LayerEntryFile& entry : file->layers) {
        Engine::SpritePtr sprite = entry.sprite.empty() ? nullptr : store.LoadSprite(entry.sprite);
        manifest->layers.push_back({entry.layerName, std::move(sprite)});
    }
    return manifest;
}

}  // namespace GalgameFramework
