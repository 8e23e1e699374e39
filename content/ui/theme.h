#pragma once
// The app's one look, shared by every screen: the brochure's palette, the icons (Fork
// Awesome code points, drawn as text), and builders of the rounded shapes that cards,
// buttons and the slider are made of. New screens take their colours and shapes from here.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace content::theme {

// sRGB colours of the brochure.
inline constexpr engine::Color sky{0.310f, 0.659f, 0.878f, 1.0f};      // #4FA8E0
inline constexpr engine::Color deepSky{0.122f, 0.373f, 0.545f, 1.0f};  // #1F5F8B
inline constexpr engine::Color midSky{0.180f, 0.525f, 0.757f, 1.0f};   // #2E86C1
inline constexpr engine::Color leaf{0.365f, 0.733f, 0.388f, 1.0f};     // #5DBB63
inline constexpr engine::Color sun{1.0f, 0.784f, 0.271f, 1.0f};        // #FFC845
inline constexpr engine::Color dust{0.612f, 0.482f, 0.357f, 1.0f};     // #9C7B5B
inline constexpr engine::Color haze{0.710f, 0.612f, 0.502f, 1.0f};     // #B59C80
inline constexpr engine::Color paper{0.969f, 0.961f, 0.941f, 1.0f};    // #F7F5F0
inline constexpr engine::Color ink{0.118f, 0.165f, 0.200f, 1.0f};      // #1E2A33
inline constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};

constexpr engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// Type sizes in canvas units (pixels at 1080 x 1920).
inline constexpr int titleSize = 72;
inline constexpr int headingSize = 48;
inline constexpr int buttonSize = 40;
inline constexpr int bodySize = 36;
inline constexpr int captionSize = 30;

// Icons, UTF-8 of the Fork Awesome glyphs.
namespace icon {
inline constexpr const char* home = "\uf015";
inline constexpr const char* question = "\uf128";
inline constexpr const char* pause = "\uf04c";
inline constexpr const char* play = "\uf04b";
inline constexpr const char* swapCamera = "\uf021";
inline constexpr const char* camera = "\uf030";
inline constexpr const char* close = "\uf00d";
inline constexpr const char* left = "\uf053";
inline constexpr const char* right = "\uf054";
inline constexpr const char* sun = "\uf185";
inline constexpr const char* cloud = "\uf0c2";
inline constexpr const char* scan = "\uf029";
inline constexpr const char* book = "\uf02d";
inline constexpr const char* info = "\uf05a";
inline constexpr const char* pdf = "\uf1c1";
inline constexpr const char* plane = "\uf072";
inline constexpr const char* tree = "\uf1bb";
inline constexpr const char* leaf = "\uf06c";
inline constexpr const char* check = "\uf00c";
inline constexpr const char* move = "\uf047";
}  // namespace icon

// Margin inside a shape's sprite that holds its drop shadow: the face is inset by it.
inline constexpr float shadowPad = 10.0f;

// A white rounded rectangle of `width` x `height` canvas units with corners of `radius`,
// anti-aliased, tinted by the image colour; with `shadow`, the face is inset by
// `shadowPad` and a soft ink shadow (15%, 4 units down) fills the margin below it.
std::shared_ptr<engine::Sprite> RoundedSprite(float width, float height, float radius, bool shadow);

// As RoundedSprite, without a shadow, shaded from `bottom` to `top` (its colours are kept:
// leave the image white).
std::shared_ptr<engine::Sprite> RoundedGradientSprite(float width, float height, float radius, engine::Color bottom,
                                                      engine::Color top);

// A vertical gradient from `bottom` to `top`, to stretch over a screen.
std::shared_ptr<engine::Sprite> GradientSprite(const char* name, engine::Color bottom, engine::Color top);

// A soft round spot: white, opaque in the middle and fading to nothing at its edge.
std::shared_ptr<engine::Sprite> GlowSprite(const char* name);

}  // namespace content::theme
