#pragma once

#include "Engine/UI/Text.h"

namespace GalgameFramework {

// The role fonts that the collection panel and the opening animation give their texts, kept in this one
// place until the shared role font utility is in the tree.
enum class GalgameViewFontRole { Regular, Bold, Heavy };

inline void ApplyViewFont(Engine::Text* text, GalgameViewFontRole, float lineSpacing) {
    if (text == nullptr) return;
    text->fontStyle = Engine::FontStyle::Normal;
    text->lineSpacing = lineSpacing;
}

}  // namespace GalgameFramework
