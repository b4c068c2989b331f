#pragma once

#include <filesystem>
#include <string_view>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes `content` to `relative` (folders made as needed) and returns the file's full path.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const;

private:
    std::filesystem::path path;
};

}  // namespace TestSupport
