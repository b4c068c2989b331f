#include "Engine/Platform/Application.h"

namespace Engine {
namespace {

bool quitRequested = false;

}  // namespace

void Application::Quit() {
    quitRequested = true;
}

bool Application::IsQuitRequested() {
    return quitRequested;
}

void Application::ClearQuitRequest() {
    quitRequested = false;
}

}  // namespace Engine
