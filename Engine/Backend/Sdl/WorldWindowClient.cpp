/*
 * Input calls pass straight to the event system, while steps and drawing go to the world. The
 * window's questions are answered from live state: running routines and pending scene loads, the
 * event system's selected element, and the application's quit request. Closing the window only
 * raises that request, which ShouldQuit reports when it is next asked.
 */
#include "Engine/Backend/Sdl/WorldWindowClient.h"

#include "Engine/Platform/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"

namespace Engine::Sdl {

void WorldWindowClient::PointerDown(Vector2 canvasPosition) {
    pointer = canvasPosition;
    events.PointerDown(canvasPosition);
}
void WorldWindowClient::PointerUp(Vector2 canvasPosition) {
    pointer = canvasPosition;
    events.PointerUp(canvasPosition);
}
void WorldWindowClient::PointerMove(Vector2 canvasPosition) {
    pointer = canvasPosition;
    events.PointerMove(canvasPosition);
}

// The position is empty until the first pointer event, and nothing counts as clickable before
// then. Secondary clicks do not update it.
bool WorldWindowClient::PointerOverClickable() const {
    return pointer && events.IsClickableAt(*pointer);
}
void WorldWindowClient::KeyDown(Key key) {
    events.KeyDown(key);
}
void WorldWindowClient::KeyUp(Key key) {
    events.KeyUp(key);
}
void WorldWindowClient::Wheel(float dy) {
    events.Wheel(dy);
}
void WorldWindowClient::SecondaryClick(PointerButton button, Vector2 canvasPosition) {
    events.SecondaryClick(button, canvasPosition);
}
void WorldWindowClient::TextInput(std::string_view text) {
    events.TextInput(text);
}
void WorldWindowClient::TextComposition(std::string_view composing) {
    events.TextComposition(composing);
}
void WorldWindowClient::CloseRequested() {
    Application::Quit();
}

void WorldWindowClient::Step(double deltaSeconds) {
    world.Step(deltaSeconds);
}

void WorldWindowClient::BuildFrame(DrawList& list) {
    // The caller may pass the same list each frame, so the old content goes first.
    list.Clear();
    DrawListBuilder::Build(world, list);
}

bool WorldWindowClient::IsAnimating() const {
    return world.RunningRoutineCount() > 0 || SceneManager::Current().IsLoadPending();
}

double WorldWindowClient::SecondsUntilNextChange() const {
    // A pending load keeps IsAnimating true even with no routine running, so it must not wait on
    // the routines' timing.
    if (SceneManager::Current().IsLoadPending()) return 0;
    return world.SecondsUntilNextRoutine();
}

bool WorldWindowClient::WantsTextInput() const {
    // The cast gives null both when nothing is selected and when the selection is not an input
    // field. A read-only field can hold focus without opening text input.
    const auto* field = dynamic_cast<const InputField*>(events.Selected());
    return field != nullptr && field->IsFocused() && !field->readOnly;
}

std::optional<Rect> WorldWindowClient::TextInputArea() const {
    const auto* field = dynamic_cast<const InputField*>(events.Selected());
    // Only the selection matters here; focus and read-only are left to WantsTextInput.
    if (field == nullptr) return std::nullopt;
    return field->GetNode().Transform().WorldBounds();
}

bool WorldWindowClient::ShouldQuit() const {
    return Application::IsQuitRequested();
}

}  // namespace Engine::Sdl
