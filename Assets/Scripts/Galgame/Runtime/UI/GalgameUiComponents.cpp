/*
 * Fills a component registry with nine story screen views, pairing each class with a string, so
 * that a component can be created from the name a scene file gives.
 */
#include "Galgame/Runtime/UI/GalgameUiComponents.h"

#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"

namespace GalgameFramework {

void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry) {
    // The string is the key scene files use and does not follow the class: renaming a class leaves
    // existing scenes working, while editing its string breaks those that still hold the old one.
    registry.Register<GalgameDialogueView>("GalgameDialogueView");
    registry.Register<GalgameChoiceView>("GalgameChoiceView");
    registry.Register<GalgameCollectionView>("GalgameCollectionView");
    registry.Register<GalgameOpeningAnimationView>("GalgameOpeningAnimationView");
    registry.Register<GalgameHotspotView>("GalgameHotspotView");
    registry.Register<GalgameInputView>("GalgameInputView");
    registry.Register<GalgameStatusView>("GalgameStatusView");
    registry.Register<GalgameQuickMenuView>("GalgameQuickMenuView");
    registry.Register<GalgameSaveLoadView>("GalgameSaveLoadView");
}

}  // namespace GalgameFramework
