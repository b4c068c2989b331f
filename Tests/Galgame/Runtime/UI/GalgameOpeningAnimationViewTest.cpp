/*
 * Plays the opening animation in a small UI scene on a stepped clock and checks what the player
 * would see and hear: layers, subtitles, background, sounds and the single completion call. The
 * fixture writes pictures into a temporary resource folder, starts the view with callbacks that
 * record into its own fields, then steps frames until a condition holds. Times are compared with a
 * nominal timeline plus a small allowance for each fade or wait. Later tests look at restarting,
 * hiding, the order in which pictures are looked up, the reuse of pictures between plays and the
 * subtitle's style. Cached pictures and fonts outlive a view, so they are dropped around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Shadow.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using namespace GalgameFramework;
using View = GalgameOpeningAnimationView;

namespace {

// The scene is stepped at 60 frames per second, so a time can be overshot by up to about 0.017 s.
constexpr double Frame = 1.0 / 60;
// A fade or a wait ends at the first frame at or after its time, so each phase may take one frame more.
constexpr double PhaseSlack = Frame + 1e-6;

// The picture file names for all eleven layers, the aliases of two dialogue layers included.
const std::vector<std::string> AllLayerFiles{"1",  "2",   "文1)", "3",  "text2", "4)",
                                             "5)", "文3", "6)",   "7)", "text4"};

// The fields below are built in the order they are declared: the folder before the store that
// reads it, and the store made current before the scene exists. They go in reverse, so the scene
// and its nodes are gone before the store and its files.
class GalgameOpeningAnimationViewTest : public ::testing::Test {
protected:
    GalgameOpeningAnimationViewTest() {
        // The caches are shared by the whole process. Without clearing them here and in the
        // destructor, a test could get pictures or fonts from another test's temporary folder.
        View::ForgetCachedPictures();
        GalgameFontUtility::ForgetCachedFontsForTests();
        resources.Write("Galgame/Fonts/dialogue_heavy.otf", "heavy");
        // As the runtime UI factory makes it: stretched, inactive, the view added last.
        node = Node::Create("OpeningAnimation", scene.canvas);
        node->Transform().Stretch();
        node->SetActive(false);
        node->AddComponent<Image>();
        node->AddComponent<CanvasGroup>();
        view = node->AddComponent<View>();
        // This sibling is added after the opening node, so the opening is not the last child until
        // Play moves it there.
        Node::Create("DialogueBox", scene.canvas);
    }
    ~GalgameOpeningAnimationViewTest() override {
        View::ForgetCachedPictures();
        GalgameFontUtility::ForgetCachedFontsForTests();
    }

    // The names are used as file names unchanged, so a test chooses here whether a layer is found
    // by its own name, by an alias or only by ignoring case.
    void WritePictures(const std::string& folder, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            resources.Write(folder + "/" + name + ".png", TestSupport::PngBytes(16, 9));
    }

    void Play(std::string_view root = "Galgame/OpeningAnimation") {
        view->Play(
            root, [this](const std::string& key) { sounds.push_back(key); }, [this] { ++completions; });
    }

    double Now() const { return scene.world.GetClock().Time(); }

    // Steps whole frames until `done` holds or `limit` seconds have passed; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, double limit = 20) {
        const double end = Now() + limit;
        // The condition is tested before the first step and again after each frame. One that
        // already holds costs no time, and a test can use the condition itself to record what
        // changed in each frame.
        while (!done()) {
            if (Now() > end) return false;
            scene.world.Step(Frame);
        }
        return true;
    }
    void StepFor(double seconds) {
        // The clock is a sum of many small steps and may end a hair below the target; the 1e-9
        // keeps that rounding from costing one more frame.
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) scene.world.Step(Frame);
    }

    Node* Layer(const std::string& name) const {
        for (Node* child : node->Children()) {
            // A destroyed node can still be listed among the children while its destruction is
            // pending. Skipping those keeps a layer of a discarded play from being taken for one
            // of the current play.
            if (child->Name() == "Opening_" + name && !child->IsDestroyPending()) return child;
        }
        return nullptr;
    }
    std::vector<std::string> LiveChildNames() const {
        std::vector<std::string> names;
        for (Node* child : node->Children()) {
            if (!child->IsDestroyPending()) names.push_back(child->Name());
        }
        return names;
    }
    // The fixture makes no subtitle node itself, so this may be called only after Play; before
    // that, Find has nothing to return.
    Text* Subtitle() const { return node->Find("OpeningSubtitle")->GetComponent<Text>(); }
    Color Background() const { return node->GetComponent<Image>()->color; }

    TestSupport::TempFolder resources;
    ResourceStore store{{resources.Path()}};
    ScopedCurrent<ResourceStore> scopedStore{store};
    LogCapture log;
    TestSupport::UiTestScene scene;
    Node* node = nullptr;
    View* view = nullptr;
    std::vector<std::string> sounds;
    int completions = 0;
};

// What the player sees change, frame by frame: a layer appearing, the subtitle, a sound, the end.
struct Moment {
    double time;
    std::string what;
};

}  // namespace

// Records each visible or audible change with its time, builds the list of changes the timeline
// should give, and compares the two entry by entry.
TEST_F(GalgameOpeningAnimationViewTest, PlaysTheElevenLayersOnTheirTimelineWithSubtitlesAndSounds) {
    WritePictures("Galgame/OpeningAnimation", AllLayerFiles);
    Play();

    // Before Play returns the pictures are looked up and the screen is black over everything else.
    EXPECT_TRUE(node->ActiveSelf());
    // The last child is drawn on top of its siblings, here above the dialogue box.
    EXPECT_EQ(scene.canvas->Child(scene.canvas->ChildCount() - 1), node);
    EXPECT_EQ(Background(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(sounds, std::vector<std::string>{"brake"});
    EXPECT_FALSE(Subtitle()->IsEnabled());
    // The layers are made one by one as their turn comes, so only the subtitle exists at the
    // start.
    EXPECT_EQ(LiveChildNames(), std::vector<std::string>{"OpeningSubtitle"});
    EXPECT_EQ(node->Transform().WorldBounds(), (Rect{0, 0, 1920, 1080}));
    EXPECT_FALSE(node->GetComponent<CanvasGroup>()->interactable);
    EXPECT_TRUE(node->GetComponent<CanvasGroup>()->blocksRaycasts);

    // This is the middle of the change from black to white. One frame moves the colour by about
    // 0.026 (1/60 of a second out of 0.65), so the tolerance of 0.06 leaves room for two frames.
    StepFor(0.35 + 0.65 / 2);
    EXPECT_NEAR(Background().r, 0.5f, 0.06f);
    EXPECT_EQ(Background().a, 1);

    std::vector<Moment> moments;
    std::vector<std::string> seenLayers;
    std::string subtitle;
    std::size_t soundCount = sounds.size();
    std::vector<std::string> orderAtTinnitus;
    // Changes seen in the same frame are recorded in the order of this body: layer, subtitle,
    // sound, end. The expected list below must keep that order too, as for the last subtitle's
    // clearing and the completion, which share one time.
    ASSERT_TRUE(StepUntil([&] {
        for (std::string_view name : View::LayerNames) {
            Node* layer = Layer(std::string(name));
            if (layer == nullptr || std::find(seenLayers.begin(), seenLayers.end(), name) != seenLayers.end())
                continue;
            // Layers stay in place once shown, so only the first sight of each counts.
            seenLayers.emplace_back(name);
            moments.push_back({Now(), "layer " + std::string(name)});
            EXPECT_LT(layer->GetComponent<CanvasGroup>()->alpha, 0.1f) << name;  // fading in from 0
            // The n-th layer to appear must show the n-th file of the list. The third, "text1",
            // therefore carries the picture "文1)", found through its alias.
            EXPECT_EQ(layer->GetComponent<Image>()->sprite->name, AllLayerFiles[seenLayers.size() - 1]);
        }
        // A disabled subtitle counts as empty, whatever text it still holds, so hiding it and
        // clearing it are seen as the same change.
        const std::string shown = Subtitle()->IsEnabled() ? Subtitle()->text : "";
        if (shown != subtitle) moments.push_back({Now(), "subtitle " + shown});
        subtitle = shown;
        for (; soundCount < sounds.size(); ++soundCount) {
            moments.push_back({Now(), "sound " + sounds[soundCount]});
            // At this sound the eleven layers have been made and the end has not removed them yet,
            // so their full order can be read.
            if (sounds[soundCount] == "tinnitus") orderAtTinnitus = LiveChildNames();
        }
        if (completions > 0) moments.push_back({Now(), "complete"});
        return completions > 0;
    }));

    // Nominal times: 0.35 s black, 0.65 s to white, then per layer a 0.35 s fade-in and its hold (0.38 s,
    // 0.8 s for a dialogue layer, 1.15 s for the last), then 0.75 s and the 0.5 s fade-out: 12.31 s.
    struct Expected {
        double time;
        int phases;  // fades and waits before it, each allowed one frame more
        std::string what;
    };
    std::vector<Expected> expected;
    // The first layer comes after the black wait and the change to white, 0.35 + 0.65 s, which are
    // two phases.
    double time = 1.0;
    int phases = 2;
    for (std::size_t i = 0; i < View::LayerNames.size(); ++i) {
        const std::string name(View::LayerNames[i]);
        const std::string_view* text = View::FindDialogueText(name);
        expected.push_back({time, phases, "layer " + name});
        if (name == "7)") expected.push_back({time, phases, "sound impact"});
        if (text != nullptr) {
            expected.push_back({time, phases, "subtitle " + std::string(*text)});
        } else if (i > 0 && View::FindDialogueText(View::LayerNames[i - 1]) != nullptr) {
            // A plain layer after a dialogue layer clears the line: "3" does so after "text1". A
            // plain layer after another plain one changes nothing, so no entry is expected.
            expected.push_back({time, phases, "subtitle "});
        }
        // The last layer is tested first because "text4" is a dialogue layer too and would
        // otherwise get 0.8 s. The starts run 1.0 for "1", 1.73 for "2", 2.46 for "text1" and,
        // after the longer hold, 3.61 for "3".
        time += 0.35 + (i + 1 == View::LayerNames.size() ? 1.15 : text != nullptr ? 0.8 : 0.38);
        phases += 2;
    }
    expected.push_back({time, phases, "sound tinnitus"});
    expected.push_back({time + 1.25, phases + 2, "subtitle "});
    expected.push_back({time + 1.25, phases + 2, "complete"});
    EXPECT_NEAR(time + 1.25, 12.31, 1e-9);

    // The sizes must agree before the loop, which reads both lists with one index.
    ASSERT_EQ(moments.size(), expected.size());
    for (std::size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(moments[i].what, expected[i].what);
        EXPECT_GE(moments[i].time, expected[i].time - 1e-6);
        // No change may come early, but lateness adds up over the phases: the first layer may be 2
        // frames late, about 0.03 s, and the completion, after 26 phases, about 0.43 s.
        EXPECT_LE(moments[i].time, expected[i].time + expected[i].phases * PhaseSlack);
    }

    // Normal layers in creation order, then the dialogue layers, the subtitle on top.
    EXPECT_EQ(orderAtTinnitus,
              (std::vector<std::string>{"Opening_1", "Opening_2", "Opening_3", "Opening_4)", "Opening_5)",
                                        "Opening_6)", "Opening_7)", "Opening_text1", "Opening_text2",
                                        "Opening_text3", "Opening_text4", "OpeningSubtitle"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"brake", "impact", "tinnitus"}));
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(view->IsPlaying());
    // The fade-out took this to 0; it has to be back at 1, or the next play would be invisible.
    EXPECT_EQ(node->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(LiveChildNames(), std::vector<std::string>{"OpeningSubtitle"});
    StepFor(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameOpeningAnimationViewTest, TheWholeViewFadesOutWithTheLastSubtitle) {
    WritePictures("Galgame/OpeningAnimation", AllLayerFiles);
    Play();
    // The third sound is "tinnitus", which marks the end of the last layer's hold and the start of
    // the 0.75 s wait.
    ASSERT_TRUE(StepUntil([&] { return sounds.size() == 3; }));
    EXPECT_EQ(Subtitle()->text, "一禾！");
    EXPECT_TRUE(Subtitle()->IsEnabled());
    // Halfway through the 0.5 s fade-out. One frame changes the alpha by about 0.033, so the
    // tolerance below covers three.
    StepFor(0.75 + 0.25);
    EXPECT_NEAR(node->GetComponent<CanvasGroup>()->alpha, 0.5f, 0.1f);
    EXPECT_EQ(Subtitle()->text, "一禾！");
    // The fade works through the group on the view's own node; the layer's alpha stays untouched.
    EXPECT_EQ(Layer("text4")->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(GalgameOpeningAnimationViewTest, WithoutAnyPictureTheTimelineStillRunsAndCompletes) {
    Play();
    ASSERT_TRUE(StepUntil([&] { return completions > 0; }));
    // 0.35 + 0.65 + 0.75 + 0.5 seconds of black, white and fade-out.
    EXPECT_GE(Now(), 2.25 - 1e-6);
    // Only four phases are left when no layer is shown, so only four frames of lateness are
    // allowed.
    EXPECT_LE(Now(), 2.25 + 4 * PhaseSlack);
    // "impact" belongs to layer "7)" and is not played without it, while the first and last sounds
    // belong to the timeline itself.
    EXPECT_EQ(sounds, (std::vector<std::string>{"brake", "tinnitus"}));
    std::vector<std::string> warnings;
    for (std::string_view name : View::LayerNames) {
        warnings.push_back("Missing opening animation layer: Resources/Galgame/OpeningAnimation/" +
                           std::string(name) + ".");
    }
    // With no picture at all there is one error in place of the "loaded n/11" warning, and the
    // missing layers are still named one by one.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Opening animation could not load any image from Resources or the opening manifest."});
    EXPECT_EQ(log.Messages(LogLevel::Warning), warnings);
}

TEST_F(GalgameOpeningAnimationViewTest, MissingLayersTakeNoTimeAndWithoutTheFinalOneNothingHoldsLonger) {
    std::vector<std::string> files = AllLayerFiles;
    // "7)" carries the "impact" sound and "text4" has the longer last hold, so removing both shows
    // that neither the sound nor the 1.15 s passes to another layer.
    std::erase(files, "7)");
    std::erase(files, "text4");
    WritePictures("Galgame/OpeningAnimation", files);
    Play();
    double text3Shown = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (text3Shown == 0 && Layer("text3") != nullptr) text3Shown = Now();
        return completions > 0;
    }));
    // After "text3": 0.35 fade + 0.8 hold, "6)" with 0.35 + 0.38, then 0.75 and 0.5.
    EXPECT_GE(Now() - text3Shown, 0.35 + 0.8 + 0.35 + 0.38 + 1.25 - 1e-6);
    EXPECT_LE(Now() - text3Shown, 0.35 + 0.8 + 0.35 + 0.38 + 1.25 + 6 * PhaseSlack);
    // 1.0 + 9 layers × 0.35 + 6 × 0.38 + 3 × 0.8 + 1.25.
    EXPECT_GE(Now(), 10.08 - 1e-6);
    // The 22 phases are two before the layers, two for each of the nine layers and two at the end.
    EXPECT_LE(Now(), 10.08 + 22 * PhaseSlack);
    EXPECT_EQ(sounds, (std::vector<std::string>{"brake", "tinnitus"}));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Opening animation loaded 9/11 layers.",
                  "Missing opening animation layer: Resources/Galgame/OpeningAnimation/7).",
                  "Missing opening animation layer: Resources/Galgame/OpeningAnimation/text4."}));
}

TEST_F(GalgameOpeningAnimationViewTest, PlayDuringAPlayDiscardsItAndStartsAgainFromBlack) {
    WritePictures("Galgame/OpeningAnimation", AllLayerFiles);
    Play();
    ASSERT_TRUE(StepUntil([&] { return Layer("text1") != nullptr; }));
    // Kept from the first play. No frame is stepped between the second Play and the check on this
    // pointer, so the node is marked for destruction but can still be read.
    Node* firstLayer = Layer("1");
    const double restart = Now();

    Play();
    EXPECT_TRUE(firstLayer->IsDestroyPending());
    EXPECT_EQ(LiveChildNames(), std::vector<std::string>{"OpeningSubtitle"});
    EXPECT_EQ(Background(), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(Subtitle()->IsEnabled());
    EXPECT_EQ(sounds, (std::vector<std::string>{"brake", "brake"}));

    ASSERT_TRUE(StepUntil([&] { return completions > 0; }));
    EXPECT_GE(Now() - restart, 12.31 - 1e-6);
    // Had the first play gone on beside the second, its completion would have come by now and the
    // count would be 2.
    StepFor(15);
    EXPECT_EQ(completions, 1);
}

TEST_F(GalgameOpeningAnimationViewTest, HideImmediateHidesAtOnceAndNoCompletionComes) {
    WritePictures("Galgame/OpeningAnimation", AllLayerFiles);
    Play();
    // At 3 s "text1" is on screen (2.46 to 3.61 s), so there are layers and a subtitle line for
    // the hiding to remove.
    StepFor(3);
    ASSERT_NE(Layer("1"), nullptr);
    view->HideImmediate();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(LiveChildNames(), std::vector<std::string>{"OpeningSubtitle"});
    EXPECT_EQ(Subtitle()->text, "");
    // Longer than the roughly 9.3 s the timeline had left, so a completion or sound still waiting
    // would show up.
    StepFor(15);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"brake"});
}

TEST_F(GalgameOpeningAnimationViewTest, TheRootPathIsTrimmedOfWhiteSpaceAndTrailingSlashes) {
    struct Case {
        const char* given;
        const char* root;
    };
    // A root that is blank after trimming falls back to the default folder, and the wide space
    // U+3000 counts as white space. In "  Custom/Anim// " the outer space has to go before the
    // slashes are at the end and can be removed.
    for (const Case& c : {Case{"", "Galgame/OpeningAnimation"}, Case{" \t\u3000", "Galgame/OpeningAnimation"},
                          Case{"  Custom/Anim// ", "Custom/Anim"}, Case{"Custom/Anim", "Custom/Anim"}}) {
        EXPECT_EQ(View::NormalizeRoot(c.given), c.root) << '"' << c.given << '"';
    }
    WritePictures("Custom/Anim", {"1"});
    Play("  Custom/Anim// ");
    ASSERT_TRUE(StepUntil([&] { return Layer("1") != nullptr; }));
    EXPECT_EQ(Layer("1")->GetComponent<Image>()->sprite->texture->resourcePath, "Custom/Anim/1");
    StepFor(0.35 + 0.38 + 2 * Frame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing opening animation layer: Resources/Custom/Anim/2."));
}

TEST_F(GalgameOpeningAnimationViewTest, LayersAreLookedUpByPathThenAliasThenFolderIgnoringCaseThenManifest) {
    WritePictures("Anim", {"文1)", "TEXT2", "text3", "文3", "6)"});
    WritePictures("Galgame/OpeningAnimation/Cards", {"four", "five", "other", "six"});
    // This manifest lies in the default folder although the lookups below use the root "Anim", so
    // it serves as the fallback for another root as well.
    resources.Write("Galgame/OpeningAnimation/OpeningAnimationManifest.asset", R"json({"layers": [
        {"layerName": "4)", "sprite": "Galgame/OpeningAnimation/Cards/other"},
        {"layerName": "5)", "sprite": "Galgame/OpeningAnimation/Cards/five"},
        {"layerName": "6)", "sprite": "Galgame/OpeningAnimation/Cards/six"}]})json");
    auto configured = std::make_shared<GalgameOpeningAnimationManifest>();
    // "4)" is in both manifests with different pictures, which shows which one is asked first.
    // "text3" is also in the folder, so its entry here must lose.
    configured->layers = {{"4)", store.LoadSprite("Galgame/OpeningAnimation/Cards/four")},
                          {"text3", store.LoadSprite("Galgame/OpeningAnimation/Cards/other")}};
    view->SetManifest(configured);

    struct Case {
        const char* layer;
        const char* found;  // resource path of the picture; "" for none
    };
#if defined(_WIN32)
    // Windows' file names ignore case, so the layer's own name already finds TEXT2.png.
    const char* foundIgnoringCase = "Anim/text2";
#else
    const char* foundIgnoringCase = "Anim/TEXT2";  // the folder listing, ignoring case
#endif
    for (const Case& c : {
             Case{"text1", "Anim/文1)"},  // the alias, as there is no "text1"
             Case{"text2", foundIgnoringCase},
             Case{"text3", "Anim/text3"},                        // the layer's own name before its alias
             Case{"4)", "Galgame/OpeningAnimation/Cards/four"},  // the configured manifest first
             Case{"5)", "Galgame/OpeningAnimation/Cards/five"},  // then the fallback manifest
             Case{"6)", "Anim/6)"},                              // the folder before any manifest
             Case{"7)", ""},
         }) {
        // LoadSprite is called directly, without a play; the log check after the loop shows that a
        // lookup that finds nothing, as for "7)", reports nothing itself.
        SpritePtr sprite = view->LoadSprite("Anim", c.layer);
        EXPECT_EQ(sprite != nullptr ? sprite->texture->resourcePath : "", c.found) << c.layer;
    }
    EXPECT_TRUE(log.Entries().empty());
}

namespace {

// Pictures that exist only as textures, the way a store holding raw textures would hand them out; counts
// the folder listings it is asked for.
class TextureOnlyPictures : public View::PictureSource {
public:
    // The transparent comparison lets LoadTexture search with a string view without building a
    // string first.
    std::map<std::string, TexturePtr, std::less<>> textures;
    // The counters are mutable because the listing methods that raise them are const.
    mutable int spriteListings = 0;
    mutable int textureListings = 0;

    void Add(const std::string& path) {
        auto texture = std::make_shared<Texture>();
        texture->resourcePath = path;
        texture->width = 32;
        texture->height = 18;
        textures[path] = texture;
    }
    // Finding no sprite, here and in the sprite listing, leaves the view only the textures to work
    // from.
    SpritePtr LoadSprite(std::string_view) const override { return nullptr; }
    TexturePtr LoadTexture(std::string_view path) const override {
        auto found = textures.find(path);
        return found != textures.end() ? found->second : nullptr;
    }
    std::vector<SpritePtr> LoadAllSprites(std::string_view) const override {
        ++spriteListings;
        return {};
    }
    std::vector<TexturePtr> LoadAllTextures(std::string_view folder) const override {
        ++textureListings;
        std::vector<TexturePtr> listed;
        for (const auto& [path, texture] : textures) {
            // The added slash keeps a folder whose name merely begins the same, such as "Cards2"
            // beside "Cards", out of the listing.
            if (path.starts_with(std::string(folder) + "/")) listed.push_back(texture);
        }
        return listed;
    }
};

// The view is given a bare pointer to the source, so this must be declared after the source it
// names. It is then destroyed first and takes the pointer back while the source still exists.
struct ScopedPictureSource {
    explicit ScopedPictureSource(const View::PictureSource& source) { View::SetPictureSource(&source); }
    ~ScopedPictureSource() { View::SetPictureSource(nullptr); }
};

}  // namespace

TEST_F(GalgameOpeningAnimationViewTest, ATextureOnlyLayerIsMadeIntoAPictureOnceAndReusedByTheNextPlay) {
    TextureOnlyPictures pictures;
    pictures.Add("Galgame/OpeningAnimation/1");
    // The capitals make the direct lookup of "text1" fail, so this texture can be found only
    // through the folder listing.
    pictures.Add("Galgame/OpeningAnimation/TEXT1");
    ScopedPictureSource scoped(pictures);

    std::vector<SpritePtr> shown;
    // The second round calls Play while the first is still running, so it also restarts the view;
    // Layer then sees only the new layers.
    for (int play = 0; play < 2; ++play) {
        Play();
        ASSERT_TRUE(StepUntil([&] { return Layer("text1") != nullptr; }));
        const SpritePtr one = Layer("1")->GetComponent<Image>()->sprite;
        const SpritePtr text1 = Layer("text1")->GetComponent<Image>()->sprite;
        ASSERT_NE(one, nullptr);
        ASSERT_NE(text1, nullptr);
        EXPECT_EQ(one->texture, pictures.textures["Galgame/OpeningAnimation/1"]);
        // The sprite covers the whole 32 × 18 texture.
        EXPECT_EQ(one->pixelRect, (Rect{0, 0, 32, 18}));
        EXPECT_EQ(text1->texture, pictures.textures["Galgame/OpeningAnimation/TEXT1"]);
        if (play == 0) {
            shown = {one, text1};
        } else {
            // The same pointer, not just an equal picture, proves that the sprite was kept from
            // the first play.
            EXPECT_EQ(one, shown[0]);
            EXPECT_EQ(text1, shown[1]);
        }
    }
    // The folder was listed once per kind, however many layers and plays asked.
    EXPECT_EQ(pictures.spriteListings, 1);
    EXPECT_EQ(pictures.textureListings, 1);
}

TEST_F(GalgameOpeningAnimationViewTest, TheSubtitleIsStyledAtEveryPlayAndASceneSubtitleGetsNoOutline) {
    WritePictures("Galgame/OpeningAnimation", {"text1"});
    auto check = [&](Text* text) {
        const auto& transform = text->GetNode().Transform();
        EXPECT_EQ(transform.AnchorMin(), (Vector2{0.2f, 0.05f}));
        EXPECT_EQ(transform.AnchorMax(), (Vector2{0.8f, 0.16f}));
        EXPECT_EQ(transform.OffsetMin(), (Vector2{0, 0}));
        EXPECT_EQ(transform.OffsetMax(), (Vector2{0, 0}));
        EXPECT_EQ(text->fontSize, 46);
        EXPECT_EQ(text->color, (Color{0.08f, 0.08f, 0.08f, 1}));
        EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(text->horizontalOverflow, HorizontalWrapMode::Overflow);
        EXPECT_EQ(text->verticalOverflow, VerticalWrapMode::Overflow);
        EXPECT_FALSE(text->raycastTarget);
        EXPECT_EQ(text->lineSpacing, 1.1f);
        EXPECT_EQ(text->fontStyle, FontStyle::Normal);
        // An ASSERT inside this lambda leaves only the lambda, so it guards the font read on the
        // next line but does not end the test.
        ASSERT_NE(text->font, nullptr);
        EXPECT_EQ(text->font->resourcePath, "Galgame/Fonts/dialogue_heavy");
    };
    {
        Play();
        auto* outline = node->Find("OpeningSubtitle")->GetComponent<Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->effectColor, (Color{1, 1, 1, 0.75f}));
        EXPECT_EQ(outline->effectDistance, (Vector2{2, -2}));
        check(Subtitle());
        // The subtitle stays disabled until "text1" appears, about 1 s in, after which a layer has
        // been added and the subtitle must still be the last child.
        ASSERT_TRUE(StepUntil([&] { return Subtitle()->IsEnabled(); }));
        EXPECT_EQ(Subtitle()->text, "若溪！");
        EXPECT_EQ(node->Child(node->ChildCount() - 1)->Name(), "OpeningSubtitle");
    }

    // Another view whose scene already holds a subtitle, styled otherwise.
    Node* other = Node::Create("SceneOpening", scene.canvas);
    other->SetActive(false);
    Node* sceneSubtitle = Node::Create("OpeningSubtitle", other);
    auto* text = sceneSubtitle->AddComponent<Text>();
    text->fontSize = 20;
    text->fontStyle = FontStyle::Bold;
    text->color = {1, 0, 0, 1};
    // Placed after the subtitle, so the subtitle is last below only if Play moves it there.
    Node::Create("Decoration", other);
    auto* otherView = other->AddComponent<View>();
    for (int play = 0; play < 2; ++play) {
        // Both callbacks are left empty, which Play has to accept.
        otherView->Play("Galgame/OpeningAnimation", nullptr, nullptr);
        check(text);
        EXPECT_EQ(sceneSubtitle->GetComponent<Outline>(), nullptr);
        EXPECT_EQ(other->Child(other->ChildCount() - 1), sceneSubtitle);
        // Spoils the size again, so the second round passes only if Play sets the style anew and
        // not just once for each view.
        text->fontSize = 12;
    }
}
