/*
 * Binds the engine's component types to the names by which scene files refer to them, all in one
 * pass over the given registry. The strings are what scene files contain, so changing one here
 * breaks the scenes that use it, even if the C++ type keeps its name.
 */
#include "Engine/App/EngineComponents.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    // WithField applies to the registration it is chained to and pairs a name with a pointer to
    // member, so a renamed member can keep its name in scene files.
    registry.Register<Button>("Button").WithField("onClick", &Button::onClick);
    registry.Register<Slider>("Slider").WithField("onValueChanged", &Slider::onValueChanged);
    registry.Register<InputField>("InputField")
        .WithField("onValueChanged", &InputField::onValueChanged)
        .WithField("onEndEdit", &InputField::onEndEdit);
    registry.Register<Shadow>("Shadow");
    registry.Register<Outline>("Outline");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<RectMask>("RectMask");
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace Engine
