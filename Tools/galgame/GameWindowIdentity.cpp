/*
 * Reads the window's title and icon file from a game folder's configuration through a resource
 * store that is current only during the call.
 */
#include "Tools/galgame/GameWindowIdentity.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace GalgameTool {

WindowIdentity ReadGameWindowIdentity(const std::filesystem::path& gameFolder) {
    Engine::ResourceStore store({gameFolder / "Resources"});
    Engine::ScopedCurrent<Engine::ResourceStore> installed(store);
    const auto config = GalgameFramework::GalgameConfig::LoadAsset();
    WindowIdentity identity;
    // Without a configuration the defaults of WindowIdentity stand.
    if (config == nullptr) return identity;
    if (!Engine::IsNullOrWhiteSpace(config->windowTitle)) identity.title = Engine::Trim(config->windowTitle);
    if (!Engine::IsNullOrWhiteSpace(config->windowIconResourcePath)) {
        // The icon is returned as a file path, not a loaded picture, so it stays usable after the
        // store is gone.
        if (auto file = store.FindFile(config->windowIconResourcePath, {".png", ".jpg", ".bmp"}))
            identity.iconFile = *file;
    }
    return identity;
}

std::string ReadGameName(const std::filesystem::path& gameFolder) {
    // Holds back what the read logs until the function returns.
    Engine::LogCapture quiet;
    return ReadGameWindowIdentity(gameFolder).title;
}

}  // namespace GalgameTool
