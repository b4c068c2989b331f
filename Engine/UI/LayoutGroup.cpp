#include "Engine/UI/LayoutGroup.h"

#include "Engine/UI/EnabledComponents.h"

namespace Engine {

LayoutGroup::~LayoutGroup() { EnabledComponents<LayoutGroup>::Remove(this); }

void LayoutGroup::OnEnable() { EnabledComponents<LayoutGroup>::Add(this); }

void LayoutGroup::OnDisable() { EnabledComponents<LayoutGroup>::Remove(this); }

}  // namespace Engine
