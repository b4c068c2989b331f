#pragma once

#include <optional>
#include <string_view>

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/DrawList.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/UnclaimedInput.h"

namespace Engine::Sdl {

// What a window drives: input in canvas units, frame steps, and the frame to draw.
class WindowClient {
public:
    virtual ~WindowClient() = default;

    virtual void PointerDown(Vector2 canvasPosition) = 0;
    virtual void PointerUp(Vector2 canvasPosition) = 0;
    virtual void PointerMove(Vector2 canvasPosition) = 0;
    virtual void KeyDown(Key key) = 0;
    virtual void KeyUp(Key key) = 0;
    // A turn of the wheel, positive away from the player.
    virtual void Wheel(float dy) = 0;
    virtual void SecondaryClick(PointerButton button, Vector2 canvasPosition) = 0;
    virtual void TextInput(std::string_view text) = 0;
    // The input method's text still being composed (empty when it is committed or cancelled).
    virtual void TextComposition(std::string_view composing) = 0;
    // The window's close button.
    virtual void CloseRequested() = 0;

    virtual void Step(double deltaSeconds) = 0;
    virtual void BuildFrame(DrawList& list) = 0;

    // Something moves on its own (a routine runs, a scene load is pending): keep drawing frames.
    virtual bool IsAnimating() const = 0;
    // While animating: seconds until anything can next change on its own (0: every frame may).
    virtual double SecondsUntilNextChange() const { return 0; }
    // A text field has focus: the window opens text input (IME, the phone's keyboard).
    virtual bool WantsTextInput() const = 0;
    // Where that field is on the canvas, so the input method's candidates show beside it.
    virtual std::optional<Rect> TextInputArea() const { return std::nullopt; }
    virtual bool ShouldQuit() const = 0;
    // The pointer is over something it can click: the window shows a hand cursor.
    virtual bool PointerOverClickable() const { return false; }
};

}  // namespace Engine::Sdl
