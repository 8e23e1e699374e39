#pragma once
// The three printed pictures that the tracker recognises. Each is drawn densely at every
// scale, from the layout of the scene down to grain, with no repeated motif, so features are
// plentiful, unique and survive tilt, blur and distance; the themes use different shapes and
// palettes so that no picture is mistaken for another.

#include <cairo.h>

namespace content {

enum class TargetTheme { airport, park, field };

// Draws the picture of `theme` over the rectangle (0, 0)-(width, height) of `cr`.
void DrawTargetPicture(cairo_t* cr, TargetTheme theme, double width, double height);

}  // namespace content
