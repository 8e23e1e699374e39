/*
 * Checks how a sprite turns a pixel rectangle of its texture into a size in units and texture
 * coordinates, and what it does with rectangles that overhang and with no texture.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Sprite, MeasuresItsRectangleInUnitsAndTextureCoordinates) {
    auto texture = std::make_shared<Texture>(200, 100, TextureFormat::rgba32, "atlas");
    const Sprite sprite("icon", texture, {50, 25, 100, 50}, {0, 1}, 50.0f);
    EXPECT_EQ(sprite.size(), Vec2(2, 1));
    // 50/200 and 25/100 give the low corner, 150/200 and 75/100 the high one.
    EXPECT_EQ(sprite.uvRect(), Vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(sprite.pivot(), Vec2(0, 1));
}

TEST(Sprite, ClipsToItsTextureAndCoversItWhole) {
    auto texture = std::make_shared<Texture>(64, 32, TextureFormat::rgba32, "page");
    const Sprite clipped("edge", texture, {48, -8, 32, 16}, Vec2{0.5f}, 0.0f);
    // x runs from 48 to 80 and is cut at 64; y runs from -8 to 8 and is cut at 0.
    EXPECT_EQ(clipped.rect(), (PixelRect{48, 0, 16, 8}));
    EXPECT_EQ(clipped.pixelsPerUnit(), 1.0f);

    const auto whole = Sprite::FromTexture(texture);
    EXPECT_EQ(whole->name(), "page");
    EXPECT_EQ(whole->uvRect(), Vec4(0, 0, 1, 1));
    EXPECT_EQ(whole->size(), Vec2(0.64f, 0.32f));

    const auto none = Sprite::FromTexture(nullptr);
    EXPECT_EQ(none->size(), Vec2(0, 0));
    EXPECT_EQ(none->uvRect(), Vec4(0, 0, 0, 0));
}

}  // namespace engine
