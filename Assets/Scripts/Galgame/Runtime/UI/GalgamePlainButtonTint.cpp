/*
 * Splits the tint into two steps, reading it from the configuration and putting it on a button, so
 * one result can serve many buttons; an empty optional carries "no tint" from the first to the
 * second.
 */
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"

#include "Engine/UI/Button.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace GalgameFramework {

std::optional<Engine::ColorBlock> GalgamePlainButtonTint::FromConfig(const GalgameConfig* config) {
    if (config == nullptr || !config->tintPlainButtons) return std::nullopt;
    Engine::ColorBlock tints;
    tints.highlightedColor = config->plainButtonHighlightedTint;
    tints.pressedColor = config->plainButtonPressedTint;
    // A clicked button stays selected; it should look idle again once the pointer leaves it.
    tints.selectedColor = tints.normalColor;
    return tints;
}

void GalgamePlainButtonTint::Apply(Engine::Button& button, const std::optional<Engine::ColorBlock>& tints) {
    // A second call on the same button changes nothing, as its transition is then ColorTint.
    if (!tints || button.transition != Engine::SelectableTransition::None) return;
    button.transition = Engine::SelectableTransition::ColorTint;
    button.colors = *tints;
}

}  // namespace GalgameFramework
