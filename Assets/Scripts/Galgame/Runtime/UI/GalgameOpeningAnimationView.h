#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationManifest.h"

namespace GalgameFramework {

// The opening animation: a full-screen sequence on the view's own node. The screen goes black, brightens to
// white, and eleven still pictures (the layers) fade in one over another, four of them with a subtitle, with
// the sound cues "brake" at the start, "impact" with layer "7)" and "tinnitus" after the last layer; then the
// whole view fades out, hides, and the completion callback runs. With every picture present it lasts about
// 12.3 seconds.
//
// The sequence is fixed here; only the pictures come from outside, looked up once per play, before anything
// shows: under the root folder by resource path, then in the folder's listing ignoring case (pictures, then
// textures made into pictures), then in the configured manifest and the fallback manifest asset.
class GalgameOpeningAnimationView : public Engine::Component {
public:
    static constexpr std::string_view DefaultRootResourcePath = "Galgame/OpeningAnimation";
    static constexpr float IntroBlackHoldSeconds = 0.35f;
    static constexpr float IntroFadeSeconds = 0.65f;
    static constexpr float LayerFadeSeconds = 0.35f;
    static constexpr float NormalLayerHoldSeconds = 0.38f;
    static constexpr float DialogueLayerHoldSeconds = 0.8f;
    static constexpr float FinalLayerHoldSeconds = 1.15f;
    static constexpr float EndingHoldSeconds = 0.75f;
    static constexpr float EndingFadeSeconds = 0.5f;
    static constexpr std::string_view ManifestResourcePath =
        "Galgame/OpeningAnimation/OpeningAnimationManifest";

    // The layers in play order.
    static constexpr std::array<std::string_view, 11> LayerNames{"1",  "2",     "text1", "3",  "text2", "4)",
                                                                 "5)", "text3", "6)",    "7)", "text4"};

    struct LayerDialogueText {
        std::string_view layerName;
        std::string_view text;
    };
    // The dialogue layers and their subtitles.
    static constexpr std::array<LayerDialogueText, 4> LayerDialogueTexts{{
        {"text1", "若溪！"},
        {"text2", "小心！"},
        {"text3", "？！"},
        {"text4", "一禾！"},
    }};

    struct LayerResourceAlias {
        std::string_view layerName;
        std::array<std::string_view, 2> resourceNames;
    };
    // The resource names tried for a layer's picture, in order; a layer not listed is tried by its own name.
    static constexpr std::array<LayerResourceAlias, 4> LayerResourceAliases{{
        {"text1", {"text1", "文1)"}},
        {"text2", {"text2", "文2)"}},
        {"text3", {"text3", "文3"}},
        {"text4", {"text4", "文4)"}},
    }};

    using SoundCallback = std::function<void(const std::string& soundKey)>;
    using CompletionCallback = std::function<void()>;

    Engine::Ref<Engine::Node> rootRect;
    Engine::Ref<Engine::CanvasGroup> rootGroup;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Text> subtitleText;
    // Set by the story controller before each play; may be null.
    std::shared_ptr<const GalgameOpeningAnimationManifest> configuredManifest;

    void SetManifest(std::shared_ptr<const GalgameOpeningAnimationManifest> manifest);

    // Ends a play in progress (its completion never comes), shows the view over its siblings and starts the
    // sequence from `rootResourcePath` (blank: DefaultRootResourcePath). The pictures are looked up and the
    // screen is black before this returns. `playSfx` is called with the sound keys, `onComplete` once the
    // view has hidden again; either may be empty.
    void Play(std::string_view rootResourcePath, SoundCallback playSfx, CompletionCallback onComplete);

    // Stops a running sequence without calling its completion and hides the view.
    void HideImmediate();

    bool IsPlaying() const { return IsRoutineRunning(playRoutineHandle); }

    // The subtitle of a dialogue layer; null for another layer.
    static const std::string_view* FindDialogueText(std::string_view layerName);
    // How long a layer stays alone after its fade-in. "Final" is the last name of LayerNames, whether or not
    // its picture was found.
    static float GetLayerHoldSeconds(std::string_view layerName, bool isFinalLayer);
    // Blank gives DefaultRootResourcePath; anything else is trimmed and loses its trailing "/"s.
    static std::string NormalizeRoot(std::string_view rootResourcePath);

    // The picture of one layer under `rootResourcePath`, in lookup order; null when none is found.
    Engine::SpritePtr LoadSprite(std::string_view rootResourcePath, std::string_view layerName) const;

    // Where the pictures come from: the current resource store unless a test puts another source.
    class PictureSource {
    public:
        virtual ~PictureSource() = default;
        virtual Engine::SpritePtr LoadSprite(std::string_view resourcePath) const = 0;
        virtual Engine::TexturePtr LoadTexture(std::string_view resourcePath) const = 0;
        virtual std::vector<Engine::SpritePtr> LoadAllSprites(std::string_view folder) const = 0;
        virtual std::vector<Engine::TexturePtr> LoadAllTextures(std::string_view folder) const = 0;
    };
    // Null restores the resource store.
    static void SetPictureSource(const PictureSource* source);

    // Empties the process-wide picture caches and the fallback manifest. The game never does; tests start
    // from nothing with it.
    static void ForgetCachedPictures();

    static constexpr auto Fields() {
        using V = GalgameOpeningAnimationView;
        return std::tuple{Engine::Field("rootRect", &V::rootRect), Engine::Field("rootGroup", &V::rootGroup),
                          Engine::Field("backgroundImage", &V::backgroundImage),
                          Engine::Field("subtitleText", &V::subtitleText)};
    }

    static constexpr auto Operations() {
        return std::tuple{Engine::Operation("HideImmediate", &GalgameOpeningAnimationView::HideImmediate)};
    }

private:
    using LayerSpriteTable = std::map<std::string, Engine::SpritePtr, std::less<>>;
    using FolderSprites = std::map<std::string, Engine::SpritePtr, std::less<>>;
    using FolderTextures = std::map<std::string, Engine::TexturePtr, std::less<>>;

    Engine::Routine PlayRoutine(std::string rootResourcePath, SoundCallback playSfx,
                                CompletionCallback onComplete);
    void EnsureView();
    void EnsureSubtitleText();
    void SetSubtitle(std::string_view text);
    Engine::CanvasGroup* CreateLayer(const LayerSpriteTable& layerSprites, std::string_view rootResourcePath,
                                     std::string_view layerName);
    void BringDialogueImagesToFront();
    void ClearLayers();
    void PreloadLayerSprites(std::string_view rootResourcePath, LayerSpriteTable& layerSprites) const;
    static Engine::Routine FadeLayer(Engine::Ref<Engine::CanvasGroup> group, float from, float to,
                                     float seconds);
    static Engine::Routine FadeOpacity(Engine::Ref<Engine::CanvasGroup> group, float from, float to,
                                       float seconds);
    Engine::Routine FadeBackground(Engine::Color from, Engine::Color to, float seconds);
    static std::vector<std::string_view> GetResourceNameCandidates(std::string_view layerName);
    static Engine::SpritePtr LoadSpriteByResourcePath(const std::string& path);
    static Engine::SpritePtr LoadSpriteByFolderResource(const std::string& rootResourcePath,
                                                        std::string_view candidateName);
    static const FolderSprites& LoadFolderSprites(const std::string& rootResourcePath);
    static const FolderTextures& LoadFolderTextures(const std::string& rootResourcePath);
    Engine::SpritePtr LoadSpriteFromManifest(std::string_view layerName) const;

    std::vector<Engine::Ref<Engine::Node>> spawnedLayers;
    std::vector<Engine::Ref<Engine::Node>> spawnedDialogueLayers;
    Engine::RoutineHandle playRoutineHandle;
};

}  // namespace GalgameFramework
