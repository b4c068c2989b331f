/*
 * Looks up the installed screenshot writer and finds a free file name by probing the folder.
 */
#include "Engine/Render/ScreenshotWriter.h"

namespace Engine {

ScreenshotWriter* ScreenshotWriter::Current() {
    return ScopedCurrent<ScreenshotWriter>::Installed();
}

std::filesystem::path ScreenshotWriter::UnusedPngName(const std::filesystem::path& folder,
                                                      const std::string& stem) {
    std::filesystem::path file = folder / (stem + ".png");
    // An error while probing makes exists return false, so the loop ends with that name instead of
    // throwing.
    std::error_code ignored;
    for (int number = 2; std::filesystem::exists(file, ignored); ++number)
        file = folder / (stem + "-" + std::to_string(number) + ".png");
    return file;
}

}  // namespace Engine
