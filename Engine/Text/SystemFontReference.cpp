#include "Engine/Text/SystemFontReference.h"

#include <map>
#include <system_error>

#include "Engine/Core/Text.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine {
namespace {

bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// File name in lower case to full path of every font file under `folder`; the first file found of a name
// wins.
void IndexFolder(const std::filesystem::path& folder, std::map<std::string, std::filesystem::path>& index) {
    std::error_code error;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            index.emplace(ToLowerAscii(Utf8FromPath(it->path().filename())), it->path());
    }
}

}  // namespace

std::optional<std::filesystem::path> FindSystemFontFile(const std::vector<std::string>& files,
                                                        const std::vector<std::filesystem::path>& folders) {
    // Listing the font folders is the slow part; remember each listing for the life of the process.
    static std::map<std::filesystem::path, std::map<std::string, std::filesystem::path>> listings;
    for (const std::string& name : files) {
        if (!IsBareFileName(name)) continue;
        for (const auto& folder : folders) {
            auto [listing, added] = listings.try_emplace(folder);
            if (added) IndexFolder(folder, listing->second);
            auto found = listing->second.find(ToLowerAscii(name));
            if (found != listing->second.end()) return found->second;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
