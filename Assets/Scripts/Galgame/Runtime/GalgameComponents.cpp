#include "Galgame/Runtime/GalgameComponents.h"

#include "DataManager/DataManager.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameUiComponents.h"
#include "UI/SceneMapController.h"

namespace GalgameFramework {

void RegisterGalgameComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GalgameStageView>("GalgameStageView");
    registry.Register<GalgameAudioService>("GalgameAudioService");
    registry.Register<DataManager>("DataManager");
    RegisterGalgameUiComponents(registry);
    registry.Register<UI::SceneMapController>("SceneMapController");
}

}  // namespace GalgameFramework
