/*
 * Gets the dialogue box's nodes into place without making duplicates: a reference the caller
 * already holds wins, then a direct child with the expected name, and a new node comes last. A
 * child found by name may lack the component that a new one gets from its part flags, so the
 * public steps ask for that component again after the search. Nothing is stored here; the caller
 * keeps the returned pointer and passes it back as `current` on the next run.
 */
#include "Galgame/Runtime/UI/GalgameDialogueUiBuilder.h"

#include <string>

#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework {

namespace {

// A direct child by exact name; names with "/" are not paths here.
Engine::Node* DirectChild(const Engine::Node& parent, std::string_view name) {
    // When several children share the name, the first in sibling order wins.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::Node* child = parent.Child(i);
        if (child->Name() == name) return child;
    }
    return nullptr;
}

}  // namespace

Engine::Node* GalgameDialogueUiBuilder::CreateChild(Engine::Node* parent, std::string_view name,
                                                    unsigned parts) {
    Engine::Node* node = Engine::Node::Create(std::string(name), parent);
    // The parts are bit flags, so ImagePart | ButtonPart (1 | 4 = 5) passes the first and third
    // tests and adds an image, then a button.
    if (parts & ImagePart) node->AddComponent<Engine::Image>();
    if (parts & TextPart) node->AddComponent<Engine::Text>();
    if (parts & ButtonPart) node->AddComponent<Engine::Button>();
    if (parts & MaskPart) node->AddComponent<Engine::RectMask>();
    if (parts & HorizontalLayoutPart) node->AddComponent<Engine::HorizontalLayoutGroup>();
    return node;
}

Engine::Node* GalgameDialogueUiBuilder::FindOrCreateChild(Engine::Node* parent, std::string_view name,
                                                          unsigned parts) {
    // A found child is returned as it is; `parts` applies to a new node only.
    if (Engine::Node* found = DirectChild(*parent, name)) return found;
    return CreateChild(parent, name, parts);
}

void GalgameDialogueUiBuilder::KeepUnder(Engine::Node* parent, Engine::Node& node) {
    // The first test matters when the image sits on the parent itself, since a node cannot hang
    // under itself. The second leaves a node that is already in place at its sibling position.
    if (&node == parent || node.Parent() == parent) return;
    node.SetParent(parent, false);
}

Engine::Image* GalgameDialogueUiBuilder::EnsureImageChild(Engine::Node* parent, std::string_view name,
                                                          Engine::Image* current, bool allowParentImage) {
    if (parent == nullptr) return current;
    // With `allowParentImage` false, an image on the parent's own node is passed over and the
    // named child is used instead.
    if (current != nullptr && (allowParentImage || &current->GetNode() != parent)) {
        KeepUnder(parent, current->GetNode());
        return current;
    }
    return FindOrCreateChild(parent, name, ImagePart)->GetOrAddComponent<Engine::Image>();
}

Engine::Text* GalgameDialogueUiBuilder::EnsureTextChild(Engine::Node* parent, std::string_view name,
                                                        Engine::Text* current) {
    if (parent == nullptr) return current;
    if (current != nullptr) {
        KeepUnder(parent, current->GetNode());
        return current;
    }
    return FindOrCreateChild(parent, name, TextPart)->GetOrAddComponent<Engine::Text>();
}

Engine::Node* GalgameDialogueUiBuilder::EnsureMaskRoot(Engine::Node* parent, std::string_view name,
                                                       Engine::Node* current) {
    if (parent == nullptr) return current;
    // Unlike images and texts, a given root is not moved under `parent`.
    Engine::Node* root = current != nullptr ? current : FindOrCreateChild(parent, name, MaskPart);
    root->GetOrAddComponent<Engine::RectMask>();
    return root;
}

Engine::Node* GalgameDialogueUiBuilder::EnsureActionRoot(Engine::Node* parent, Engine::Node* current) {
    if (parent == nullptr) return current;
    Engine::Node* root =
        current != nullptr ? current : FindOrCreateChild(parent, ActionRootName, HorizontalLayoutPart);
    root->GetOrAddComponent<Engine::HorizontalLayoutGroup>();
    return root;
}

Engine::Button* GalgameDialogueUiBuilder::EnsureActionButton(Engine::Node* actionRoot, std::string_view name,
                                                             Engine::Button* current) {
    if (actionRoot == nullptr) return current;
    Engine::Button* button = current;
    if (button == nullptr) {
        button =
            FindOrCreateChild(actionRoot, name, ImagePart | ButtonPart)->GetOrAddComponent<Engine::Button>();
    }
    // A button passed in as `current` has not gone through the creation above, so its image is
    // ensured here.
    button->GetNode().GetOrAddComponent<Engine::Image>();
    return button;
}

}  // namespace GalgameFramework
