#pragma once
// What the help pictures are drawn with: the app's palette, the desk's backdrop, soft
// shadows, the little landscapes of a clear and a dusty day, and the slider moved by a
// finger. Sizes are in pixels of a help picture.

#include <cairo.h>

#include <functional>

#include "content/brochure/cairo_shapes.h"

namespace content::help_art {

constexpr Rgb sky{0.310, 0.659, 0.878};
constexpr Rgb leaf{0.365, 0.733, 0.388};
constexpr Rgb sun{1.0, 0.784, 0.271};
constexpr Rgb dust{0.612, 0.482, 0.357};
constexpr Rgb haze{0.710, 0.612, 0.502};
constexpr Rgb paper{0.969, 0.961, 0.941};
constexpr Rgb ink{0.118, 0.165, 0.200};
constexpr Rgb skin{0.96, 0.78, 0.64};
constexpr Rgb skinShade{0.85, 0.64, 0.50};

constexpr double pi = 3.14159265358979323846;

// A vertical gradient over the whole surface, `height` pixels high.
void Backdrop(cairo_t* cr, Rgb top, Rgb bottom, double height);
// A blurred dark ellipse, the shadow of a card or a hand.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Draws what stands in a landscape (x, y, w, h are the landscape's frame), on a clear day
// or a dusty one; the haze and the motes go over it afterwards.
using LandscapeContent = std::function<void(cairo_t* cr, double x, double y, double w, double h, bool dusty)>;
// A small landscape in a rounded frame: sky with the sun and a green hill on a clear day,
// a brown-grey haze with dust motes and no sun on a dusty one.
void Landscape(cairo_t* cr, double x, double y, double w, double h, bool dusty, const LandscapeContent& content);

// The slider with its sun and cloud along x = `cx` from `top` to `bottom`, and a finger on
// its handle with arrows up and down.
void SliderWithFinger(cairo_t* cr, double cx, double top, double bottom);

}  // namespace content::help_art
