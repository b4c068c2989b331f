/*
 * Renders a frame offscreen and saves it, creating the fonts and renderer on first use and keeping
 * them for later screenshots.
 */
#include "Engine/Backend/Sdl/SdlScreenshotWriter.h"

#include "Engine/Backend/Sdl/CanvasViewport.h"

namespace Engine::Sdl {

SdlScreenshotWriter::SdlScreenshotWriter() = default;

SdlScreenshotWriter::~SdlScreenshotWriter() {
    // The renderer was built on a reference to the fonts, so it goes first.
    target.reset();
    fonts.reset();
}

Result<void> SdlScreenshotWriter::WritePng(const DrawList& frame, const std::filesystem::path& file) {
    if (!target) {
        fonts = std::make_unique<FontLibrary>();
        target = std::make_unique<OffscreenRenderer>(*fonts, static_cast<int>(CanvasViewport::ReferenceWidth),
                                                     static_cast<int>(CanvasViewport::ReferenceHeight));
    }
    // A renderer that failed to start is kept, so later calls fail here too.
    if (!target->Ready()) return Failure("the offscreen renderer could not start");
    target->Render(frame);
    return target->SavePng(file);
}

}  // namespace Engine::Sdl
