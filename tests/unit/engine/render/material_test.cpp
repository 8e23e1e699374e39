/*
 * Checks a material's defaults, its named properties and what a copy shares with its source. The
 * short accessors such as color() and mainTexture() read the same storage as the calls that take
 * "_Color" and "_MainTex", so either form may be used to set or get a value.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {

TEST(Material, StartsWhiteWithoutTextures) {
    const Material material("ground");
    EXPECT_EQ(material.color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(material.shader(), ShaderKind::lit);
    EXPECT_EQ(material.mainTexture(), nullptr);
    EXPECT_EQ(material.mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(material.mainTextureScale(), Vec2(1, 1));
    EXPECT_FALSE(material.HasColor("_EmissionColor"));
    // Reading a colour that was never set gives all zeros and not white; HasColor tells the two
    // situations apart.
    EXPECT_EQ(material.GetColor("_EmissionColor"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
}

TEST(Material, MainPropertiesAreTheNamedOnes) {
    Material material;
    auto texture = std::make_shared<Texture>(2, 2);
    material.SetColor("_Color", {0.5f, 0.25f, 0, 1});
    material.SetTexture("_MainTex", texture);
    material.SetTextureOffset("_MainTex", {0.25f, -0.75f});
    EXPECT_EQ(material.color(), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(material.mainTexture(), texture);
    EXPECT_EQ(material.mainTextureOffset(), Vec2(0.25f, -0.75f));

    material.SetMainTextureScale({2, 3});
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vec2(2, 3));
    // A texture slot that was never set still reads a scale of 1, not 0.
    EXPECT_EQ(material.GetTextureScale("_BumpMap"), Vec2(1, 1));
}

TEST(Material, AnInstanceNeverChangesTheSharedMaterial) {
    auto shared = std::make_shared<Material>("plane", ShaderKind::transparent);
    auto texture = std::make_shared<Texture>(4, 4);
    shared->SetMainTexture(texture);
    shared->SetFloat("_Cutoff", 0.5f);

    // The copy is changed in each kind of property, namely colour, offset, texture, float and
    // shader, so a value still shared with the source would show up below.
    auto instance = std::make_shared<Material>(*shared);
    instance->SetColor({1, 1, 1, 0});
    instance->SetMainTextureOffset({0.5f, 0});
    instance->SetMainTexture(std::make_shared<Texture>(1, 1));
    instance->SetFloat("_Cutoff", 0.1f);
    instance->SetShader(ShaderKind::unlit);

    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(shared->mainTexture(), texture);
    EXPECT_EQ(shared->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(shared->shader(), ShaderKind::transparent);
}

TEST(Material, CopiesShareTheirTextures) {
    Material original;
    original.SetMainTexture(std::make_shared<Texture>(1, 1));
    const Material copy = original;
    // Equal pointers mean that the copy refers to the same texture object and its pixels are not
    // duplicated.
    EXPECT_EQ(copy.mainTexture(), original.mainTexture());
}

}  // namespace engine
