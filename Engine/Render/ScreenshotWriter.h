#pragma once

#include <filesystem>
#include <string>

#include "Engine/Core/Result.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Render/DrawList.h"

namespace Engine {

// Renders a frame's draw list offscreen and writes it as a PNG file. A rendering backend provides one;
// without a backend there is none, and screenshots cannot be taken.
class ScreenshotWriter {
public:
    virtual ~ScreenshotWriter() = default;
    // Fails with the reason when the file cannot be made.
    virtual Result<void> WritePng(const DrawList& frame, const std::filesystem::path& file) = 0;

    // The writer installed with ScopedCurrent, or null.
    static ScreenshotWriter* Current();

    // `folder`/`stem`.png, or, when a file of that name is there already (two screenshots within the same
    // second), the first of `stem`-2.png, `stem`-3.png, ... that is not, so no screenshot replaces another.
    static std::filesystem::path UnusedPngName(const std::filesystem::path& folder, const std::string& stem);
};

}  // namespace Engine
