// The demo story against the rest of the demo game: every command of it must find what it names, on every
// branch, not only on the path a playthrough takes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Text.h"
#include "Engine/Scene/SceneBuildList.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Support/DemoGame.h"

using namespace GalgameFramework;

namespace {

// Starts a failure message with the script line and the type of the command, so that a failure
// inside a loop over the story points at the line to look at.
std::string Where(const NovelCommand& command) {
    return "line " + std::to_string(command.lineNumber) + " (" +
           std::string(NovelCommandTypeName(command.type)) + ")";
}

// Collects the labels a command can send the story to, whichever way the player goes. Jumps and
// inputs keep theirs in fields that count only for their type; choices and hotspots are read from
// every command, and a command without them adds nothing.
std::vector<std::string> TargetsOf(const NovelCommand& command) {
    std::vector<std::string> targets;
    switch (command.type) {
        case NovelCommandType::Jump:
        case NovelCommandType::IfJump:
            targets.push_back(command.targetLabel);
            break;
        // Both outcomes of an input are targets, so the failing answer is checked as well.
        case NovelCommandType::Input:
            targets.push_back(command.targetLabel);
            targets.push_back(command.failureLabel);
            break;
        default:
            break;
    }
    for (const NovelChoice& choice : command.choices) targets.push_back(choice.targetLabel);
    for (const NovelHotspot& hotspot : command.hotspots) targets.push_back(hotspot.targetLabel);
    return targets;
}

}  // namespace

TEST(DemoStoryTest, LoadsWithoutMessagesAndEveryTargetIsALabel) {
    TestSupport::DemoGame demo;
    // Compared as a whole list, so that a failure prints the messages themselves.
    EXPECT_EQ(demo.Log().Lines(), std::vector<std::string>{});
    // Guards the loop below, which would pass without checking anything if the story were empty.
    ASSERT_GT(demo.Story().Count(), 100);
    for (const NovelCommand& command : demo.Story().Commands()) {
        for (const std::string& target : TargetsOf(command)) {
            std::int32_t index = -1;
            EXPECT_TRUE(demo.Story().TryGetLabelIndex(target, index))
                << Where(command) << ": no label " << target;
        }
    }
}

TEST(DemoStoryTest, EveryPictureAndSoundItNamesExists) {
    TestSupport::DemoGame demo;
    const GalgameConfig& config = demo.Config();
    const Engine::ResourceStore& store = demo.Store();
    for (const NovelCommand& command : demo.Story().Commands()) {
        // For most cases below the key is relative to a folder of its kind, so each joins it with
        // its own configured path before asking the store.
        const std::string& key = command.resourceKey;
        switch (command.type) {
            case NovelCommandType::Background:
                EXPECT_NE(store.LoadSprite(Engine::CombineResourcePath(config.backgroundResourcePath, key)),
                          nullptr)
                    << Where(command) << ": " << key;
                break;
            case NovelCommandType::Character:
                EXPECT_NE(store.LoadSprite(Engine::CombineResourcePath(config.characterResourcePath, key)),
                          nullptr)
                    << Where(command) << ": " << key;
                break;
            case NovelCommandType::Cg:
                EXPECT_NE(store.LoadSprite(Engine::CombineResourcePath(config.cgResourcePath, key)), nullptr)
                    << Where(command) << ": " << key;
                break;
            case NovelCommandType::Bgm:
                EXPECT_NE(store.LoadAudioClip(Engine::CombineResourcePath(config.bgmResourcePath, key)),
                          nullptr)
                    << Where(command) << ": " << key;
                break;
            case NovelCommandType::Sfx:
                EXPECT_NE(store.LoadAudioClip(Engine::CombineResourcePath(config.sfxResourcePath, key)),
                          nullptr)
                    << Where(command) << ": " << key;
                break;
            // The key is used as it stands, with no configured folder in front, and names a set of
            // sprites; an empty set means that nothing was found.
            case NovelCommandType::OpeningAnimation:
                EXPECT_FALSE(store.LoadAllSprites(key).empty()) << Where(command) << ": " << key;
                break;
            default:
                break;
        }
    }
}

TEST(DemoStoryTest, EverySpeakerAndStagedCharacterIsAnActorWithAPortrait) {
    TestSupport::DemoGame demo;
    auto characters = GalgameCharacterPresentationConfig::Load(demo.Config().characterPresentationConfigPath);
    // ASSERT_NE returns from this lambda only: a missing actor is reported, its null entry is not
    // read, and the loop goes on to the next command.
    auto expectActor = [&](const NovelCommand& command, const std::string& actor) {
        const GalgameCharacterPresentationEntry* entry = characters.FindCharacter(actor);
        ASSERT_NE(entry, nullptr) << Where(command) << ": no actor for " << command.speaker << command.actor;
        EXPECT_NE(demo.Store().LoadSprite(Engine::CombineResourcePath(demo.Config().characterResourcePath,
                                                                      entry->defaultPortraitKey)),
                  nullptr)
            << actor;
    };
    std::set<std::string> speakers;
    for (const NovelCommand& command : demo.Story().Commands()) {
        // Lines without a speaker have no actor to look up.
        if (command.type == NovelCommandType::Say && !command.speaker.empty()) {
            expectActor(command, characters.ResolveActorBySpeaker(command.speaker));
            // The set holds resolved actors, not the names as written, so two speaker names that
            // resolve to one actor count once.
            speakers.insert(characters.ResolveActorBySpeaker(command.speaker));
        }
        if (command.type == NovelCommandType::Character) expectActor(command, command.actor);
    }
    // Every default actor has a voice in the story.
    EXPECT_EQ(speakers.size(), characters.characters.size());
}

TEST(DemoStoryTest, EveryConditionReadsAVariableThatSomethingSets) {
    TestSupport::DemoGame demo;
    auto collection = GalgameCollectionConfig::Load(demo.Config().collectionConfigPath);
    std::set<std::string> written = demo.WrittenVariables(collection);
    // Checked in one direction only: a variable that is read must be written somewhere, while one
    // that is written and never read passes.
    for (const std::string& variable : demo.ReadVariables()) {
        EXPECT_TRUE(written.contains(variable)) << "nothing sets " << variable;
    }
}

TEST(DemoStoryTest, EverySceneTheStoryLoadsIsInTheBuildList) {
    TestSupport::DemoGame demo;
    Engine::Result<Engine::SceneBuildList> build =
        Engine::LoadSceneBuildList(TestSupport::DemoGame::ResourceRoot().parent_path());
    // Stops here on a failed load, because the loop below reads through the result.
    ASSERT_TRUE(build) << build.error();
    int endings = 0;
    for (const NovelCommand& command : demo.Story().Commands()) {
        if (command.type != NovelCommandType::EndingCard && command.type != NovelCommandType::LoadScene)
            continue;
        ++endings;
        EXPECT_NE(build->Find(command.resourceKey), nullptr) << Where(command) << ": " << command.resourceKey;
    }
    // Without this count the loop would also pass for a story that loads no scene at all. It is a
    // total over both command types.
    EXPECT_GE(endings, 2) << "the ending card and the scene load";
}
