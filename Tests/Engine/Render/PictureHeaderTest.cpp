/*
 * Checks that a picture's size is read from its header for PNG and JPEG, and that cut, broken or
 * foreign content gives no size instead of a wrong one.
 */
#include <gtest/gtest.h>

#include "Engine/Render/PictureHeader.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;

TEST(PictureHeaderTest, ReadsTheDeclaredSizeOrRefuses) {
    struct Case {
        const char* name;
        std::string bytes;
        int width;  // 0: no size
        int height;
    };
    std::string png = TestSupport::PngBytes(640, 360);
    std::string jpeg = TestSupport::JpegBytes(1920, 1080);
    // The first 20 bytes of a PNG reach to the end of its width, so the height is missing. The
    // short JPEG strings contain zero bytes or need an exact end, hence their explicit lengths.
    const Case cases[] = {
        {"png", png, 640, 360},
        {"jpeg", jpeg, 1920, 1080},
        {"progressive jpeg", TestSupport::JpegBytes(3, 2000, true), 3, 2000},
        {"png cut in its header", png.substr(0, 20), 0, 0},
        {"jpeg cut before its frame", jpeg.substr(0, 30), 0, 0},
        {"png with zero width", TestSupport::PngBytes(0, 5), 0, 0},
        {"jpeg with no frame header", std::string("\xFF\xD8\xFF\xD9", 4), 0, 0},
        {"jpeg with a broken segment length", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), 0, 0},
        {"not a picture", "GIF89a......", 0, 0},
        {"empty", "", 0, 0},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        // The file name has no extension, so the format must be recognised from the bytes.
        auto size = ReadPictureSize(folder.Write("picture", c.bytes));
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value()) << c.name;
        } else {
            ASSERT_TRUE(size.has_value()) << c.name;
            EXPECT_EQ(size->width, c.width) << c.name;
            EXPECT_EQ(size->height, c.height) << c.name;
        }
    }
    // A file that can't be opened gives the same answer as one with no size.
    EXPECT_FALSE(ReadPictureSize(folder.Path() / "missing.png").has_value());
}
