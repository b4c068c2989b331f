/*
 * Plays frames against a texture cache and checks which copies it keeps once its pixel budget is
 * exceeded or a source picture has died. The fixture draws with a software renderer on a 32 by 32
 * surface in memory, so no window is needed. Frame asks the cache for the drawn textures and then
 * sweeps; the tests compare Size and PixelBytes after that sweep.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/TextureCache.h"

using namespace Engine;
using namespace Engine::Sdl;

namespace {

constexpr int Side = 64;
// Four bytes per pixel, so one picture counts 64 * 64 * 4 = 16384 bytes.
constexpr std::int64_t PictureBytes = Side * Side * 4;

std::shared_ptr<Texture> MadeTexture() {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = Side;
    texture->rgba.assign(static_cast<std::size_t>(PictureBytes), 255);
    return texture;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<TextureCache>(renderer, false);
    }
    void TearDown() override {
        // Teardown reverses SetUp: the cache uses the renderer, and the renderer draws into the
        // surface. gtest runs TearDown even after a fatal assertion in SetUp, hence the null
        // checks.
        cache.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    // One frame that draws `drawn`.
    void Frame(const std::vector<TexturePtr>& drawn) {
        for (const TexturePtr& texture : drawn) EXPECT_NE(cache->Get(texture).texture, nullptr);
        cache->Sweep();
    }

    SdlBackend backend;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
};

}  // namespace

TEST_F(TextureCacheTest, OverBudgetTheLeastRecentlyDrawnCopiesGoAndComeBackWhenDrawn) {
    cache->SetBudgetBytes(3 * PictureBytes);
    const std::vector<TexturePtr> pictures = {MadeTexture(), MadeTexture(), MadeTexture(), MadeTexture()};

    Frame(pictures);  // all on screen at once: kept even over budget
    EXPECT_EQ(cache->Size(), 4);
    EXPECT_EQ(cache->PixelBytes(), 4 * PictureBytes);

    Frame({pictures[2], pictures[3]});
    // Pictures 0 and 1 tied as oldest after the frame before; drawing 1 here leaves 0 alone at the
    // back, so 1, 2 and 3 remain.
    Frame({pictures[1], pictures[3]});  // 0 was drawn longest ago
    EXPECT_EQ(cache->Size(), 3);
    EXPECT_EQ(cache->PixelBytes(), 3 * PictureBytes);

    Frame({pictures[0]});  // made again; 2 is now the oldest
    EXPECT_EQ(cache->Size(), 3);
    Frame({pictures[0], pictures[1], pictures[3]});
    EXPECT_EQ(cache->Size(), 3);
    EXPECT_EQ(cache->PixelBytes(), 3 * PictureBytes);
}

TEST_F(TextureCacheTest, CopiesOfPicturesNobodyHoldsGoBeforeNewOnesAreMade) {
    TexturePtr first = MadeTexture();
    Frame({first});
    // The vector given to Frame died with its statement, so this drops the test's last reference.
    first.reset();
    EXPECT_EQ(cache->Size(), 1) << "under budget, the copy waits for the next sweep";
    Frame({MadeTexture()});
    EXPECT_EQ(cache->Size(), 1);
    EXPECT_EQ(cache->PixelBytes(), PictureBytes);
}
