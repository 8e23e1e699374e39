#pragma once
// Pictures painted pixel by pixel in memory from soft-edged shapes, for the app's own
// icons and figures. The painter gets each pixel's centre, y running up from the bottom.

#include <functional>
#include <memory>

#include "engine/render/sprite.h"

namespace content {

// Coverage (0 to 1) of the pixel at (x, y) by an ellipse, with a one-pixel soft edge.
float EllipseCoverage(float x, float y, float cx, float cy, float rx, float ry);
// Coverage of the pixel by the triangle a, b, c (either winding), soft-edged likewise.
float TriangleCoverage(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
// Coverage by a rectangle with rounded corners of radius `r`.
float RoundedRectCoverage(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max, float r);

// `above` laid over `below` at `coverage` of its own alpha.
engine::Color Over(engine::Color below, engine::Color above, float coverage);

using PixelPainter = std::function<engine::Color(float x, float y)>;
// Painted when first drawn; `paint` is kept until then.
std::shared_ptr<engine::Sprite> PaintSprite(const char* name, int width, int height, const PixelPainter& paint);

}  // namespace content
