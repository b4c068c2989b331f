#pragma once

#include <memory>

#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Render/ScreenshotWriter.h"

namespace Engine::Sdl {

// Screenshots for runs without a window (the headless driver): each frame drawn offscreen at the 1920 × 1080
// reference size and written as PNG. Fonts and the renderer start on the first screenshot, so a run that
// takes none never starts SDL. The font metrics in use are left alone: text keeps the layout the run's
// snapshots describe.
class SdlScreenshotWriter : public ScreenshotWriter {
public:
    SdlScreenshotWriter();
    ~SdlScreenshotWriter() override;

    Result<void> WritePng(const DrawList& frame, const std::filesystem::path& file) override;

private:
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<OffscreenRenderer> target;
};

}  // namespace Engine::Sdl
