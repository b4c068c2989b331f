/*
 * Plays a full-view opening sequence: a black hold, a fade to white, pictures that fade in on top
 * of one another with optional subtitles, then a fade-out of the whole view. Play prepares the
 * nodes, cancels a running sequence and starts PlayRoutine, which looks up the pictures up front
 * and then walks LayerNames in order. A picture is sought by resource path, then in a folder
 * listing that ignores case, then in the manifests. Sprites made from textures, folder listings
 * and the fallback manifest are shared by all views, so later plays reuse them.
 */
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Shadow.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace GalgameFramework {

namespace {

constexpr Engine::Color Black{0, 0, 0, 1};
constexpr Engine::Color SubtitleColor{0.08f, 0.08f, 0.08f, 1};
constexpr std::string_view ImpactLayerName = "7)";

// The default source. It asks for the current store on every call instead of holding one, so it
// follows a change of the current store.
class StorePictureSource : public GalgameOpeningAnimationView::PictureSource {
public:
    Engine::SpritePtr LoadSprite(std::string_view resourcePath) const override {
        return Engine::ResourceStore::Current().LoadSprite(resourcePath);
    }
    Engine::TexturePtr LoadTexture(std::string_view resourcePath) const override {
        return Engine::ResourceStore::Current().LoadTexture(resourcePath);
    }
    std::vector<Engine::SpritePtr> LoadAllSprites(std::string_view folder) const override {
        return Engine::ResourceStore::Current().LoadAllSprites(folder);
    }
    std::vector<Engine::TexturePtr> LoadAllTextures(std::string_view folder) const override {
        return Engine::ResourceStore::Current().LoadAllTextures(folder);
    }
};

const StorePictureSource storePictures;
const GalgameOpeningAnimationView::PictureSource* pictureSource = &storePictures;

// Process-wide, shared by every view and never emptied by the game: pictures made from textures by
// resource path, and each root folder's listings by case-folded asset name.
std::unordered_map<std::string, Engine::SpritePtr>& RuntimeSpriteCache() {
    static std::unordered_map<std::string, Engine::SpritePtr> cache;
    return cache;
}

// Each listing type gets its own static map, so the sprite listing and the texture listing of the
// same root folder never collide.
template <class Listing>
std::unordered_map<std::string, Listing>& FolderCache() {
    static std::unordered_map<std::string, Listing> cache;
    return cache;
}

// The fallback manifest, null until LoadSpriteFromManifest first loads it with success.
std::shared_ptr<const GalgameOpeningAnimationManifest>& RuntimeManifest() {
    static std::shared_ptr<const GalgameOpeningAnimationManifest> manifest;
    return manifest;
}

std::string AssetNameOf(const Engine::SpritePtr& sprite) {
    return sprite->name;
}
std::string AssetNameOf(const Engine::TexturePtr& texture) {
    return texture->Name();
}

// A map from case-folded asset name to entry; of names that differ only in case the first listed wins.
template <class Listing, class Entry>
Listing BuildFolderListing(const std::vector<Entry>& entries) {
    Listing listing;
    for (const Entry& entry : entries) {
        // AssetNameOf dereferences the entry, so null ones have to be dropped first.
        if (entry == nullptr) continue;
        listing.try_emplace(Engine::CaseFoldKey(AssetNameOf(entry)), entry);
    }
    return listing;
}

std::string JoinPath(std::string_view root, std::string_view name) {
    std::string path(root);
    path += '/';
    path += name;
    return path;
}

}  // namespace

// The source is kept as a plain pointer and not owned, so it must outlive its use here; null
// brings back the store. Switching does not empty the caches: what the former source supplied
// keeps being served until ForgetCachedPictures is called.
void GalgameOpeningAnimationView::SetPictureSource(const PictureSource* source) {
    pictureSource = source != nullptr ? source : &storePictures;
}

// Drops the shared pictures of every view, not just this one. References returned by
// LoadFolderSprites and LoadFolderTextures are invalid afterwards.
void GalgameOpeningAnimationView::ForgetCachedPictures() {
    RuntimeSpriteCache().clear();
    FolderCache<FolderSprites>().clear();
    FolderCache<FolderTextures>().clear();
    RuntimeManifest().reset();
}

// This manifest is consulted before the shared fallback one; null leaves only the fallback.
void GalgameOpeningAnimationView::SetManifest(
    std::shared_ptr<const GalgameOpeningAnimationManifest> manifest) {
    configuredManifest = std::move(manifest);
}

// ---- Playing

void GalgameOpeningAnimationView::Play(std::string_view rootResourcePath, SoundCallback playSfx,
                                       CompletionCallback onComplete) {
    // The order matters. EnsureView supplies the parts that the reset works on, and HideImmediate
    // ends any earlier sequence but also deactivates the node, so activation has to come after it
    // and before the routine starts.
    EnsureView();
    HideImmediate();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    // The routine outlives this call, so it gets its own string and callbacks; a view of the
    // caller's path could dangle after the first wait.
    playRoutineHandle =
        StartRoutine(PlayRoutine(NormalizeRoot(rootResourcePath), std::move(playSfx), std::move(onComplete)));
}

// Stops a sequence at any point and puts the view back to its hidden state. The stopped sequence's
// completion callback is not called, since only the last line of PlayRoutine does that. It also
// works before EnsureView has run, because the optional parts are checked.
void GalgameOpeningAnimationView::HideImmediate() {
    if (playRoutineHandle) {
        StopRoutine(playRoutineHandle);
        playRoutineHandle = {};
    }
    ClearLayers();
    SetSubtitle("");
    // The sequence may have been stopped in the middle of the closing fade, which leaves the whole
    // view partly transparent.
    if (rootGroup) rootGroup->alpha = 1;
    GetNode().SetActive(false);
}

Engine::Routine GalgameOpeningAnimationView::PlayRoutine(std::string rootResourcePath, SoundCallback playSfx,
                                                         CompletionCallback onComplete) {
    // EnsureView leaves the background white, so it must be blackened before the first wait or the
    // intro would open on white.
    if (backgroundImage) backgroundImage->color = Black;
    SetSubtitle("");
    LayerSpriteTable layerSprites;
    // All lookups happen before the first sound and the timed steps, so loading does not stretch
    // the pauses between layers.
    PreloadLayerSprites(rootResourcePath, layerSprites);
    if (playSfx) playSfx("brake");
    co_await Engine::WaitSeconds{IntroBlackHoldSeconds};
    co_await FadeBackground(Black, Engine::Color::White, IntroFadeSeconds);

    for (std::size_t index = 0; index < LayerNames.size(); ++index) {
        const std::string_view layerName = LayerNames[index];
        Engine::CanvasGroup* group = CreateLayer(layerSprites, rootResourcePath, layerName);
        // A layer without a picture is skipped whole: no sound, no subtitle change and no hold
        // time. The previous subtitle therefore stays up until the next layer that can be shown.
        if (group == nullptr) continue;
        if (layerName == ImpactLayerName && playSfx) playSfx("impact");
        const std::string_view* subtitle = FindDialogueText(layerName);
        // A layer without dialogue passes an empty text, which switches off the subtitle of the
        // layer before it.
        SetSubtitle(subtitle != nullptr ? *subtitle : std::string_view());
        co_await FadeLayer(group, 0, 1, LayerFadeSeconds);
        // Whether a layer is final depends on its place in LayerNames, not on how many pictures
        // were found.
        co_await Engine::WaitSeconds{GetLayerHoldSeconds(layerName, index + 1 == LayerNames.size())};
    }

    if (playSfx) playSfx("tinnitus");
    co_await Engine::WaitSeconds{EndingHoldSeconds};
    co_await FadeOpacity(rootGroup, 1, 0, EndingFadeSeconds);

    // Cleared first because the routine is about to end by itself; a later HideImmediate then has
    // no finished routine to stop.
    playRoutineHandle = {};
    ClearLayers();
    SetSubtitle("");
    GetNode().SetActive(false);
    // The opacity is restored only after the node is inactive, so the faded-out picture does not
    // flash back for a frame.
    if (rootGroup) rootGroup->alpha = 1;
    // Called last, when the view is already reset and hidden, so the callback may start another
    // Play without this routine undoing it.
    if (onComplete) onComplete();
}

Engine::Routine GalgameOpeningAnimationView::FadeLayer(Engine::Ref<Engine::CanvasGroup> group, float from,
                                                       float to, float seconds) {
    co_await FadeOpacity(std::move(group), from, to, seconds);
}

// Moves the opacity in a straight line over time, whatever the frame rate. With from 0, to 1,
// seconds 0.5 and frames of 0.2 s, the steps are 0.4, 0.8 and then 1, as 0.6 / 0.5 is clamped. A
// duration of zero or less jumps to the end value without waiting a frame.
Engine::Routine GalgameOpeningAnimationView::FadeOpacity(Engine::Ref<Engine::CanvasGroup> group, float from,
                                                         float to, float seconds) {
    if (!group) co_return;
    if (seconds <= 0) {
        group->alpha = to;
        co_return;
    }
    group->alpha = from;
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += Engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        // Checked again on each pass because the group can go away while the routine waits for the
        // next frame.
        if (group) group->alpha = from + (to - from) * t;
        co_await Engine::NextFrame{};
    }
    if (group) group->alpha = to;
}

// Same timing as FadeOpacity, but blends the four colour channels separately; halfway from black
// to white gives 0.5 in red, green and blue with alpha still 1.
Engine::Routine GalgameOpeningAnimationView::FadeBackground(Engine::Color from, Engine::Color to,
                                                            float seconds) {
    if (!backgroundImage) co_return;
    if (seconds <= 0) {
        backgroundImage->color = to;
        co_return;
    }
    backgroundImage->color = from;
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += Engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        if (backgroundImage) {
            backgroundImage->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                      from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
        }
        co_await Engine::NextFrame{};
    }
    if (backgroundImage) backgroundImage->color = to;
}

// Returns a pointer into the dialogue table, or null for a layer without dialogue. Null is also
// how other methods tell picture layers from dialogue layers.
const std::string_view* GalgameOpeningAnimationView::FindDialogueText(std::string_view layerName) {
    for (const LayerDialogueText& entry : LayerDialogueTexts) {
        if (entry.layerName == layerName) return &entry.text;
    }
    return nullptr;
}

// Being final outranks having dialogue, so a last layer with a subtitle still gets the final hold
// time.
float GalgameOpeningAnimationView::GetLayerHoldSeconds(std::string_view layerName, bool isFinalLayer) {
    if (isFinalLayer) return FinalLayerHoldSeconds;
    return FindDialogueText(layerName) != nullptr ? DialogueLayerHoldSeconds : NormalLayerHoldSeconds;
}

// A blank root selects the default folder. Otherwise outer whitespace goes first, which exposes
// trailing slashes for removal: " A/B// " becomes "A/B". JoinPath adds its own slash, and the
// folder caches use the root as key, so one folder should have one spelling.
std::string GalgameOpeningAnimationView::NormalizeRoot(std::string_view rootResourcePath) {
    if (Engine::IsNullOrWhiteSpace(rootResourcePath)) return std::string(DefaultRootResourcePath);
    std::string_view root = Engine::TrimView(rootResourcePath);
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    return std::string(root);
}

// ---- Nodes

void GalgameOpeningAnimationView::EnsureView() {
    Engine::Node& node = GetNode();
    // Parts that are already set are kept; only unset ones are taken from, or added to, the view's
    // own node, so repeated calls create nothing twice.
    if (!rootRect) rootRect = &node;
    if (!rootGroup) rootGroup = node.GetOrAddComponent<Engine::CanvasGroup>();
    if (!backgroundImage) backgroundImage = node.GetOrAddComponent<Engine::Image>();
    rootRect->Transform().Stretch();
    backgroundImage->color = Engine::Color::White;
    // The background catches pointer input across the view, keeping clicks from what lies beneath
    // while the sequence is active.
    backgroundImage->raycastTarget = true;
    rootGroup->blocksRaycasts = true;
    rootGroup->interactable = false;
    rootGroup->alpha = 1;
    EnsureSubtitleText();
}

void GalgameOpeningAnimationView::EnsureSubtitleText() {
    if (!subtitleText) {
        Engine::Node* node = GetNode().Find("OpeningSubtitle");
        Engine::Text* text = node != nullptr ? node->GetComponent<Engine::Text>() : nullptr;
        // A node found without a text component is completed, not duplicated. The outline is added
        // only together with a new text, so an existing text keeps its own look.
        if (text == nullptr) {
            if (node == nullptr) node = Engine::Node::Create("OpeningSubtitle", &GetNode());
            text = node->AddComponent<Engine::Text>();
            auto* outline = node->AddComponent<Engine::Outline>();
            outline->effectColor = {1, 1, 1, 0.75f};
            outline->effectDistance = {2, -2};
        }
        subtitleText = text;
    }
    Engine::Text& text = *subtitleText;
    auto& transform = text.GetNode().Transform();
    // With zero offsets the box follows the parent's size: in a 1920 x 1080 parent it is 1152 wide
    // and about 119 high, starting 54 above the bottom.
    transform.SetAnchors({0.2f, 0.05f}, {0.8f, 0.16f});
    transform.SetOffsets({0, 0}, {0, 0});
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.color = SubtitleColor;
    text.fontSize = 46;
    text.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    text.verticalOverflow = Engine::VerticalWrapMode::Overflow;
    text.raycastTarget = false;
    GalgameFontUtility::Apply(&text, GalgameFontRole::Heavy, 1.1f);
    text.GetNode().SetAsLastSibling();
}

void GalgameOpeningAnimationView::SetSubtitle(std::string_view text) {
    if (!subtitleText) return;
    subtitleText->text = std::string(text);
    // An empty text disables the component instead of leaving it active with nothing to draw.
    subtitleText->SetEnabled(!text.empty());
    subtitleText->GetNode().SetAsLastSibling();
}

// Builds the node for one layer, stretched over the view and still invisible, and returns the
// group that FadeLayer then raises. Returns null with a warning when the preload found no picture.
Engine::CanvasGroup* GalgameOpeningAnimationView::CreateLayer(const LayerSpriteTable& layerSprites,
                                                              std::string_view rootResourcePath,
                                                              std::string_view layerName) {
    auto found = layerSprites.find(layerName);
    if (found == layerSprites.end() || found->second == nullptr) {
        Engine::Log::Warning(Engine::Format("Missing opening animation layer: Resources/{0}/{1}.",
                                            rootResourcePath, layerName));
        return nullptr;
    }
    Engine::Node* node = Engine::Node::Create("Opening_" + std::string(layerName), &GetNode());
    auto* image = node->AddComponent<Engine::Image>();
    auto* group = node->AddComponent<Engine::CanvasGroup>();
    // Every layer goes into this list, which ClearLayers uses for destruction; dialogue layers are
    // also listed separately, only for ordering.
    spawnedLayers.emplace_back(node);
    if (FindDialogueText(layerName) != nullptr) spawnedDialogueLayers.emplace_back(node);

    node->Transform().Stretch();
    image->sprite = found->second;
    image->color = Engine::Color::White;
    image->preserveAspect = false;
    image->raycastTarget = false;
    group->alpha = 0;
    BringDialogueImagesToFront();
    return group;
}

// Restores the stacking after a new layer: plain pictures, then dialogue pictures in order of
// creation, then the subtitle. With A plain and D dialogue on screen, adding plain B gives A, B,
// D, subtitle, so B does not cover the dialogue.
void GalgameOpeningAnimationView::BringDialogueImagesToFront() {
    for (const auto& layer : spawnedDialogueLayers) {
        if (layer) layer->SetAsLastSibling();
    }
    if (subtitleText) subtitleText->GetNode().SetAsLastSibling();
}

void GalgameOpeningAnimationView::ClearLayers() {
    for (const auto& layer : spawnedLayers) {
        if (layer) Engine::Destroy(layer.Get());
    }
    spawnedLayers.clear();
    spawnedDialogueLayers.clear();
}

// ---- Picture lookup

void GalgameOpeningAnimationView::PreloadLayerSprites(std::string_view rootResourcePath,
                                                      LayerSpriteTable& layerSprites) const {
    // Only layers that were found enter the table, so its size is the number of usable pictures
    // and a failed lookup in CreateLayer means a missing one.
    for (std::string_view layerName : LayerNames) {
        Engine::SpritePtr sprite = LoadSprite(rootResourcePath, layerName);
        if (sprite != nullptr) layerSprites.try_emplace(std::string(layerName), std::move(sprite));
    }
    // Finding nothing is logged but does not stop the sequence; the intro, the ending and the
    // completion callback still run.
    if (layerSprites.empty()) {
        Engine::Log::Error(
            "Opening animation could not load any image from Resources or the opening manifest.");
        return;
    }
    if (layerSprites.size() < LayerNames.size()) {
        Engine::Log::Warning(Engine::Format("Opening animation loaded {0}/{1} layers.", layerSprites.size(),
                                            LayerNames.size()));
    }
}

// Names are returned in the order to try them. Without an alias the result is a view of the
// argument itself, so it must not outlive the caller's string.
std::vector<std::string_view> GalgameOpeningAnimationView::GetResourceNameCandidates(
    std::string_view layerName) {
    for (const LayerResourceAlias& alias : LayerResourceAliases) {
        if (alias.layerName == layerName) return {alias.resourceNames.begin(), alias.resourceNames.end()};
    }
    return {layerName};
}

Engine::SpritePtr GalgameOpeningAnimationView::LoadSprite(std::string_view rootResourcePath,
                                                          std::string_view layerName) const {
    const std::string root(rootResourcePath);
    // Both lookups are tried for one name before the next, so an earlier alias found only in the
    // folder listing beats a later alias with an exact path. The manifests are asked last, by
    // layer name and not by alias.
    for (std::string_view name : GetResourceNameCandidates(layerName)) {
        if (auto sprite = LoadSpriteByResourcePath(JoinPath(root, name))) return sprite;
        if (auto sprite = LoadSpriteByFolderResource(root, name)) return sprite;
    }
    return LoadSpriteFromManifest(layerName);
}

Engine::SpritePtr GalgameOpeningAnimationView::LoadSpriteByResourcePath(const std::string& path) {
    // A real sprite asset wins over one made earlier from a texture at the same path. Only
    // texture-made sprites are cached here; a miss is not remembered.
    if (auto sprite = pictureSource->LoadSprite(path)) return sprite;
    auto& cache = RuntimeSpriteCache();
    if (auto cached = cache.find(path); cached != cache.end()) return cached->second;
    Engine::TexturePtr texture = pictureSource->LoadTexture(path);
    if (texture == nullptr) return nullptr;
    Engine::SpritePtr sprite = Engine::Sprite::FromTexture(std::move(texture));
    cache.emplace(path, sprite);
    return sprite;
}

// Catches assets whose names differ from the candidate only in case. Textures are listed only when
// no sprite matches.
Engine::SpritePtr GalgameOpeningAnimationView::LoadSpriteByFolderResource(const std::string& rootResourcePath,
                                                                          std::string_view candidateName) {
    const std::string key = Engine::CaseFoldKey(candidateName);
    const FolderSprites& sprites = LoadFolderSprites(rootResourcePath);
    if (auto found = sprites.find(key); found != sprites.end()) return found->second;
    const FolderTextures& textures = LoadFolderTextures(rootResourcePath);
    auto texture = textures.find(key);
    if (texture == textures.end()) return nullptr;

    // The key uses the candidate's spelling, as in LoadSpriteByResourcePath, so both routes share
    // one sprite for the same path.
    const std::string path = JoinPath(rootResourcePath, candidateName);
    auto& cache = RuntimeSpriteCache();
    if (auto cached = cache.find(path); cached != cache.end()) return cached->second;
    Engine::SpritePtr sprite = Engine::Sprite::FromTexture(texture->second);
    cache.emplace(path, sprite);
    return sprite;
}

const GalgameOpeningAnimationView::FolderSprites& GalgameOpeningAnimationView::LoadFolderSprites(
    const std::string& rootResourcePath) {
    auto& cache = FolderCache<FolderSprites>();
    if (auto found = cache.find(rootResourcePath); found != cache.end()) return found->second;
    // An empty listing is stored too, so a folder without sprites is not read again for each
    // layer.
    auto listing = BuildFolderListing<FolderSprites>(pictureSource->LoadAllSprites(rootResourcePath));
    // The returned reference stays good while other roots are added, as unordered_map does not
    // move its elements when it grows.
    return cache.emplace(rootResourcePath, std::move(listing)).first->second;
}

const GalgameOpeningAnimationView::FolderTextures& GalgameOpeningAnimationView::LoadFolderTextures(
    const std::string& rootResourcePath) {
    auto& cache = FolderCache<FolderTextures>();
    if (auto found = cache.find(rootResourcePath); found != cache.end()) return found->second;
    auto listing = BuildFolderListing<FolderTextures>(pictureSource->LoadAllTextures(rootResourcePath));
    return cache.emplace(rootResourcePath, std::move(listing)).first->second;
}

Engine::SpritePtr GalgameOpeningAnimationView::LoadSpriteFromManifest(std::string_view layerName) const {
    if (configuredManifest != nullptr) {
        // An entry with a null picture counts as no answer, so the fallback manifest still gets
        // its turn.
        if (auto sprite = configuredManifest->ResolveSprite(layerName)) return sprite;
    }
    auto& runtimeManifest = RuntimeManifest();
    // Loaded on first need and then kept. After a failed load the pointer stays null, so the next
    // unresolved layer tries the asset again.
    if (runtimeManifest == nullptr) {
        runtimeManifest = GalgameOpeningAnimationManifest::LoadAsset(ManifestResourcePath);
    }
    return runtimeManifest != nullptr ? runtimeManifest->ResolveSprite(layerName) : nullptr;
}

}  // namespace GalgameFramework
