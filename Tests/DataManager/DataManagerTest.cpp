/*
 * Checks the volume settings singleton against a real settings file in a temporary folder. Each
 * test gets a fresh store, file and world, then reaches the manager through Instance or by adding
 * the component to a node. Results are observed three ways: the getters, the change events, and a
 * second store that reads the file back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "DataManager/DataManager.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Scene/World.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// Member order matters: the store needs the folder's path, and `installed` refers to the store.
// Destruction runs in reverse, so the world and its components go while the store still exists.
class DataManagerTest : public ::testing::Test {
protected:
    // What the file on disk holds, read afresh.
    float StoredFloat(std::string_view key) const {
        // The fallback of -1 lies outside the clamped range 0 to 1, so a key that was not written
        // cannot pass for a volume.
        return Engine::SettingsStore(SettingsFile()).GetFloat(key, -1);
    }
    std::filesystem::path SettingsFile() const { return folder.Path() / "settings.json"; }

    TestSupport::TempFolder folder;
    Engine::SettingsStore store{folder.Path() / "settings.json"};
    Engine::ScopedCurrent<Engine::SettingsStore> installed{store};
    Engine::World world;
};

}  // namespace

TEST_F(DataManagerTest, FreshInstallReadsDefaultsAndWritesNothing) {
    DataManager& manager = DataManager::Instance();
    EXPECT_EQ(manager.GetNode().Name(), "DataManager");
    EXPECT_TRUE(manager.GetNode().IsKeptAcrossSceneLoads());
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), 0.8f);
    EXPECT_EQ(&DataManager::Instance(), &manager);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(DataManagerTest, SettersClampStoreAtOnceAndAnnounceOnlyChanges) {
    DataManager& manager = DataManager::Instance();
    std::vector<float> sounds;
    std::vector<float> effects;
    manager.SoundVolumeChanged.AddListener([&](float v) { sounds.push_back(v); });
    manager.SfxVolumeChanged.AddListener([&](float v) { effects.push_back(v); });

    struct Case {
        float input;
        float expected;
    };
    // Each expected value differs from the one before (0.8 by default, then 1, 0 and 0.35), so
    // every round has to announce exactly one change.
    for (Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.35f, 0.35f}}) {
        SCOPED_TRACE(c.input);
        sounds.clear();
        effects.clear();
        manager.SetSoundVolume(c.input);
        manager.SetSfxVolume(c.input);
        EXPECT_EQ(sounds, std::vector<float>{c.expected});
        EXPECT_EQ(effects, std::vector<float>{c.expected});
        EXPECT_EQ(manager.SoundVolume(), c.expected);
        EXPECT_EQ(StoredFloat("Settings.SoundVolume"), c.expected);
        EXPECT_EQ(StoredFloat("Settings.SfxVolume"), c.expected);
    }

    // The same value again (and one within float precision of it) writes and raises nothing.
    std::filesystem::remove(SettingsFile());
    sounds.clear();
    manager.SetSoundVolume(0.35f);
    // The product lands one float step above 0.35f, so an exact comparison would take it for a
    // change.
    manager.SetSoundVolume(0.35f * (1 + 1e-7f));
    manager.SetSfxVolume(0.35f);
    EXPECT_TRUE(sounds.empty());
    // The file was deleted above, so any save by the three setter calls would have brought it
    // back.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(DataManagerTest, SecondNamesChangeTheSameSettings) {
    DataManager& manager = DataManager::Instance();
    int soundEvents = 0;
    int sfxEvents = 0;
    manager.SoundVolumeChanged.AddListener([&](float) { ++soundEvents; });
    manager.SfxVolumeChanged.AddListener([&](float) { ++sfxEvents; });
    manager.SetMusicVolume(0.25f);
    EXPECT_EQ(manager.SoundVolume(), 0.25f);
    EXPECT_EQ(manager.MusicVolume(), 0.25f);
    EXPECT_EQ(soundEvents, 1);
    EXPECT_EQ(sfxEvents, 0);
    manager.SetEffectVolume(0.5f);
    EXPECT_EQ(manager.SfxVolume(), 0.5f);
    EXPECT_EQ(manager.EffectVolume(), 0.5f);
    EXPECT_EQ(sfxEvents, 1);
}

TEST_F(DataManagerTest, StoredValuesAreTakenAsReadUntilTheNextChange) {
    // Stored before the first Instance call, so the manager finds these values when it is created.
    store.SetFloat("Settings.SoundVolume", 2.0f);
    store.SetFloat("Settings.SfxVolume", 0.1f);
    DataManager& manager = DataManager::Instance();
    EXPECT_EQ(manager.SoundVolume(), 2.0f);
    EXPECT_EQ(manager.SfxVolume(), 0.1f);

    std::vector<float> announced;
    manager.SoundVolumeChanged.AddListener([&](float v) { announced.push_back(v); });
    // The same number still counts as a change: it is clamped to 1 first, and 1 differs from the 2
    // held so far.
    manager.SetSoundVolume(2.0f);
    EXPECT_EQ(announced, std::vector<float>{1});
    EXPECT_EQ(StoredFloat("Settings.SoundVolume"), 1);
}

TEST_F(DataManagerTest, OneInstanceSurvivesSceneLoadsAndDuplicatesRemoveThemselves) {
    DataManager& manager = DataManager::Instance();
    manager.SetSoundVolume(0.3f);

    world.DestroySceneRoots();
    world.FlushDestroyed();
    EXPECT_EQ(&DataManager::Instance(), &manager);
    EXPECT_EQ(manager.SoundVolume(), 0.3f);

    // A scene that brings its own: that node goes, the singleton stays.
    Engine::Ref<Engine::Node> duplicateNode = Engine::Node::Create("SceneSettings");
    duplicateNode->AddComponent<DataManager>();
    EXPECT_EQ(&DataManager::Instance(), &manager);
    // Destruction is deferred, so the duplicate's node is checked after the flush; the Ref then
    // reads null.
    world.FlushDestroyed();
    EXPECT_EQ(duplicateNode.Get(), nullptr);
    EXPECT_EQ(&DataManager::Instance(), &manager);
    EXPECT_EQ(world.FindObjectsOfType<DataManager>().size(), 1u);
}

TEST_F(DataManagerTest, ASceneInstanceBecomesTheSingletonWhenNoneIsRegistered) {
    store.SetFloat("Settings.SfxVolume", 0.6f);
    // Added before anything calls Instance, which would otherwise create a manager of its own and
    // make this one the duplicate.
    auto* own = Engine::Node::Create("Settings")->AddComponent<DataManager>();
    EXPECT_EQ(own->SfxVolume(), 0.6f);
    EXPECT_EQ(&DataManager::Instance(), own);
    EXPECT_EQ(world.FindObjectsOfType<DataManager>().size(), 1u);
}
