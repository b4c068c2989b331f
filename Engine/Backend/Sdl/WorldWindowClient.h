#pragma once

#include <optional>

#include "Engine/Backend/Sdl/WindowClient.h"

namespace Engine {
class EventSystem;
class World;
}  // namespace Engine

namespace Engine::Sdl {

// Runs a world in a window: input goes to the event system, each frame steps the world (and ends the
// keyboard's frame), and the UI is drawn through the draw list builder. The close button and
// Application::Quit end the run.
class WorldWindowClient : public WindowClient {
public:
    WorldWindowClient(World& world, EventSystem& events) : world(world), events(events) {}

    void PointerDown(Vector2 canvasPosition) override;
    void PointerUp(Vector2 canvasPosition) override;
    void PointerMove(Vector2 canvasPosition) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void Wheel(float dy) override;
    void SecondaryClick(PointerButton button, Vector2 canvasPosition) override;
    void TextInput(std::string_view text) override;
    void TextComposition(std::string_view composing) override;
    void CloseRequested() override;

    void Step(double deltaSeconds) override;
    void BuildFrame(DrawList& list) override;

    bool IsAnimating() const override;
    double SecondsUntilNextChange() const override;
    bool WantsTextInput() const override;
    std::optional<Rect> TextInputArea() const override;
    bool ShouldQuit() const override;
    bool PointerOverClickable() const override;

private:
    World& world;
    EventSystem& events;
    std::optional<Vector2> pointer;  // where the pointer last was on the canvas
};

}  // namespace Engine::Sdl
