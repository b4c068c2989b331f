// The scene reader, and the builder on what it accepts.
#include "Engine/App/EngineComponents.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/Scene/World.h"
#include "FuzzGame.h"
#include "Galgame/Runtime/GalgameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = FuzzSupport::FuzzGame::Get();
    game.Reset();
    auto scene = Engine::ParseSceneDescription(FuzzSupport::Bytes(data, size), "fuzz.json");
    if (!scene) return 0;
    // BuildScene is given no world, so one has to exist before the call. It ends with this input,
    // and the nodes built in it do not reach the next.
    Engine::World world;
    // Filled once and reused, as the registered component types do not depend on the input.
    static Engine::ComponentRegistry registry = [] {
        Engine::ComponentRegistry made;
        Engine::RegisterEngineComponents(made);
        GalgameFramework::RegisterGalgameComponents(made);
        return made;
    }();
    (void)Engine::BuildScene(*scene, registry);
    return 0;
}
