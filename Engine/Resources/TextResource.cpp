/*
 * Asks the current store for the text and, only when there is one, moves it into a result named
 * after the path.
 */
#include "Engine/Resources/TextResource.h"

#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"

namespace Engine {

std::optional<TextResource> LoadTextResource(std::string_view resourcePath) {
    auto text = ResourceStore::Current().LoadText(resourcePath);
    if (!text) return std::nullopt;
    return TextResource{ResourceNameOf(resourcePath), std::move(*text)};
}

}  // namespace Engine
