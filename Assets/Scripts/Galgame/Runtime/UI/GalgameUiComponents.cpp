#include "Galgame/Runtime/UI/GalgameUiComponents.h"

#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"

namespace GalgameFramework {

void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GalgameDialogueView>("GalgameDialogueView");
    registry.Register<GalgameChoiceView>("GalgameChoiceView");
    registry.Register<GalgameCollectionView>("GalgameCollectionView");
    registry.Register<GalgameOpeningAnimationView>("GalgameOpeningAnimationView");
}

}  // namespace GalgameFramework
