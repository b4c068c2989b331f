#include "Galgame/Runtime/UI/GalgameTextTypewriter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework {

std::vector<std::size_t> GalgameTextTypewriter::RevealSteps(std::string_view text) {
    // One step per decoded code point: a BMP character is one UTF-16 unit, one above U+FFFF is a pair that
    // goes out together, and a stray invalid byte (shown as one U+FFFD) is one step of its own.
    std::vector<std::size_t> ends;
    std::size_t position = 0;
    while (position < text.size()) {
        Engine::DecodeUtf8(text, position);
        ends.push_back(position);
    }
    return ends;
}

void GalgameTextTypewriter::Start(Engine::Component* owner, Engine::Text* target, std::string_view text,
                                  float lettersPerSecond) {
    fullText = std::string(text);
    Stop(owner);
    // An owner that is not active cannot run a routine; typing on it would leave the line unshown.
    if (!(lettersPerSecond > 0) || owner == nullptr || !owner->IsActiveAndEnabled()) {
        Complete(owner, target);
        return;
    }
    const double delay = 1.0 / std::max(lettersPerSecond, 1.0f);
    typingRoutine =
        owner->StartRoutine(Type(Engine::Ref<Engine::Text>(target), delay, owner->GetWorld().GetClock()));
    // An empty line has already run to its end inside StartRoutine.
    if (!owner->IsRoutineRunning(typingRoutine)) typingRoutine = {};
}

void GalgameTextTypewriter::Complete(Engine::Component* owner, Engine::Text* target) {
    Stop(owner);
    if (target != nullptr) target->text = fullText;
}

void GalgameTextTypewriter::Stop(Engine::Component* owner) {
    if (owner != nullptr && typingRoutine) owner->StopRoutine(typingRoutine);
    typingRoutine = {};
    isTyping = false;
}

Engine::Routine GalgameTextTypewriter::Type(Engine::Ref<Engine::Text> target, double delay,
                                            const Engine::Clock& clock) {
    isTyping = true;
    if (Engine::Text* text = target.Get()) text->text.clear();
    const std::vector<std::size_t> steps = RevealSteps(fullText);
    // Step k is due k delays after the start. Waiting for each due time from the start, rather than one
    // delay after the previous wake-up, keeps frame rounding from adding up: at 45 letters a second and 60
    // frames a second the line types at 45, not at the 30 that two whole frames per letter would give. A
    // frame longer than the delay reveals every step that has come due, but never skips the last one: the
    // whole line is always written before typing ends.
    const double start = clock.Time();
    std::size_t count = 0;
    while (count < steps.size()) {
        if (Engine::Text* text = target.Get()) text->text.assign(fullText, 0, steps[count]);
        co_await Engine::WaitSeconds{start + static_cast<double>(count + 1) * delay - clock.Time()};
        if (count + 1 == steps.size()) break;
        const auto due = static_cast<std::size_t>(std::floor((clock.Time() - start) / delay + 1e-6));
        count = std::min(std::max(count + 1, due), steps.size() - 1);
    }
    typingRoutine = {};
    isTyping = false;
}

}  // namespace GalgameFramework
