/*
 * Resolves the folder that holds the game's files and replaces text files there without exposing a
 * half-written one under the real name. Path() tries its sources in order, and FilePath() builds
 * on it, clearing leftovers from a folder the first time it comes up. WriteWholeText() creates the
 * folder and hands the text to WriteTextFileAtomic(), whose two platform versions both write a
 * temporary file beside the target and rename it over. The override and the game name are
 * process-wide statics, so on Windows a default path asked for before SetGameName() is that of the
 * shared folder.
 */
#include "Engine/Platform/DataDirectory.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

#include "Engine/Core/Format.h"
#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/GameDataFolder.h"
#include "Engine/Resources/ResourceStore.h"

#if defined(__unix__) || defined(__APPLE__)
// Left undefined on other systems, where the preprocessor reads it as 0 in the `#if` tests below
// and so picks the stream-based WriteAtomic.
#define GALGAME_POSIX_FILES 1
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
// Defined by the page (Engine/Backend/Sdl/Web/library.js).
extern "C" void galgame_page_persist_data();
#endif

namespace Engine {

namespace {

// Being a function-local static, the value is built on first use and can be reached from another
// file's static initialiser. The reference is the storage itself, which SetOverride assigns
// through.
std::optional<std::filesystem::path>& OverrideFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::string& GameNameText() {
    static std::string name;
    return name;
}

// The value of an environment variable, or empty text.
std::string Environment(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Callers therefore see unset and empty alike.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

#if GALGAME_POSIX_FILES

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

#ifndef __EMSCRIPTEN__  // the browser has no home folder; its data folder is the page's
std::filesystem::path HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // Without HOME, the password database is asked for the real user id. It may hold no entry for
    // that id, hence the null checks and the working directory as last resort.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}
#endif

// Writes all of `text` to `descriptor`, retrying short and interrupted writes.
bool WriteAll(int descriptor, std::string_view text, int& error) {
    // `written` is the offset of the next byte to send. If 4096 of 10000 bytes are taken, the next
    // call starts at byte 4096 and asks for the other 5904.
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0) {
            // A signal arrived before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            // Saved at once, because the caller closes the descriptor before the message is used
            // and that may change errno.
            error = errno;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Makes a rename inside `folder` durable; file systems without directory sync are not an error.
void SyncFolder(const std::filesystem::path& folder) {
    // The new name is an entry of the folder, which fsync on the file itself does not cover.
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// `error` is a copy of errno taken at the call, so the formatting here cannot change it before
// ErrorText reads it.
Failure StepFailure(std::string_view step, const std::filesystem::path& file, int error) {
    return Failure(Format("{0} {1}: {2}", step, file.string(), ErrorText(error)));
}

Result<void> WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path folder = file.parent_path();
    // A bare "a.json" has an empty parent; with "." the pattern becomes "./.a.json.XXXXXX".
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp overwrites the six X in place, so the pattern must be a writable buffer and holds
    // the real name afterwards. The file is created for its owner alone, and the rename carries
    // those permissions over to the target.
    int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return StepFailure("cannot create a temporary file for", file, errno);
    std::filesystem::path temporary = pattern;

    int error = 0;
    Result<void> result;
    // The data has to reach the disk before the rename; otherwise a crash could leave the real
    // name pointing at missing content.
    if (!WriteAll(descriptor, text, error)) {
        result = StepFailure("cannot write", temporary, error);
    } else if (::fsync(descriptor) != 0) {
        result = StepFailure("cannot flush", temporary, errno);
    }
    // close() runs whatever happened before, so the descriptor is released on failure too; testing
    // `result` second keeps the first error as the one reported.
    if (::close(descriptor) != 0 && result) result = StepFailure("cannot close", temporary, errno);
    if (result && ::rename(temporary.c_str(), file.c_str()) != 0) {
        result = StepFailure("cannot replace", file, errno);
    }
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    SyncFolder(folder);
    return result;
}

#else

Result<void> WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    // `+=` appends to the name itself ("save.json.tmp"), where `/` would make a child path.
    temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename below, since Windows normally
        // refuses to rename a file that is still open.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out the buffered bytes, so that a full disk shows in the stream's state here and
        // not in the destructor, where it would go unnoticed.
        stream.flush();
        if (!stream) {
            stream.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Failure(Format("cannot write {0}", temporary.string()));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Failure(Format("cannot replace {0}: {1}", file.string(), error.message()));
    }
    return {};
}

#endif

// ".NAME.XXXXXX" as mkstemp fills it in, or "NAME.tmp".
bool IsTemporaryFileName(std::string_view name) {
    // The length test keeps a file called just ".tmp" from matching.
    if (name.size() > 4 && name.ends_with(".tmp")) return true;
    constexpr std::size_t Suffix = 7;  // ".XXXXXX"
    // The shortest match has nine characters: a dot, a one-letter name and the suffix. In
    // ".a.json.Xy12Zq" (14 characters) the second dot tested is at index 7.
    if (name.size() < 2 + Suffix || name.front() != '.' || name[name.size() - Suffix] != '.') return false;
    // The `+ 1` steps past that dot to the six filled-in characters.
    for (char c : name.substr(name.size() - Suffix + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

Result<void> WriteTextFileAtomic(const std::filesystem::path& file, std::string_view text) {
    // An empty path or one ending in a separator, such as "saves/", has no file name to build the
    // temporary name from.
    if (file.filename().empty()) return Failure(Format("not a file path: {0}", file.string()));
    return WriteAtomic(file, text);
}

std::filesystem::path DataDirectory::Path() {
    if (const auto& folder = OverrideFolder(); folder.has_value()) return *folder;
    std::string fromEnvironment = Environment("GALGAME_DATA_DIR");
    if (!fromEnvironment.empty()) return fromEnvironment;
    return PlatformDefault();
}

void DataDirectory::SetOverride(std::optional<std::filesystem::path> folder) {
    // An empty path counts as no override; kept, it would make file names resolve against the
    // working directory.
    if (folder.has_value() && folder->empty()) folder.reset();
    OverrideFolder() = std::move(folder);
}

// Refers to the live value, which the next SetOverride changes; ScopedDataDirectory copies it for
// that reason.
const std::optional<std::filesystem::path>& DataDirectory::Override() {
    return OverrideFolder();
}

void DataDirectory::SetGameName(std::string name) {
    GameNameText() = std::move(name);
}

std::filesystem::path DataDirectory::PlatformDefault() {
#if defined(_WIN32)
    // The wide form: the narrow one is in the ANSI code page and loses a Chinese user name.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    const bool hasAppData = appData != nullptr && *appData != L'\0';
    return GameDataFolder(hasAppData ? std::filesystem::path(appData) : std::filesystem::current_path(),
                          GameNameText());
#elif defined(__EMSCRIPTEN__)
    // The page mounts its IndexedDB-backed folder here before the player starts (Web/pre.js).
    return "/galgame-data";
#elif defined(__APPLE__)
    return HomeFolder() / "Library" / "Application Support" / "galgame";
#elif GALGAME_POSIX_FILES
    // An unset variable gives an empty path, which is treated like a relative one below.
    std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // Relative values are invalid for this variable and are ignored.
    if (dataHome.empty() || dataHome.is_relative()) dataHome = HomeFolder() / ".local" / "share";
    return dataHome / "galgame";
#else
    return std::filesystem::current_path() / "galgame";
#endif
}

std::filesystem::path DataDirectory::FilePath(std::string_view fileName) {
    // insert() reports true for a path not seen before in this process, so later calls skip the
    // folder scan.
    static std::set<std::filesystem::path> swept;
    std::filesystem::path folder = Path();
    if (swept.insert(folder).second) RemoveStaleTemporaryFiles(folder);
    return folder / PathFromUtf8(fileName);
}

int DataDirectory::RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A folder that does not exist yet ends up here and counts as having nothing to remove.
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        // A directory that happens to be named "x.tmp" is passed over.
        if (!entry.is_regular_file(error) || !IsTemporaryFileName(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

bool DataDirectory::FileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> DataDirectory::ReadWholeText(const std::filesystem::path& file) {
    return ReadWholeFile(file);
}

Result<void> DataDirectory::WriteWholeText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent to create. For a folder that already exists,
    // create_directories reports no error.
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return Failure(Format("cannot create the folder {0}: {1}", folder.string(), error.message()));
    }
    Result<void> written = WriteTextFileAtomic(file, text);
#ifdef __EMSCRIPTEN__
    // In the browser the file is in memory until the page writes the folder to its storage.
    if (written) galgame_page_persist_data();
#endif
    return written;
}

// `previous` is initialised before the body runs, so it holds the override from before this scope.
// Nested scopes must end in reverse order to restore the right one.
ScopedDataDirectory::ScopedDataDirectory(std::filesystem::path folder) : previous(DataDirectory::Override()) {
    DataDirectory::SetOverride(std::move(folder));
}

ScopedDataDirectory::~ScopedDataDirectory() {
    DataDirectory::SetOverride(previous);
}

}  // namespace Engine
