#include "Galgame/Runtime/UI/GalgameUiComponents.h"

#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"

namespace GalgameFramework {

void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GalgameCollectionView>("GalgameCollectionView");
    registry.Register<GalgameOpeningAnimationView>("GalgameOpeningAnimationView");
}

}  // namespace GalgameFramework
