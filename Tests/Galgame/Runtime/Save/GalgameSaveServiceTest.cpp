/*
 * Runs the galgame save service against real files in a temporary folder, with a fixed clock and a
 * captured log. Tests either save a record and load it back, or plant hand-written JSON in a
 * slot's file and load that, and then compare the returned bool, the record, the file text and the
 * log lines. Two rules run through the checks: a failed load leaves a default record behind, and a
 * refused or failed call logs a warning. The fixture redirects the current data directory and the
 * current clock before a test body runs, so the service needs no arguments for either.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/LocalClock.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;
using Engine::LogLevel;
namespace fs = std::filesystem;

namespace {

class GalgameSaveServiceTest : public ::testing::Test {
protected:
    // Spells the file name out by hand, so a changed naming scheme in the service fails these
    // tests. It suits slots from 0 up: SlotFile(-5) would name a file with "-5" in it, while the
    // service keeps slot -5 in slot 0's file.
    fs::path SlotFile(int slot) const {
        return folder.Path() / ("galgame_save_slot_" + std::to_string(slot) + ".json");
    }

    std::string ReadSlot(int slot) const {
        return Engine::DataDirectory::ReadWholeText(SlotFile(slot)).value_or("<none>");
    }

    // Fills all fields except savedAt, which Save stamps. Because the values differ from the
    // defaults, a test can pass this record to a failing TryLoad and see that it was reset.
    static GalgameSaveData ChineseRecord() {
        GalgameSaveData data;
        data.scriptResourcePath = "Galgame/Scripts/demo";
        data.commandIndex = 42;
        data.backgroundKey = "教室";
        data.cgKey = "cg_rain";
        data.bgmKey = "theme";
        data.objectiveText = "找到林的日记";
        data.progressText = "第二章 · 雨夜";
        data.thumbnailResourcePath = "Galgame/CG/cg_rain";
        // The last value holds quotes and a line break, so a round trip also covers JSON escaping.
        data.variables = {{"好感", "3"}, {"met", "true"}, {"引号", "他说：\"走吧\"\n然后"}};
        data.characters = {{"lin", "lin_smile", "left"}, {"苏", "su_normal", "right"}};
        data.unlockedCgs = {"cg_rain", "cg_海边"};
        return data;
    }

    // Members are built in this order and destroyed in reverse. The directory guard uses the
    // folder and the clock guard uses the clock, so each must be declared before its guard and
    // outlive it.
    TestSupport::TempFolder folder;
    Engine::ScopedDataDirectory dataDirectory{folder.Path()};
    // Month, day, minute and second have one digit each, which makes the expected stamp 2025-03-07
    // 21:05:09 prove the zero padding.
    Engine::FixedLocalClock clock{{2025, 3, 7, 21, 5, 9}};
    Engine::ScopedCurrent<const Engine::LocalClock> scopedClock{clock};
    Engine::LogCapture log;
    GalgameSaveService service;
};

}  // namespace

TEST_F(GalgameSaveServiceTest, SaveWritesTheSlotFileStampsTheTimeAndLogsThePath) {
    GalgameSaveData data = ChineseRecord();
    ASSERT_TRUE(service.Save(2, &data));

    // Save writes the stamp into the caller's record too, which is why it takes a pointer and why
    // later tests can compare a loaded record with the saved one.
    EXPECT_EQ(data.savedAt, "2025-03-07 21:05:09");
    EXPECT_TRUE(fs::is_regular_file(SlotFile(2)));
    // The whole list is compared, so a second info line would fail as well.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              std::vector<std::string>{"Galgame saved to slot 2: " + SlotFile(2).string()});
    EXPECT_TRUE(service.HasSave(2));
    EXPECT_FALSE(service.HasSave(3));
}

TEST_F(GalgameSaveServiceTest, WrittenRecordReadsBackUnchangedWithChineseText) {
    GalgameSaveData data = ChineseRecord();
    ASSERT_TRUE(service.Save(0, &data));

    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(0, loaded));
    // Equality includes savedAt, since Save has already stamped `data`.
    EXPECT_EQ(loaded, data);

    std::string text = ReadSlot(0);
    // The file must start without a UTF-8 byte order mark, although loading accepts one.
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\"objectiveText\": \"找到林的日记\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\\u"), std::string::npos) << text;
}

TEST_F(GalgameSaveServiceTest, FileHoldsExactlyTheTwelveKeysInOrderPrettyPrinted) {
    GalgameSaveData data;
    data.variables = {{"好感", "3"}};
    data.characters = {{"lin", "lin_smile", "left"}};
    data.unlockedCgs = {"cg_01"};
    ASSERT_TRUE(service.Save(1, &data));

    // An exact match: two-space indentation, empty fields written out, and no line break after the
    // closing brace.
    EXPECT_EQ(ReadSlot(1), R"({
  "scriptResourcePath": "",
  "commandIndex": 0,
  "backgroundKey": "",
  "cgKey": "",
  "bgmKey": "",
  "objectiveText": "",
  "progressText": "",
  "savedAt": "2025-03-07 21:05:09",
  "thumbnailResourcePath": "",
  "variables": [
    {
      "key": "好感",
      "value": "3"
    }
  ],
  "characters": [
    {
      "actor": "lin",
      "resourceKey": "lin_smile",
      "position": "left"
    }
  ],
  "unlockedCgs": [
    "cg_01"
  ]
})");

    GalgameSaveData empty;
    ASSERT_TRUE(service.Save(2, &empty));
    // The order check relies on Engine::Json keeping keys as they stand in the text. A parser that
    // sorted them would put "backgroundKey" first.
    Engine::Json json = Engine::Json::parse(ReadSlot(2));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"scriptResourcePath", "commandIndex", "backgroundKey", "cgKey",
                                        "bgmKey", "objectiveText", "progressText", "savedAt",
                                        "thumbnailResourcePath", "variables", "characters", "unlockedCgs"}));
    // Empty lists are written as [], neither left out nor written as null.
    EXPECT_TRUE(json["variables"].is_array() && json["variables"].empty());
    EXPECT_TRUE(json["characters"].is_array() && json["characters"].empty());
    EXPECT_TRUE(json["unlockedCgs"].is_array() && json["unlockedCgs"].empty());
}

// The quick and auto slots are the two named negative slots; the other negative ones share slot 0's file.
TEST_F(GalgameSaveServiceTest, NegativeSlotsShareSlotZerosFile) {
    GalgameSaveData data = ChineseRecord();
    ASSERT_TRUE(service.Save(-5, &data));
    EXPECT_TRUE(fs::is_regular_file(SlotFile(0)));
    // The message names the slot that was asked for, -5, next to the path that was really used,
    // slot 0's.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              std::vector<std::string>{"Galgame saved to slot -5: " + SlotFile(0).string()});
    // Slot -3 finds what slot -5 wrote, as both end at the same file.
    EXPECT_TRUE(service.HasSave(-3));
    GalgameSaveData loaded;
    EXPECT_TRUE(service.TryLoad(-3, loaded));
    EXPECT_EQ(loaded.objectiveText, data.objectiveText);
}

TEST_F(GalgameSaveServiceTest, QuickAndAutoSlotsHaveFilesOfTheirOwnInTheSameFormat) {
    GalgameSaveData data = ChineseRecord();
    ASSERT_TRUE(service.Save(GalgameSaveService::QuickSlot, &data));
    ASSERT_TRUE(service.Save(GalgameSaveService::AutoSlot, &data));
    // The two named slots must be picked out before other negative numbers are mapped to slot 0,
    // or this file would exist.
    EXPECT_FALSE(fs::exists(SlotFile(0)));
    // Within this test `folder` is the path that holds the saves and hides the fixture's member of
    // the same name.
    const fs::path folder = SlotFile(0).parent_path();
    EXPECT_TRUE(fs::is_regular_file(folder / GalgameSaveService::QuickSaveFileName));
    EXPECT_TRUE(fs::is_regular_file(folder / GalgameSaveService::AutoSaveFileName));
    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(GalgameSaveService::QuickSlot, loaded));
    EXPECT_EQ(loaded.objectiveText, data.objectiveText);
}

TEST_F(GalgameSaveServiceTest, SavingAgainReplacesTheFile) {
    GalgameSaveData first = ChineseRecord();
    ASSERT_TRUE(service.Save(4, &first));
    // Moving the clock gives the second save a stamp of its own.
    clock.Set({2025, 12, 31, 23, 59, 58});
    GalgameSaveData second;
    second.commandIndex = 7;
    ASSERT_TRUE(service.Save(4, &second));

    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(4, loaded));
    EXPECT_EQ(loaded.savedAt, "2025-12-31 23:59:58");
    EXPECT_EQ(loaded.commandIndex, 7);
    // The second record left these fields empty, so anything found here would be a leftover of the
    // first: a save replaces the file as a whole and merges nothing.
    EXPECT_TRUE(loaded.variables.empty());
    EXPECT_EQ(loaded.objectiveText, "");
    // Listing the folder shows that saving leaves no helper file beside the slot's own.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"galgame_save_slot_4.json"});
}

TEST_F(GalgameSaveServiceTest, MissingSlotIsReportedByTryLoadAndSilentlyByHasSave) {
    EXPECT_FALSE(service.HasSave(5));
    // HasSave is a plain question and logs nothing, while TryLoad on the same slot warns.
    EXPECT_TRUE(log.Entries().empty());

    // Starts filled, so the comparison below proves that a failed load clears the caller's record.
    GalgameSaveData data = ChineseRecord();
    EXPECT_FALSE(service.TryLoad(5, data));
    EXPECT_EQ(data, GalgameSaveData{});
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"No galgame save exists at slot 5."});
}

TEST_F(GalgameSaveServiceTest, NullRecordIsRefusedAndNothingIsWritten) {
    EXPECT_FALSE(service.Save(0, nullptr));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Tried to save null GalgameSaveData."});
    EXPECT_FALSE(service.HasSave(0));
}

TEST_F(GalgameSaveServiceTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // Three tolerated oddities in one file: a leading byte order mark, an unknown key, and a null
    // value, which counts like an absent key and leaves "".
    folder.Write(
        "galgame_save_slot_0.json",
        "\xEF\xBB\xBF{\"commandIndex\": 12, \"cgKey\": \"cg\", \"future\": {\"x\": 1}, \"bgmKey\": null}");
    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(0, loaded));
    EXPECT_EQ(loaded.commandIndex, 12);
    EXPECT_EQ(loaded.cgKey, "cg");
    EXPECT_EQ(loaded.bgmKey, "");
    EXPECT_EQ(loaded.savedAt, "");
    EXPECT_EQ(loaded.thumbnailResourcePath, "");
    EXPECT_TRUE(loaded.variables.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameSaveServiceTest, UnreadableFilesGiveNoRecordAndAWarningNamingTheFile) {
    // Three groups: text that is not valid JSON, valid JSON whose top level is no object, and
    // objects with a value of the wrong type. Numbers are not bent to fit: 2.5 is not cut to 2,
    // and 3000000000, above the 32-bit signed maximum of 2147483647, does not wrap.
    const std::pair<const char*, std::string> cases[] = {
        {"broken JSON", "{\"commandIndex\": 3,, }"},
        {"truncated", "{\n  \"scriptResourcePath\": \"Galgame/Scripts/demo\",\n  \"commandIndex\": 4"},
        {"empty", ""},
        {"only blanks", "  \n"},
        {"array", "[1, 2]"},
        {"null", "null"},
        {"number", "3"},
        {"text index", "{\"commandIndex\": \"3\"}"},
        {"fractional index", "{\"commandIndex\": 2.5}"},
        {"index too large", "{\"commandIndex\": 3000000000}"},
        {"variables not a list", "{\"variables\": {\"a\": \"1\"}}"},
        {"variable value a number", "{\"variables\": [{\"key\": \"a\", \"value\": 1}]}"},
        {"character not an object", "{\"characters\": [\"lin\"]}"},
        {"CG not text", "{\"unlockedCgs\": [\"cg\", 2]}"},
        {"script path an object", "{\"scriptResourcePath\": {}}"},
    };
    for (const auto& [name, content] : cases) {
        // Without this the warnings of earlier cases would add up and break the count of one.
        log.Clear();
        fs::path file = folder.Write("galgame_save_slot_6.json", content);
        GalgameSaveData data = ChineseRecord();
        // HasSave answers for the file's presence, not its contents, so true does not promise that
        // TryLoad will succeed.
        EXPECT_TRUE(service.HasSave(6)) << name;
        EXPECT_FALSE(service.TryLoad(6, data)) << name;
        EXPECT_EQ(data, GalgameSaveData{}) << name;
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << name << ": " << warnings[0];
    }
}

TEST_F(GalgameSaveServiceTest, ResourcePathsFromTheFileMustStayInsideTheResourceFolders) {
    // A bad script path refuses the whole record, while a bad thumbnail path is only blanked and
    // the rest still loads.
    struct Case {
        std::string scriptPath;
        std::string thumbnailPath;
        bool loads;
        std::string thumbnailAfter;
    };
    // "Galgame/../../secret" starts inside but climbs one level more than it went down. The four
    // backslashes are two in the JSON text and one in the parsed path, so the service sees
    // Galgame\..\x.
    const Case cases[] = {
        {"Galgame/Scripts/demo", "Galgame/CG/cg_01", true, "Galgame/CG/cg_01"},
        {"", "", true, ""},
        {"../../etc/passwd", "", false, ""},
        {"/etc/passwd", "", false, ""},
        {"Galgame/../../secret", "", false, ""},
        {"C:/Windows/win", "", false, ""},
        {"Galgame\\\\..\\\\x", "", false, ""},
        {"Galgame/Scripts/demo", "../outside", true, ""},
        {"Galgame/Scripts/demo", "/abs/picture", true, ""},
    };
    for (const auto& c : cases) {
        log.Clear();
        fs::path file =
            folder.Write("galgame_save_slot_7.json", "{\"scriptResourcePath\": \"" + c.scriptPath +
                                                         "\", \"thumbnailResourcePath\": \"" +
                                                         c.thumbnailPath + "\", \"commandIndex\": 9}");
        GalgameSaveData data;
        EXPECT_EQ(service.TryLoad(7, data), c.loads) << c.scriptPath << " " << c.thumbnailPath;
        EXPECT_EQ(data.thumbnailResourcePath, c.thumbnailAfter) << c.scriptPath << " " << c.thumbnailPath;
        // The 9 in the file tells a real load from a reset record, which has 0.
        EXPECT_EQ(data.commandIndex, c.loads ? 9 : 0);
        // A blanked thumbnail counts too: "../outside" becomes "" and earns one warning although
        // the load succeeds.
        bool rejectedSomething = !c.loads || c.thumbnailAfter != c.thumbnailPath;
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), rejectedSomething ? 1u : 0u) << c.scriptPath << " " << c.thumbnailPath;
        if (rejectedSomething) {
            EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(GalgameSaveServiceTest, FailedWriteKeepsThePreviousSaveAndIsNoSuccess) {
    GalgameSaveData old = ChineseRecord();
    ASSERT_TRUE(service.Save(1, &old));
    // Drops the info line of the first save, so the check for no info lines speaks only of the
    // failed one.
    log.Clear();

    GalgameSaveData bigger = ChineseRecord();
    for (int i = 0; i < 200; ++i)
        bigger.variables.push_back({"flag_" + std::to_string(i), "这是一个很长的值"});
    {
        // The allowance is the present file's size plus 10 bytes, far too little for 200 more
        // variables. It is lifted at the end of this block, before the old save is read back.
        TestSupport::ScopedFileSizeLimit limit(ReadSlot(1).size() + 10);
        if (!limit.Active()) GTEST_SKIP() << "no file size limit on this platform";
        EXPECT_FALSE(service.Save(1, &bigger));
    }
    EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
    std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Cannot write galgame save to slot 1: ")) << warnings[0];

    // The earlier record must come back whole, so a write that breaks off may not touch the
    // existing file.
    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(1, loaded));
    EXPECT_EQ(loaded, old);
}

TEST_F(GalgameSaveServiceTest, DataFolderThatCannotBeMadeFailsTheSave) {
    // A regular file stands where a parent folder would be needed, so "saves" cannot be created
    // below it.
    fs::path blocker = folder.Write("not-a-folder", "x");
    Engine::ScopedDataDirectory unusable(blocker / "saves");
    GalgameSaveData data;
    EXPECT_FALSE(service.Save(0, &data));
    EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    // Asked while the unusable folder is still the current one: the answer is a plain false.
    EXPECT_FALSE(service.HasSave(0));
}
