#include "Galgame/Runtime/UI/GalgameUiComponents.h"

#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

namespace GalgameFramework {

void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GalgameDialogueView>("GalgameDialogueView");
    registry.Register<GalgameChoiceView>("GalgameChoiceView");
}

}  // namespace GalgameFramework
