/*
 * Describes a world as one JSON object. One walk over the active nodes lists what they show, the
 * audio device and the log entries passed in supply their parts, and a second walk lets components
 * add fields of their own. That second walk comes last, so those components receive an object that
 * already holds the general fields.
 */
#include "Engine/App/HeadlessSnapshot.h"

#include <cmath>

#include "Engine/Audio/HeadlessAudioDevice.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SnapshotSource.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Engine {
namespace {

// A disabled component standing first does not hide an enabled one behind it; nullptr when none is
// enabled.
template <class T>
T* EnabledComponent(const Node& node) {
    for (T* component : node.GetComponents<T>()) {
        if (component->IsEnabled()) return component;
    }
    return nullptr;
}

Json Floats(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float value : values) array.push_back(ToJson(value));
    return array;
}

// The texture's resource path comes first, then the sprite's own name, then null. This is the
// string that `expect sprite` compares in full.
Json SpritePath(const Image* image) {
    if (image == nullptr || image->sprite == nullptr) return nullptr;
    const Sprite& sprite = *image->sprite;
    if (sprite.texture != nullptr && !sprite.texture->resourcePath.empty())
        return sprite.texture->resourcePath;
    return sprite.name.empty() ? Json(nullptr) : Json(sprite.name);
}

Json NodeEntry(const Node& node, const Image* image, const Text* text, const Button* button) {
    Json entry = Json::object();
    entry["path"] = node.Path();
    entry["text"] = text != nullptr ? Json(text->text) : Json(nullptr);
    entry["sprite"] = SpritePath(image);
    // With both an image and a text on the node, the image's colour is the one reported.
    const Graphic* graphic = image != nullptr ? static_cast<const Graphic*>(image) : text;
    if (graphic != nullptr) {
        Color color = graphic->color;
        // The alpha is the one that reaches the screen: a colour at 0.8 under a group at 0.5 gives
        // 0.4.
        entry["color"] = Floats({color.r, color.g, color.b, color.a * GroupAlpha(node)});
    } else {
        entry["color"] = nullptr;
    }
    Rect bounds = node.Transform().WorldBounds();
    entry["rect"] = Floats({bounds.x, bounds.y, bounds.width, bounds.height});
    if (button != nullptr) entry["interactable"] = button->IsInteractable();
    return entry;
}

Json Nodes(World& world) {
    Json nodes = Json::array();
    for (Node* root : world.Roots()) {
        root->VisitSubtree(false, [&](const Node& node) {
            const Image* image = EnabledComponent<Image>(node);
            const Text* text = EnabledComponent<Text>(node);
            // The button is not put through EnabledComponent as the image and text are; its state
            // is told by `interactable`.
            nodes.push_back(NodeEntry(node, image, text, node.GetComponent<Button>()));
            return true;
        });
    }
    return nodes;
}

Json Audio(const HeadlessAudioDevice* audio) {
    Json sounds = Json::array();
    if (audio == nullptr) return sounds;
    for (const auto& sound : audio->SoundingNow()) {
        Json entry = Json::object();
        // The clip needs no null check, since SoundingNow leaves out sounds without one.
        entry["clip"] = sound.clip->resourcePath;
        entry["loop"] = sound.loop;
        entry["volume"] = ToJson(sound.volume);
        sounds.push_back(std::move(entry));
    }
    return sounds;
}

void AddSourceFields(World& world, Json& snapshot) {
    for (Node* root : world.Roots()) {
        root->VisitSubtree(false, [&](const Node& node) {
            for (Component* component : node.Components()) {
                // SnapshotSource is an interface beside Component, so the cast finds components
                // that also implement it and gives null for the rest.
                auto* source = dynamic_cast<const SnapshotSource*>(component);
                if (source != nullptr && component->IsEnabled()) source->AddSnapshotFields(snapshot);
            }
            return true;
        });
    }
}

}  // namespace

// Multiplies from the node up to its root: groups at 0.5 on the node and 0.5 on its parent give
// 0.25, and a single enabled group at 0 hides everything below it.
float GroupAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* current = &node; current != nullptr; current = current->Parent()) {
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (group->IsEnabled()) alpha *= group->alpha;
        }
    }
    return alpha;
}

Json TakeHeadlessSnapshot(World& world, const SceneManager& scenes, const HeadlessAudioDevice* audio,
                          const std::vector<LogEntry>& log) {
    Json snapshot = Json::object();
    // Frames of 1/60 s add up to times like 0.9999999999999999; microseconds are exact enough.
    snapshot["time"] = std::round(world.GetClock().Time() * 1e6) / 1e6;
    snapshot["scene"] = scenes.ActiveSceneName();
    snapshot["nodes"] = Nodes(world);
    snapshot["audio"] = Audio(audio);
    Json lines = Json::array();
    for (const LogEntry& entry : log) lines.push_back(entry.ToLine());
    snapshot["log"] = std::move(lines);
    snapshot["routines"] = world.RunningRoutineCount();
    AddSourceFields(world, snapshot);
    return snapshot;
}

}  // namespace Engine
