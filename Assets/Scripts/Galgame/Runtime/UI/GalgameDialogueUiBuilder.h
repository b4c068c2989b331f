#pragma once

#include <string_view>

namespace Engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace Engine

namespace GalgameFramework {

// Find-or-create steps for the dialogue box's parts. Each looks for a direct child with the given name
// (never deeper), creates it only when there is none, and returns what it found, made or was given. With no
// parent each returns `current` unchanged.
class GalgameDialogueUiBuilder {
public:
    GalgameDialogueUiBuilder() = delete;

    // What a node made by `CreateChild` carries.
    enum Part : unsigned {
        ImagePart = 1u << 0,
        TextPart = 1u << 1,
        ButtonPart = 1u << 2,
        MaskPart = 1u << 3,
        HorizontalLayoutPart = 1u << 4,
    };

    static constexpr std::string_view ActionRootName = "DialogueActions";

    // `current` when present (and, unless `allowParentImage`, not the parent's own image), moved under
    // `parent` when it hangs elsewhere; else the image of the child `name`, made as needed.
    static Engine::Image* EnsureImageChild(Engine::Node* parent, std::string_view name,
                                           Engine::Image* current, bool allowParentImage);

    // The same for a text node.
    static Engine::Text* EnsureTextChild(Engine::Node* parent, std::string_view name, Engine::Text* current);

    // `current`, or the child `name` (made as needed), made sure to clip its children.
    static Engine::Node* EnsureMaskRoot(Engine::Node* parent, std::string_view name, Engine::Node* current);

    // `current`, or the child "DialogueActions" (made as needed), made sure to have a horizontal layout
    // group.
    static Engine::Node* EnsureActionRoot(Engine::Node* parent, Engine::Node* current);

    // `current`, or the button of the child `name` (made as needed), made sure to have an image.
    static Engine::Button* EnsureActionButton(Engine::Node* actionRoot, std::string_view name,
                                              Engine::Button* current = nullptr);

private:
    // A new node `name` under `parent` with the given parts, keeping its default local placement.
    static Engine::Node* CreateChild(Engine::Node* parent, std::string_view name, unsigned parts);
    static Engine::Node* FindOrCreateChild(Engine::Node* parent, std::string_view name, unsigned parts);
    static void KeepUnder(Engine::Node* parent, Engine::Node& node);
};

}  // namespace GalgameFramework
