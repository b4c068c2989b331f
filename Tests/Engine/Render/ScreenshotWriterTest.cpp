#include <gtest/gtest.h>

#include "Engine/Render/ScreenshotWriter.h"
#include "Support/TempFolder.h"

using namespace Engine;

// Screenshots are named by the second they are taken in; a second one within that second must not
// replace the first.
TEST(ScreenshotWriterTest, ANameAlreadyTakenGetsTheNextFreeNumber) {
    TestSupport::TempFolder folder;
    const std::string stem = "screenshot-20261223-072501";
    EXPECT_EQ(ScreenshotWriter::UnusedPngName(folder.Path(), stem), folder.Path() / (stem + ".png"));
    folder.Write(stem + ".png", "png");
    EXPECT_EQ(ScreenshotWriter::UnusedPngName(folder.Path(), stem), folder.Path() / (stem + "-2.png"));
    folder.Write(stem + "-2.png", "png");
    EXPECT_EQ(ScreenshotWriter::UnusedPngName(folder.Path(), stem), folder.Path() / (stem + "-3.png"));
}
