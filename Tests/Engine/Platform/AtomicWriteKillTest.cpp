// A writer killed at any moment leaves the file whole: the old text or the new one, never a torn mix, and
// the temporary files it leaves are swept when the folder is next opened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "Engine/Platform/DataDirectory.h"
#include "Support/TempFolder.h"

using namespace Engine;

namespace {

constexpr int Kills = 200;

// A save-sized text filled with one letter, so a mix of two would show.
std::string Text(char letter) {
    return "{\"fill\": \"" + std::string(256 * 1024, letter) + "\"}\n";
}

// Writes the two texts in turn until killed.
[[noreturn]] void WriteForever(const std::filesystem::path& file) {
    const std::string texts[] = {Text('a'), Text('b')};
    for (unsigned i = 0;; ++i) (void)DataDirectory::WriteWholeText(file, texts[i % 2]);
}

}  // namespace

TEST(AtomicWriteKillTest, EverySlotReadsAsTheOldOrTheNewSaveAfterAKillAtARandomMoment) {
    TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "galgame_save_slot_0.json";
    ASSERT_TRUE(DataDirectory::WriteWholeText(file, Text('a')));
    const std::string a = Text('a');
    const std::string b = Text('b');
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> microseconds(0, 20'000);
    int sawB = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(file);
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto text = DataDirectory::ReadWholeText(file);
        ASSERT_TRUE(text) << "kill " << kill;
        ASSERT_TRUE(*text == a || *text == b) << "kill " << kill << ": " << text->size() << " bytes";
        sawB += *text == b;
    }
    EXPECT_GT(sawB, 0);  // the child did get to write
    DataDirectory::RemoveStaleTemporaryFiles(folder.Path());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
}
