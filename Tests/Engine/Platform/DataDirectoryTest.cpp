/*
 * Checks how the data folder is chosen and what writing a whole file into it promises: the new
 * text replaces the old one completely, a failed write leaves the old one, and no temporary file
 * stays behind. Environment variables and the folder override outlive a single test, so scoped
 * objects or a saved copy put them back. The file tests work in temporary folders and judge a
 * write by its result, by the text read back and by the names left in the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/DataDirectory.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempFolder.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for its lifetime.
class ScopedEnvironment {
public:
    // The old value is copied into a string before Apply runs, because setenv and unsetenv may
    // invalidate the pointer that getenv returned.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        Apply(value);
    }
    // Scopes for the same variable can nest, since each one puts back what it found and locals are
    // destroyed in reverse order.
    ~ScopedEnvironment() { Apply(previous); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    // Empty when the variable was not set before, which makes the destructor unset it again
    // instead of leaving an empty value.
    std::optional<std::string> previous;
};

// Lists folders as well as files, in whatever order the system gives, so a caller that expects
// several names has to sort them.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(DataDirectoryTest, CommandLineBeatsEnvironmentWhichBeatsThePlatformFolder) {
    ScopedEnvironment home("HOME", "/home/player");
    ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment variable("GALGAME_DATA_DIR", std::nullopt);
    // The override is shared state, so it is put aside here and given back on the last line. The
    // checks in between are all EXPECTs, which do not leave the test early and skip that step.
    std::optional<fs::path> saved = DataDirectory::Override();
    DataDirectory::SetOverride(std::nullopt);

    EXPECT_EQ(DataDirectory::Path(), fs::path("/home/player/.local/share/galgame"));
    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to the one built from HOME.
        ScopedEnvironment relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/home/player/.local/share/galgame"));
    }
    {
        ScopedEnvironment absolute("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/xdg/data/galgame"));
        // Declared after the XDG scope, so both variables are set here and GALGAME_DATA_DIR has to
        // win. Its value is used as it is, without a "galgame" folder added.
        ScopedEnvironment fromEnvironment("GALGAME_DATA_DIR", "/env/saves");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/env/saves"));
        {
            ScopedDataDirectory fromCommandLine("/cli/saves");
            EXPECT_EQ(DataDirectory::Path(), fs::path("/cli/saves"));
            EXPECT_EQ(DataDirectory::FilePath("a.json"), fs::path("/cli/saves/a.json"));
        }
        EXPECT_EQ(DataDirectory::Path(), fs::path("/env/saves"));
        // An empty path counts as no override, so the environment decides again.
        DataDirectory::SetOverride(fs::path());
        EXPECT_EQ(DataDirectory::Path(), fs::path("/env/saves"));
    }
    DataDirectory::SetOverride(saved);
}

TEST(DataDirectoryTest, AtomicWriteCreatesAndReplacesTheWholeFileLeavingNoTemporaryFile) {
    TestSupport::TempFolder folder;
    fs::path file = folder.Path() / "slot.json";

    ASSERT_TRUE(WriteTextFileAtomic(file, "第一次 long first content"));
    // Shorter than the first text, so leftover bytes of the long one would show in the read below.
    ASSERT_TRUE(WriteTextFileAtomic(file, "短"));
    EXPECT_EQ(DataDirectory::ReadWholeText(file), std::optional<std::string>("短"));
    ASSERT_TRUE(WriteTextFileAtomic(file, ""));
    // An empty file reads as an empty string, not as nullopt, which stands for a file that is not
    // there.
    EXPECT_EQ(DataDirectory::ReadWholeText(file), std::optional<std::string>(""));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"slot.json"});
}

TEST(DataDirectoryTest, FailedWriteKeepsThePreviousFileAndSaysWhy) {
    TestSupport::TempFolder folder;
    fs::path file = folder.Path() / "slot.json";
    ASSERT_TRUE(WriteTextFileAtomic(file, "old save"));

    {
        // The disk "fills up" in the middle of the new content.
        TestSupport::ScopedFileSizeLimit limit(16);
        if (!limit.Active()) GTEST_SKIP() << "no file size limit on this platform";
        Result<void> result = WriteTextFileAtomic(file, std::string(4096, 'x'));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error().empty());
    }
    // Read after the limit's scope has ended. The file must still hold the old text although 4096
    // bytes were on their way to replace it.
    EXPECT_EQ(DataDirectory::ReadWholeText(file), std::optional<std::string>("old save"));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"slot.json"});
}

TEST(DataDirectoryTest, WritesFailWhereNoFileCanBeMade) {
    TestSupport::TempFolder folder;
    fs::path blocker = folder.Write("blocker", "a file where a folder should be");

    // WriteTextFileAtomic does not create the parent folder; WriteWholeText does, as the next test
    // shows.
    Result<void> missingFolder = WriteTextFileAtomic(folder.Path() / "missing" / "slot.json", "x");
    EXPECT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error().find("slot.json"), std::string::npos) << missingFolder.error();

    // Here creating the folders is what fails, because "blocker" is a regular file and can have
    // nothing beneath it.
    Result<void> underFile = DataDirectory::WriteWholeText(blocker / "saves" / "slot.json", "x");
    EXPECT_FALSE(underFile);
    EXPECT_FALSE(underFile.error().empty());

    // The target is a folder with something in it, so it can't be replaced by a file, and its
    // content must survive the attempt.
    fs::create_directories(folder.Path() / "taken" / "inner");
    EXPECT_FALSE(WriteTextFileAtomic(folder.Path() / "taken", "x"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken" / "inner"));
    EXPECT_FALSE(WriteTextFileAtomic(fs::path(), "x"));
}

TEST(DataDirectoryTest, WriteWholeTextMakesMissingFoldersAndReadsBack) {
    TestSupport::TempFolder folder;
    fs::path file = folder.Path() / "new" / "deeper" / "settings.json";
    EXPECT_FALSE(DataDirectory::FileExists(file));
    EXPECT_EQ(DataDirectory::ReadWholeText(file), std::nullopt);

    ASSERT_TRUE(DataDirectory::WriteWholeText(file, "{\"音量\": 0.5}"));
    EXPECT_TRUE(DataDirectory::FileExists(file));
    // A folder that exists still does not count as a file.
    EXPECT_FALSE(DataDirectory::FileExists(file.parent_path()));
    EXPECT_EQ(DataDirectory::ReadWholeText(file), std::optional<std::string>("{\"音量\": 0.5}"));
}

// A run killed between writing a temporary file and renaming it leaves the file behind; the next run that
// opens the folder removes such files and nothing else.
TEST(DataDirectoryTest, OpeningTheFolderRemovesTemporaryFilesOfEarlierRuns) {
    TestSupport::TempFolder folder;
    // Two shapes are swept: a leading dot with a six-character suffix of letters and digits, and a
    // name ending in ".tmp". The suffix "a1-2c3" has a dash, so that file stays.
    for (const char* name :
         {".galgame_save_1.json.a1B2c3", ".settings.json.ZZZZZZ", "galgame_save_2.json.tmp",
          "galgame_save_1.json", ".hidden", ".galgame_save_1.json.a1-2c3", "notes.txt"})
        folder.Write(name, "x");
    // The name fits the pattern of a temporary file, but it is a folder and must be kept.
    fs::create_directories(folder.Path() / ".folder.abcdef");
    ScopedDataDirectory data(folder.Path());
    EXPECT_EQ(DataDirectory::FilePath("galgame_save_1.json"), folder.Path() / "galgame_save_1.json");
    std::vector<std::string> left = FileNames(folder.Path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".folder.abcdef", ".galgame_save_1.json.a1-2c3", ".hidden",
                                              "galgame_save_1.json", "notes.txt"}));
}
