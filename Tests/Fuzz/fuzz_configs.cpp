// Every config reader on the same bytes: the runtime configuration, the four presentation configs and the
// opening animation manifest.
#include "FuzzGame.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationManifest.h"

using namespace GalgameFramework;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = FuzzSupport::FuzzGame::Get();
    // Comes first so that no reader is served what the store loaded for the previous input.
    game.Reset();
    const std::string_view input = FuzzSupport::Bytes(data, size);
    // The readers below are all given one path without an extension, so the same bytes go out
    // under both names.
    game.Write("Fuzz/config.json", input);
    game.Write("Fuzz/config.asset", input);
    // Results are dropped from here on: a reader may refuse the input, and what the fuzzer looks
    // for is a crash, a hang or a sanitizer report.
    GalgameConfig::LoadAsset("Fuzz/config");
    GalgameCharacterPresentationConfig::Load("Fuzz/config");
    GalgameHotspotPresentationConfig::Load("Fuzz/config");
    GalgameCollectionConfig::Load("Fuzz/config");
    GalgameDialogueUiConfig::Load("Fuzz/config");
    GalgameOpeningAnimationManifest::LoadAsset("Fuzz/config");
    return 0;
}
