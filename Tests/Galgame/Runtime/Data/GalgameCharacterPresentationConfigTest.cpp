/*
 * Checks how a character presentation config is read from JSON, repaired and then queried for
 * speakers, portraits and stage boxes. The loading tests first create a ConfigResources, since
 * Load reads through the current resource store, and then compare the result with CreateDefault
 * and the captured log. The lookup tests use the built-in defaults or a config filled in memory,
 * so they need no store. A config filled by hand does not pass through Load, which is how unusable
 * layouts reach the Resolve methods here.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Data/ConfigResources.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"

using namespace GalgameFramework;

namespace {

using Layout = GalgameStagePortraitLayout;
using Entry = GalgameCharacterPresentationEntry;

// Load gets a blank path and falls back to its default location, which has to be the path written
// here. Repeated calls in one test replace the file, so each Load sees the latest text.
GalgameCharacterPresentationConfig LoadText(const TestSupport::ConfigResources& resources, const char* text) {
    resources.WriteJson("Galgame/Config/CharacterPortraitConfig", text);
    return GalgameCharacterPresentationConfig::Load("");
}

// Gives all four extents the same positive size, which makes the layout valid. Two different sizes
// also differ in rootX, as 20 gives 10 and 10 gives 5, so a comparison shows which layout was
// picked.
GalgameDialoguePortraitLayout PortraitOfSize(float size) {
    GalgameDialoguePortraitLayout layout;
    layout.rootWidth = layout.rootHeight = layout.imageWidth = layout.imageHeight = size;
    layout.rootX = size / 2;
    return layout;
}

}  // namespace

TEST(GalgameCharacterPresentationConfigTest, LoadWarnsWithItsOwnMessages) {
    TestSupport::ConfigResources resources;
    // Nothing has been written yet, so the blank path leads to the default location and finds no
    // file there.
    EXPECT_EQ(GalgameCharacterPresentationConfig::Load(" "),
              GalgameCharacterPresentationConfig::CreateDefault());
    // Comparing the whole list also proves that the missing file is reported exactly once.
    EXPECT_EQ(resources.Warnings(),
              std::vector<std::string>{"Missing character presentation config at "
                                       "Resources/Galgame/Config/CharacterPortraitConfig.json. "
                                       "Runtime defaults will be used."});
    // Without this the earlier warning would still be counted in the size check below.
    resources.ClearLog();
    // An object where the list of characters belongs fails the load as a whole, and the caller
    // gets the complete defaults.
    EXPECT_EQ(LoadText(resources, R"({"characters": {}})"),
              GalgameCharacterPresentationConfig::CreateDefault());
    ASSERT_EQ(resources.Warnings().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The reader's
    // own wording after "characters: " stays free to change.
    EXPECT_EQ(
        resources.Warnings()[0].rfind("Failed to parse character presentation config "
                                      "Resources/Galgame/Config/CharacterPortraitConfig.json. characters: ",
                                      0),
        0u)
        << resources.Warnings()[0];
}

TEST(GalgameCharacterPresentationConfigTest, EmptyOrMissingPartsBecomeTheDefaults) {
    TestSupport::ConfigResources resources;
    const auto defaults = GalgameCharacterPresentationConfig::CreateDefault();
    // Absent, empty and null parts must all end as the defaults. The third text gives a portrait
    // box without imageHeight, and the result still has to equal the defaults in full, so an
    // incomplete box is not kept as it stands.
    for (const char* text :
         {"{}", R"({"stagePositions":[],"dialoguePortraitDefault":null,"characters":null})",
          R"({"dialoguePortraitDefault":{"rootWidth":330,"rootHeight":300,"imageWidth":500}})"}) {
        EXPECT_EQ(LoadText(resources, text), defaults) << text;
    }
    EXPECT_EQ(defaults.stagePositions.size(), 5u);
    EXPECT_EQ(defaults.characters.size(), 6u);
    EXPECT_EQ(defaults.dialoguePortraitDefault, GalgameDialoguePortraitLayout::CreateDefault());
    // Filling in absent parts must be silent at all log levels, not just free of warnings.
    EXPECT_EQ(resources.EntryCount(), 0u);
}

TEST(GalgameCharacterPresentationConfigTest, GivenPartsAreKeptAndEntriesRepaired) {
    TestSupport::ConfigResources resources;
    auto config = LoadText(resources, R"({
        "configVersion": "7",
        "stagePositions": [{"id": "narrow", "width": 0, "height": 10}],
        "dialoguePortraitDefault": {"rootX": 1, "rootWidth": 2, "rootHeight": 3, "imageWidth": 4, "imageHeight": 5},
        "characters": [{"actor": "lin", "focusStagePosition": " \u3000", "speakerAliases": null, "stageLayouts": null}]
    })");
    EXPECT_EQ(config.configVersion, "7");
    ASSERT_EQ(config.stagePositions.size(), 1u);  // an invalid layout still makes the list non-empty
    EXPECT_EQ(config.dialoguePortraitDefault->rootX, 1);
    ASSERT_EQ(config.characters.size(), 1u);
    const Entry& lin = config.characters[0];
    EXPECT_EQ(lin.actor, "lin");
    // A plain space followed by an ideographic space counts as blank, so the focus position is
    // repaired to "center".
    EXPECT_EQ(lin.focusStagePosition, "center");
    EXPECT_TRUE(lin.speakerAliases.empty());
    // The file does not mention showOnStage, and an absent value must mean shown.
    EXPECT_TRUE(lin.showOnStage);
    // A character without its own portrait box stays without one. The shared box is looked up
    // later by ResolveDialogueLayout and not copied in at load.
    EXPECT_FALSE(lin.dialoguePortrait.has_value());
    EXPECT_EQ(config.ResolveFocusStagePosition("LIN"), "center");
    // With only an unusable shared position every lookup ends at the caller's fallback box.
    EXPECT_EQ(config.ResolveStageLayout("lin", "narrow", {100, 200}, -30),
              Layout::Create("center", 0, -30, 100, 200));
}

TEST(GalgameCharacterPresentationConfigTest, ResolvesSpeakersThroughIdsAndAliases) {
    const auto defaults = GalgameCharacterPresentationConfig::CreateDefault();
    // An empty actor means that no character matched. The speaker text is trimmed of plain and
    // ideographic spaces first, and a text naming two people still yields a single actor.
    const std::pair<const char*, const char*> cases[] = {
        {"女同学", "classmate"},
        {"记忆守夜人", "watchman"},
        {"  DOCTOR \u3000", "doctor"},
        {"若溪和一禾", "yihe"},
        {"陈一禾", "yihe"},
        {"图书馆管理员", "librarian"},
        {"校医", "doctor"},
        {"路人", ""},
        {"", ""},
        {"\u3000", ""},
    };
    for (const auto& [speaker, actor] : cases) {
        EXPECT_EQ(defaults.ResolveActorBySpeaker(speaker), actor) << speaker;
    }

    GalgameCharacterPresentationConfig config;
    // The order of entries matters. For "Bob" the second entry's alias wins although the third
    // entry's id would match in any letter case, so ids are not all tried before aliases.
    config.characters = {
        Entry::Create("", "", true, "center", {"阿"}),
        Entry::Create("Alice", "", true, "center", {" ", "", "Bob", " 小爱 "}),
        Entry::Create("bob", "", true, "center", {}),
    };
    const std::pair<const char*, const char*> custom[] = {
        {"aLiCe", "Alice"},   // the id in any letter case, returned as the config spells it
        {"bob", "bob"},       // aliases are case-sensitive, so "Bob" does not claim it
        {"Bob", "Alice"},     // an earlier alias beats a later id
        {"阿小爱", "Alice"},  // trimmed alias found inside the speaker text; the blank aliases match nothing
        {"阿", ""},           // an entry without an actor never matches
    };
    for (const auto& [speaker, actor] : custom) {
        EXPECT_EQ(config.ResolveActorBySpeaker(speaker), actor) << speaker;
    }
}

TEST(GalgameCharacterPresentationConfigTest, LooksUpActorsByTrimmedIdIgnoringCase) {
    const auto defaults = GalgameCharacterPresentationConfig::CreateDefault();
    // An unknown or blank actor is shown on stage and has an empty portrait key, so a script may
    // use an actor the config does not list.
    const struct {
        const char* actor;
        bool show;
        const char* portrait;
    } cases[] = {
        {"yihe", false, "yihe_talk"},
        {" YiHe ", false, "yihe_talk"},
        {"ruoxi", true, "ruoxi_neutral"},
        {"nobody", true, ""},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaults.ShouldShowOnStage(c.actor), c.show) << c.actor;
        EXPECT_EQ(defaults.ResolveDefaultPortraitKey(c.actor), c.portrait) << c.actor;
    }

    GalgameCharacterPresentationConfig config;
    // "twin" and "TWIN" are the same id once case is ignored. The first entry must win, which the
    // "left" focus below confirms.
    config.characters = {Entry::Create("twin", "first", true, "left", {}),
                         Entry::Create("TWIN", "second", true, "right", {}),
                         Entry::Create("blank", "", true, " ", {})};
    ASSERT_NE(config.FindCharacter("Twin"), nullptr);
    // The result points into the characters vector and is no copy, so it holds only while that
    // vector is left unchanged.
    EXPECT_EQ(config.FindCharacter("Twin"), &config.characters[0]);
    // A blank id finds nothing, even though trimming leaves an empty string to compare.
    EXPECT_EQ(config.FindCharacter(" \t"), nullptr);
    EXPECT_EQ(config.ResolveFocusStagePosition("twin"), "left");
    EXPECT_EQ(config.ResolveFocusStagePosition("blank"), "center");
    EXPECT_EQ(config.ResolveFocusStagePosition("nobody"), "center");
}

TEST(GalgameCharacterPresentationConfigTest, StageLayoutFallsThroughOwnSharedAndCenterLayouts) {
    // These two shared boxes carry the same numbers as the built-in defaults, because the checks
    // on CreateDefault below reuse them.
    const Layout sharedCenter = Layout::Create("center", 0, -260, 728, 1260);
    const Layout sharedLeft = Layout::Create("left", -360, -260, 728, 1260);
    const Layout ownLeft = Layout::Create("Left", 1, 2, 3, 4);
    const Layout ownCenter = Layout::Create("CENTER", 5, 6, 7, 8);
    GalgameCharacterPresentationConfig config;
    // The width of 0 makes "right" unusable, so asking for it has to move on to the next fallback.
    config.stagePositions = {Layout::Create("right", 360, -260, 0, 1260), sharedLeft, sharedCenter};
    Entry own = Entry::Create("own", "", true, "center", {});
    // The first "left" has a height of -1 and comes before the usable one, so the search must go
    // on past an invalid match.
    own.stageLayouts = {Layout::Create("left", 9, 9, 9, -1), ownLeft, ownCenter};
    config.characters = {own, Entry::Create("plain", "", true, "center", {})};

    const struct {
        const char* actor;
        const char* position;
        Layout expected;
    } cases[] = {
        {"own", " LEFT ", ownLeft},        // the actor's own layout first, skipping its invalid one
        {"plain", "left", sharedLeft},     // then the shared position
        {"own", "far", ownCenter},         // then the actor's own "center"
        {"plain", "far", sharedCenter},    // then the shared "center"
        {"plain", "right", sharedCenter},  // an invalid shared layout is never returned
        {"nobody", "left", sharedLeft},   {"nobody", "", sharedCenter}, {"own", "\u3000", ownCenter},
    };
    for (const auto& c : cases) {
        // The fallback box of 1 by 1 equals none of the expected layouts, so a lookup that falls
        // through too far shows up as a failure.
        EXPECT_EQ(config.ResolveStageLayout(c.actor, c.position, {1, 1}, 0), c.expected)
            << c.actor << " at " << c.position;
    }

    const auto defaults = GalgameCharacterPresentationConfig::CreateDefault();
    EXPECT_EQ(defaults.ResolveStageLayout("ruoxi", "LEFT", {1, 1}, 0), sharedLeft);
    EXPECT_EQ(defaults.ResolveStageLayout("ruoxi", "FarRight", {1, 1}, 0),
              Layout::Create("farright", 620, -260, 728, 1260));
    EXPECT_EQ(defaults.ResolveStageLayout("ruoxi", "nowhere", {1, 1}, 0), sharedCenter);
    // A config without positions or characters has nothing to search and returns the caller's box
    // at once, again under the name "center".
    EXPECT_EQ(GalgameCharacterPresentationConfig().ResolveStageLayout("a", "left", {640, 900}, -12),
              Layout::Create("center", 0, -12, 640, 900));
}

TEST(GalgameCharacterPresentationConfigTest, DialogueLayoutPrefersTheFirstValidOne) {
    const auto builtIn = GalgameDialoguePortraitLayout::CreateDefault();
    // One extent of 0 is enough to make the whole layout invalid, even with the other three at 50.
    GalgameDialoguePortraitLayout broken = PortraitOfSize(50);
    broken.imageHeight = 0;

    GalgameCharacterPresentationConfig config;
    config.dialoguePortraitDefault = PortraitOfSize(10);
    Entry withOwn = Entry::Create("own", "", true, "center", {});
    withOwn.dialoguePortrait = PortraitOfSize(20);
    Entry withBroken = Entry::Create("broken", "", true, "center", {});
    withBroken.dialoguePortrait = broken;
    config.characters = {withOwn, withBroken, Entry::Create("none", "", true, "center", {})};

    // The order is the character's own box, then the shared one, then the built-in one. The broken
    // box of 50 is passed over for the shared 10, as are a missing box and an unknown actor.
    EXPECT_EQ(config.ResolveDialogueLayout("OWN"), PortraitOfSize(20));
    EXPECT_EQ(config.ResolveDialogueLayout("broken"), PortraitOfSize(10));
    EXPECT_EQ(config.ResolveDialogueLayout("none"), PortraitOfSize(10));
    EXPECT_EQ(config.ResolveDialogueLayout("stranger"), PortraitOfSize(10));

    // With both the character's box and the shared box invalid, the built-in layout is the last
    // resort.
    config.dialoguePortraitDefault = broken;
    EXPECT_EQ(config.ResolveDialogueLayout("broken"), builtIn);
    // An absent shared box must act like an invalid one and not be dereferenced.
    config.dialoguePortraitDefault.reset();
    EXPECT_EQ(config.ResolveDialogueLayout("none"), builtIn);
    // The checks above compare against CreateDefault itself, so two of its values are pinned here
    // as plain numbers.
    EXPECT_EQ(builtIn.rootX, 60);
    EXPECT_EQ(builtIn.imageHeight, 790);
}
