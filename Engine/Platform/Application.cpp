/*
 * Holds process-wide quit and fullscreen requests as plain flags for other code to poll, plus two
 * signals created on first use.
 */
#include "Engine/Platform/Application.h"

#include <utility>

namespace Engine {
namespace {

bool quitRequested = false;
std::optional<bool> fullscreenRequest;

}  // namespace

void Application::Quit() {
    if (quitRequested) return;
    // Set before the signal runs, so a listener calling Quit again returns at once.
    quitRequested = true;
    QuitRequested().Invoke();
}

bool Application::IsQuitRequested() {
    return quitRequested;
}

void Application::ClearQuitRequest() {
    quitRequested = false;
}

Signal<>& Application::QuitRequested() {
    static Signal<> signal;
    return signal;
}

Signal<>& Application::EnteringBackground() {
    static Signal<> signal;
    return signal;
}

void Application::RequestFullscreen(bool fullscreen) {
    fullscreenRequest = fullscreen;
}

std::optional<bool> Application::TakeFullscreenRequest() {
    // Reading also clears, so each request is taken once.
    return std::exchange(fullscreenRequest, std::nullopt);
}

}  // namespace Engine
