/*
 * Checks how the dialogue UI config is loaded and repaired. Each test writes JSON under the
 * default resource path, loads it through the store that ConfigResources makes current, and
 * compares the result with CreateDefault. Missing and malformed files must warn and yield the
 * defaults, while out-of-range values are corrected one by one without a log entry.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Data/ConfigResources.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"

using namespace GalgameFramework;

TEST(GalgameDialogueUiConfigTest, LoadsTheSameFileUnderAnyPathSpellingAndWarnsWithItsOwnMessages) {
    TestSupport::ConfigResources resources;
    // The spaces and the extension must be removed before the lookup, or the warning would name a
    // different path.
    EXPECT_EQ(GalgameDialogueUiConfig::Load(" Galgame/Config/DialogueUiConfig.json "),
              GalgameDialogueUiConfig::CreateDefault());
    EXPECT_EQ(resources.Warnings(),
              std::vector<std::string>{
                  "Missing dialogue UI config at Resources/Galgame/Config/DialogueUiConfig.json. "
                  "Runtime defaults will be used."});

    // Both values must come back from the file, which shows that the loads below did not fall back
    // to the defaults.
    resources.WriteJson("Galgame/Config/DialogueUiConfig", R"({"bodyTop": 99, "speakerFontSize": 31})");
    resources.ClearLog();
    // A blank path, the plain resource path and a padded path with an extension must all reach the
    // same file.
    for (const char* path :
         {"", "Galgame/Config/DialogueUiConfig", " Galgame/Config/DialogueUiConfig.json "}) {
        auto config = GalgameDialogueUiConfig::Load(path);
        EXPECT_EQ(config.bodyTop, 99) << path;
        EXPECT_EQ(config.speakerFontSize, 31) << path;
    }
    EXPECT_EQ(resources.EntryCount(), 0u);

    resources.WriteJson("Galgame/Config/DialogueUiConfig", R"({"bodyTop": 99,,})");
    // Parses the same broken text directly to get the reader's error, so the full warning can be
    // compared below without fixing the reader's wording here. The two texts have to stay
    // identical.
    auto broken = Engine::ParseRecord<GalgameDialogueUiConfig>(R"({"bodyTop": 99,,})");
    EXPECT_FALSE(broken);
    // An empty error would make the comparison below pass without a reason in the message.
    const std::string readerError = broken.error();
    ASSERT_FALSE(readerError.empty());
    EXPECT_EQ(GalgameDialogueUiConfig::Load(""), GalgameDialogueUiConfig::CreateDefault());
    EXPECT_EQ(resources.Warnings(),
              std::vector<std::string>{
                  "Failed to parse dialogue UI config Resources/Galgame/Config/DialogueUiConfig.json. " +
                  readerError});
}

TEST(GalgameDialogueUiConfigTest, EmptyObjectGivesExactlyTheConstructorDefaults) {
    TestSupport::ConfigResources resources;
    // An empty object is a valid file, so this goes through the normal load path and not the
    // fallback for a missing file.
    resources.WriteJson("Galgame/Config/DialogueUiConfig", "{}");
    auto config = GalgameDialogueUiConfig::Load("");
    EXPECT_EQ(config, GalgameDialogueUiConfig::CreateDefault());
    EXPECT_EQ(config.dialogueFrameResourcePath, "Galgame/UI/dialogue_frame");
    // The alpha is a float, and 0.62 has no exact binary form, so the check allows a tiny rounding
    // difference.
    EXPECT_FLOAT_EQ(config.fallbackPanelAlpha, 0.62f);
    EXPECT_EQ(config.actionPaddingLeft, 260);
}

// Each case sets one field in the file; the field must come out as expected and every other field must keep
// its default.
TEST(GalgameDialogueUiConfigTest, RepairsOnlyTheValuesItChecks) {
    TestSupport::ConfigResources resources;
    // The limits differ by field. A panel height of 0 returns to 300, but a horizontal inset of 0
    // is valid and only a negative one returns to 120. Negative paddings stop at 0 instead of
    // going back to their default, which is 260 on the left. The alpha is clamped to 0..1, and
    // positions and spacing may be negative.
    const struct {
        const char* field;
        const char* given;
        const char* expected;
    } cases[] = {
        {"dialogueFrameResourcePath", R"(" ")", R"("Galgame/UI/dialogue_frame")"},
        {"dialogueFrameResourcePath", "null", R"("Galgame/UI/dialogue_frame")"},
        {"dialogueFrameResourcePath", R"("UI/frame")", R"("UI/frame")"},
        {"namePlateResourcePath", R"("")", R"("Galgame/UI/name_plate")"},
        {"dialoguePanelHeight", "0", "300"},
        {"dialoguePanelHeight", "-1", "300"},
        {"dialoguePanelHeight", "12.5", "12.5"},
        {"dialoguePanelHorizontalInset", "0", "0"},
        {"dialoguePanelHorizontalInset", "-5", "120"},
        {"fallbackPanelAlpha", "1.7", "1"},
        {"fallbackPanelAlpha", "-0.2", "0"},
        {"fallbackPanelAlpha", "0.3", "0.3"},
        {"namePlateWidth", "0", "190"},
        {"namePlateHeight", "-4", "54"},
        {"speakerFontSize", "0", "28"},
        {"actionRootHeight", "0", "46"},
        {"actionPaddingLeft", "-10", "0"},
        {"actionPaddingRight", "0", "0"},
        {"actionPaddingRight", "-1", "0"},
        {"namePlateY", "-500", "-500"},
        {"bodyLeftWithPortrait", "-3", "-3"},
        {"actionSpacing", "-20", "-20"},
        {"configVersion", R"("")", R"("")"},
    };
    const Engine::Json defaults = Engine::ToJson(GalgameDialogueUiConfig::CreateDefault());
    for (const auto& c : cases) {
        // The given value is pasted in as raw JSON, for example {"actionPaddingLeft": -10}, so
        // null and quoted strings work too.
        resources.WriteJson("Galgame/Config/DialogueUiConfig",
                            std::string("{\"") + c.field + "\": " + c.given + "}");
        Engine::Json loaded = Engine::ToJson(GalgameDialogueUiConfig::Load(""));
        // A copy of the defaults with one field replaced, so a repair that also alters another
        // field is caught.
        Engine::Json expected = defaults;
        expected[c.field] = Engine::Json::parse(c.expected);
        EXPECT_EQ(loaded, expected) << c.field << " = " << c.given;
    }
    // Checked once after the loop, so a single log entry from any case fails the test.
    EXPECT_EQ(resources.EntryCount(), 0u);
}
