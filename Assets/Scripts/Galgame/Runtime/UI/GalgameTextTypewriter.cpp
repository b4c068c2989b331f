#include "Galgame/Runtime/UI/GalgameTextTypewriter.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Engine/Scene/Component.h"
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
    typingRoutine = owner->StartRoutine(Type(Engine::Ref<Engine::Text>(target), delay));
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

Engine::Routine GalgameTextTypewriter::Type(Engine::Ref<Engine::Text> target, double delay) {
    isTyping = true;
    if (Engine::Text* text = target.Get()) text->text.clear();
    const std::vector<std::size_t> steps = RevealSteps(fullText);
    for (std::size_t count = 0; count < steps.size(); ++count) {
        if (Engine::Text* text = target.Get()) text->text.assign(fullText, 0, steps[count]);
        co_await Engine::WaitSeconds{delay};
    }
    typingRoutine = {};
    isTyping = false;
}

}  // namespace GalgameFramework
