#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/Core/Utf8Path.h"
#include "Support/TempFolder.h"

namespace {

using Engine::PathFromUtf8;
using Engine::Utf8FromPath;

// Chinese names survive the trip through the file system: written, listed and read back as the same UTF-8.
// On Windows a narrow std::string path would be read in the ANSI code page and come back as other bytes.
TEST(Utf8PathTest, ChineseNamesRoundTripThroughTheFileSystem) {
    TestSupport::TempFolder folder;
    const std::string name = "存档 文1).json";
    const std::filesystem::path file = folder.Path() / PathFromUtf8("第一章") / PathFromUtf8(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{}";

    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / PathFromUtf8("第一章")))
        listed.push_back(Utf8FromPath(entry.path().filename()));
    EXPECT_EQ(listed, std::vector<std::string>{name});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / PathFromUtf8("第一章/" + name)));
    EXPECT_EQ(Utf8FromPath(PathFromUtf8("剧本/开场.txt").filename()), "开场.txt");
    EXPECT_EQ(Utf8FromPath(PathFromUtf8("")), "");
}

}  // namespace
