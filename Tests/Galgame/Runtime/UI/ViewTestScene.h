#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Math/Rect.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/LayoutPass.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

namespace TestSupport {

// A small story screen of a test's own: a resource store over a fresh folder, the log captured, a world
// with one 1920 × 1080 canvas, an event system for clicks and a clock stepped in exact 1/60 s frames. The
// game's font cache starts empty.
class ViewTestScene {
public:
    static constexpr double Frame = 1.0 / 60.0;

    ViewTestScene() {
        GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests();
        canvas = Engine::Node::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    ~ViewTestScene() { GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests(); }

    Engine::World& World() { return world; }
    Engine::Node* Canvas() const { return canvas; }
    Engine::EventSystem& Events() { return events; }
    Engine::LogCapture& Log() { return log; }
    std::vector<std::string> Warnings() const { return log.Messages(Engine::LogLevel::Warning); }

    // A PNG header of `width` × `height` at `resourcePath` (the headless store reads sizes only).
    void WritePicture(std::string_view resourcePath, std::uint32_t width, std::uint32_t height) const {
        folder.Write(std::string(resourcePath) + ".png", PngBytes(width, height));
    }
    void WriteFile(std::string_view relative, std::string_view content) const {
        folder.Write(relative, content);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }

    // Presses and releases the pointer at the centre of `node`, as the player taps it.
    void Click(Engine::Node& node) {
        Engine::LayoutPass::Run(world);
        const Engine::Vector2 point = node.Transform().WorldCenter();
        events.PointerDown(point);
        events.PointerUp(point);
    }

    static Engine::Rect WorldRect(const Engine::Node& node) { return node.Transform().WorldBounds(); }

private:
    TempFolder folder;
    Engine::ResourceStore store{{folder.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
    Engine::World world;
    Engine::EventSystem events{&world};
    Engine::Node* canvas = nullptr;
};

}  // namespace TestSupport
