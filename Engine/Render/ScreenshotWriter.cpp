#include "Engine/Render/ScreenshotWriter.h"

namespace Engine {
namespace {

ScreenshotWriter* currentWriter = nullptr;

}  // namespace

ScreenshotWriter* ScreenshotWriter::Current() {
    return currentWriter;
}

void ScreenshotWriter::SetCurrent(ScreenshotWriter* writer) {
    currentWriter = writer;
}

}  // namespace Engine
