/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with
 * everything in it on destruction.
 */
#include "Support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <string>

#include "Engine/Core/Utf8Path.h"

namespace TestSupport {

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    // The counter keeps names apart within the process even if the random number repeats.
    std::string name = "galgame-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
    path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Restores the owner's rights in case a test removed them; the error codes keep the destructor
    // from throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    std::filesystem::remove_all(path, error);
}

std::filesystem::path TempFolder::Write(std::string_view relative, std::string_view content) const {
    std::filesystem::path file = path / Engine::PathFromUtf8(relative);
    std::filesystem::create_directories(file.parent_path());
    // Binary mode stops newline translation from altering media bytes.
    std::ofstream stream(file, std::ios::binary);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

}  // namespace TestSupport
