#include "Engine/Backend/Sdl/SdlScreenshotWriter.h"

#include "Engine/Backend/Sdl/CanvasViewport.h"

namespace Engine::Sdl {

SdlScreenshotWriter::SdlScreenshotWriter() = default;

SdlScreenshotWriter::~SdlScreenshotWriter() {
    target.reset();
    fonts.reset();
}

bool SdlScreenshotWriter::WritePng(const DrawList& frame, const std::filesystem::path& file,
                                   std::string& error) {
    if (!target) {
        fonts = std::make_unique<FontLibrary>();
        target = std::make_unique<OffscreenRenderer>(*fonts, static_cast<int>(CanvasViewport::ReferenceWidth),
                                                     static_cast<int>(CanvasViewport::ReferenceHeight));
    }
    if (!target->Ready()) {
        error = "the offscreen renderer could not start";
        return false;
    }
    target->Render(frame);
    return target->SavePng(file, &error);
}

}  // namespace Engine::Sdl
