/*
 * Ties the type names written in scene files to the game's component classes. One call fills the
 * given registry, with the stage, services and controllers listed here and the UI components added
 * by RegisterGalgameUiComponents. It has to run before a scene that names one of these types is
 * loaded.
 */
#include "Galgame/Runtime/GalgameComponents.h"

#include "DataManager/DataManager.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
// The controller's scene fields refer to every view of the story screen.
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"
#include "Galgame/Runtime/UI/GalgameUiComponents.h"
#include "UI/CoverController.h"
#include "UI/SceneMapController.h"

namespace GalgameFramework {

// The strings are what scene files store, so renaming a class must leave its string alone or
// existing scenes no longer find it.
void RegisterGalgameComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GalgameStageView>("GalgameStageView");
    registry.Register<GalgameAudioService>("GalgameAudioService");
    registry.Register<DataManager>("DataManager");
    registry.Register<GalgameSaveService>("GalgameSaveService");
    registry.Register<GalgameController>("GalgameController");
    RegisterGalgameUiComponents(registry);
    // The namespace is not part of the registered name.
    registry.Register<UI::CoverController>("CoverController");
    registry.Register<UI::SceneMapController>("SceneMapController");
}

}  // namespace GalgameFramework
