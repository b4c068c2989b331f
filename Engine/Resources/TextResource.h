#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A text resource as the game holds it: its name (the last component of its resource path) and its text.
struct TextResource {
    std::string name;
    std::string text;
};

// The text resource at `resourcePath` in the current resource store; nullopt when there is none.
std::optional<TextResource> LoadTextResource(std::string_view resourcePath);

}  // namespace Engine
