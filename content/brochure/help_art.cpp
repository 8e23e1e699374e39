/*
 * Paints the shared scenery of the help pictures straight onto the caller's cairo context, back to
 * front, so the order of the calls decides what covers what. Landscape and SliderWithFinger lay a
 * SoftShadow first and build their shapes over it, and Landscape hands the middle layer to a
 * callback. These three restore the context's state on return, while Backdrop leaves its gradient
 * as the source.
 */
#include "content/brochure/help_art.h"

#include <algorithm>

namespace content::help_art {

void Backdrop(cairo_t* cr, Rgb top, Rgb bottom, double height) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(g);
}

// Fills a unit circle under a scaled transform, so the round gradient becomes an ellipse that
// fades to nothing at its rim. `rx` and `ry` must not be zero, as cairo can't invert such a
// matrix.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, ink.r, ink.g, ink.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, ink.r, ink.g, ink.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Landscape(cairo_t* cr, double x, double y, double w, double h, bool dusty, const LandscapeContent& content) {
    cairo_save(cr);
    SoftShadow(cr, x + w / 2, y + h / 2 + 12, w * 0.6, h * 0.6, 0.2);
    RoundedRect(cr, x, y, w, h, 28);
    // Set after the shadow, which has to spill past the frame. From here until the restore the
    // clip keeps the hill, the content and the haze inside the rounded corners.
    cairo_clip(cr);
    Set(cr, dusty ? Rgb{0.74, 0.68, 0.60} : Rgb{0.62, 0.82, 0.95});
    cairo_paint(cr);
    if (!dusty) {
        // In a 440 by 450 frame the radius is 242 * 0.14, about 34 pixels, instead of 63 from the
        // height alone.
        Set(cr, sun);
        // Sized by the frame's height up to a wide frame's: a tall frame keeps a small sun.
        cairo_arc(cr, x + w * 0.78, y + h * 0.28, std::min(h, w * 0.55) * 0.14, 0, 2 * pi);
        cairo_fill(cr);
    }
    Set(cr, dusty ? Rgb{0.55, 0.55, 0.45} : leaf);
    cairo_move_to(cr, x, y + h * 0.72);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.52, x + w * 0.6, y + h * 0.62, x + w, y + h * 0.58);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    content(cr, x, y, w, h, dusty);
    if (dusty) {
        // Haze and drifting motes.
        Set(cr, haze, 0.45);
        // Covers the content as well, so everything in the frame fades alike; the motes come later
        // and stay crisp.
        cairo_paint(cr);
        Set(cr, dust, 0.7);
        const double motes[][3] = {{0.12, 0.2, 7}, {0.3, 0.35, 5}, {0.5, 0.15, 8}, {0.7, 0.4, 6}, {0.85, 0.22, 5},
                                   {0.2, 0.55, 6}, {0.62, 0.6, 7}, {0.9, 0.7, 6}, {0.42, 0.8, 5}, {0.75, 0.85, 8}};
        for (const auto& mote : motes) {
            cairo_arc(cr, x + w * mote[0], y + h * mote[1], mote[2], 0, 2 * pi);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void SliderWithFinger(cairo_t* cr, double cx, double top, double bottom) {
    cairo_save(cr);
    SoftShadow(cr, cx, (top + bottom) / 2, 70, 300, 0.2);
    Set(cr, paper);
    RoundedRect(cr, cx - 30, top, 60, bottom - top, 30);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, sky.r, sky.g, sky.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dust.r, dust.g, dust.b);
    cairo_set_source(cr, g);
    RoundedRect(cr, cx - 16, top + 14, 32, bottom - top - 28, 16);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The sun at the top end, the cloud at the bottom.
    Set(cr, sun);
    cairo_arc(cr, cx, top - 10, 34, 0, 2 * pi);
    cairo_fill(cr);
    Set(cr, dust);
    cairo_arc(cr, cx - 18, bottom + 20, 22, 0, 2 * pi);
    cairo_arc(cr, cx + 4, bottom + 8, 28, 0, 2 * pi);
    cairo_arc(cr, cx + 26, bottom + 22, 20, 0, 2 * pi);
    cairo_fill(cr);
    // The handle and the finger on it, with arrows up and down.
    const double hy = (top + bottom) / 2 + 20;
    Set(cr, haze);
    cairo_arc(cr, cx, hy, 44, 0, 2 * pi);
    cairo_fill(cr);
    Set(cr, paper);
    cairo_arc(cr, cx, hy, 16, 0, 2 * pi);
    cairo_fill(cr);
    Set(cr, ink);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // With `top` 90 and `bottom` 570 the handle is at 350, so the up arrow runs from 260 to 200
    // and the down arrow from 440 to 500.
    for (int dir : {-1, 1}) {
        const double ay = hy + dir * 120;
        // Pointing away from the handle: up to the clear day, down to the dust.
        cairo_move_to(cr, cx - 100, ay - dir * 30);
        cairo_line_to(cr, cx - 100, ay + dir * 30);
        cairo_move_to(cr, cx - 118, ay + dir * 10);
        cairo_line_to(cr, cx - 100, ay + dir * 30);
        cairo_line_to(cr, cx - 82, ay + dir * 10);
        cairo_stroke(cr);
    }
    Set(cr, skin);
    RoundedRect(cr, cx + 10, hy - 24, 170, 56, 28);
    cairo_fill(cr);
    // Drawn last to hide the finger's far end, which it overlaps by 60 pixels.
    Set(cr, skinShade);
    RoundedRect(cr, cx + 120, hy - 36, 140, 120, 50);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content::help_art
