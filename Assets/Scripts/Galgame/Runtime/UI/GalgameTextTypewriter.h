#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Routines/Clock.h"
#include "Engine/Routines/Routine.h"

namespace Engine {
class Component;
class Text;
}  // namespace Engine

namespace GalgameFramework {

// Reveals a line on a text node one character at a time, on a timed routine of its owner (the dialogue
// view). Character k (from 1) shows (k - 1) × delay after `Start`; the whole line stays on screen one more
// delay while `IsTyping` is still true, so a click during that delay still counts as "complete the line".
// Every character costs the same delay, white space and punctuation included; markup is not parsed.
//
// A character is one UTF-16 code unit, except that a character outside the Basic Multilingual Plane (a
// surrogate pair) is revealed whole in one step, so no half character is ever drawn.
class GalgameTextTypewriter {
public:
    GalgameTextTypewriter() = default;
    // A copy starts idle: a running routine belongs to the original's owner.
    GalgameTextTypewriter(const GalgameTextTypewriter& other) : fullText(other.fullText) {}
    GalgameTextTypewriter& operator=(const GalgameTextTypewriter&) = delete;

    bool IsTyping() const { return isTyping; }
    const std::string& FullText() const { return fullText; }

    // Starts typing `text` into `target` on `owner`. A speed of 0 or less, or an owner that cannot run a
    // routine (absent, inactive or disabled), shows the whole line at once. The first character is on
    // screen when this returns.
    void Start(Engine::Component* owner, Engine::Text* target, std::string_view text, float lettersPerSecond);

    // Shows the whole line and ends typing.
    void Complete(Engine::Component* owner, Engine::Text* target);

    // Ends typing and leaves the text node as it is.
    void Stop(Engine::Component* owner);

    // Byte lengths of the successive prefixes of `text` that the typewriter reveals, one per step.
    static std::vector<std::size_t> RevealSteps(std::string_view text);

private:
    Engine::Routine Type(Engine::Ref<Engine::Text> target, double delay, const Engine::Clock& clock);

    Engine::RoutineHandle typingRoutine;
    std::string fullText;
    bool isTyping = false;
};

}  // namespace GalgameFramework
