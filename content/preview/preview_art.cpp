/*
 * Paints three pictures with cairo and saves them as numbered PNG files. WritePreviewPictures
 * gives each scene function a new canvas, and the scenes are layered from back to front out of
 * shared helpers such as Landscape, Tree, Person and BrochurePage. Helpers draw in the current
 * coordinate system and clip, so a scene moves, tilts or crops them by changing the cairo state
 * between save and restore. Later drawing covers earlier drawing, which makes the order of calls
 * part of each picture.
 */
#include "content/preview/preview_art.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <memory>
#include <system_error>

#include "content/brochure/cairo_shapes.h"
#include "content/brochure/target_art.h"

namespace content {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x4FA8E0 gives 79, 168 and 224 over 255, about 0.31,
// 0.66 and 0.88.
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }

constexpr Rgb sky = Hex(0x4FA8E0);
constexpr Rgb deepSky = Hex(0x1F5F8B);
constexpr Rgb leaf = Hex(0x5DBB63);
constexpr Rgb sun = Hex(0xFFC845);
constexpr Rgb dust = Hex(0x9C7B5B);
constexpr Rgb haze = Hex(0xB59C80);
constexpr Rgb paper = Hex(0xF7F5F0);
constexpr Rgb ink = Hex(0x1E2A33);

constexpr double W = kPreviewWidth;
constexpr double H = kPreviewHeight;
constexpr double pi = 3.14159265358979323846;

// Linear blend, `a` at t = 0 and `b` at t = 1. t is not clamped, so callers keep it within that
// range.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A soft drop shadow under a rounded card: ink at 15 %, a few pixels down, blurred by layers.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Six faint layers, from 12 pixels of growth down to 2. At the rim one layer covers 2.5 %;
    // under the card all six overlap to 1 - 0.975^6, about 14 %. The corner radius grows along,
    // keeping the outlines parallel.
    for (int i = 6; i >= 1; --i) {
        const double grow = i * 2.0;
        RoundedRect(cr, x - grow, y - grow + 6, w + 2 * grow, h + 2 * grow, r + grow);
        Set(cr, ink, 0.025);
        cairo_fill(cr);
    }
}

// A clear sky over rolling hills, or the same place in fine dust (`dustiness` 0 to 1).
void Landscape(cairo_t* cr, double dustiness) {
    cairo_pattern_t* air = cairo_pattern_create_linear(0, 0, 0, H);
    const Rgb top = Mix(sky, haze, dustiness);
    const Rgb low = Mix(Mix(sky, paper, 0.55), Mix(haze, paper, 0.3), dustiness);
    cairo_pattern_add_color_stop_rgb(air, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(air, 1, low.r, low.g, low.b);
    cairo_set_source(cr, air);
    cairo_paint(cr);
    // cairo_set_source took its own reference, so releasing ours here is correct; without it every
    // call would leak a pattern.
    cairo_pattern_destroy(air);
    const std::array<std::pair<double, double>, 3> hills{{{0.72, 0.0}, {0.78, 0.35}, {0.85, 0.7}}};
    // Farthest hill first, so the nearer and lower ones overlap it. Their base lines lie at 72, 78
    // and 85 % of the height.
    for (std::size_t n = 0; n < hills.size(); ++n) {
        const double i = static_cast<double>(n);
        const double y = H * hills[n].first;
        cairo_move_to(cr, 0, H);
        cairo_line_to(cr, 0, y);
        for (double x = 0; x <= W; x += 10) {
            // y grows downwards, so subtracting lifts a crest by up to 40 pixels. Each hill has
            // its own phase (0, 1.4 and 2.8 radians) and wave count, so the ridges do not run
            // parallel.
            cairo_line_to(cr, x, y - 40 * std::sin(x / W * pi * (1.4 + 0.5 * i) + hills[n].second * 4));
        }
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        // Nearer hills take more dust, 60, 73 and 86 % at full dustiness. The next mix then brings
        // back 0, 25 and 50 % of a darker green, so the ridges stay distinct even in haze.
        const Rgb green = Mix(Mix(leaf, deepSky, 0.12 * i), Mix(dust, haze, 0.3), dustiness * (0.6 + 0.13 * i));
        Set(cr, Mix(green, Hex(0x3E8E4A), 0.25 * i));
        cairo_fill(cr);
    }
}

void Sun(cairo_t* cr, double x, double y, double r, double alpha = 1.0) {
    // The glow begins at 0.8 r, inside the disc painted over it afterwards, so no gap shows around
    // the sun's edge. It fades to nothing at 3 r.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.0);
    cairo_pattern_add_color_stop_rgba(glow, 0, sun.r, sun.g, sun.b, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, sun.r, sun.g, sun.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r * 3.0, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    Set(cr, sun, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_fill(cr);
}

// A rounded tree: a trunk under three overlapping balls of leaves.
void Tree(cairo_t* cr, double x, double ground, double size, Rgb crown) {
    Set(cr, Hex(0x7A5A3C));
    cairo_rectangle(cr, x - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.9);
    cairo_fill(cr);
    // The balls are opaque and share one colour, so their overlaps vanish and they read as one
    // crown, which also hides the trunk's top.
    const std::array<std::array<double, 3>, 3> balls{{{-0.28, -1.0, 0.42}, {0.28, -1.05, 0.4}, {0.0, -1.4, 0.5}}};
    for (const auto& b : balls) {
        Set(cr, crown);
        cairo_arc(cr, x + b[0] * size, ground + b[1] * size, b[2] * size, 0, 2 * pi);
        cairo_fill(cr);
    }
    Set(cr, paper, 0.18);
    cairo_arc(cr, x - 0.12 * size, ground - 1.55 * size, 0.18 * size, 0, 2 * pi);
    cairo_fill(cr);
}

// A simple rounded figure: ball head, capsule body and limbs.
void Person(cairo_t* cr, double x, double ground, double size, Rgb shirt) {
    // Round caps turn thick strokes into capsules. They add half the line width beyond each end:
    // at size 100 the legs are 16 wide, and the rear foot reaches 8 pixels below `ground`.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, ink);
    cairo_set_line_width(cr, size * 0.16);
    cairo_move_to(cr, x, ground - size * 0.45);
    cairo_line_to(cr, x - size * 0.22, ground);
    cairo_move_to(cr, x, ground - size * 0.45);
    cairo_line_to(cr, x + size * 0.25, ground - size * 0.05);
    cairo_stroke(cr);
    Set(cr, shirt);
    cairo_set_line_width(cr, size * 0.3);
    cairo_move_to(cr, x, ground - size * 0.5);
    cairo_line_to(cr, x + size * 0.05, ground - size * 0.95);
    cairo_stroke(cr);
    cairo_set_line_width(cr, size * 0.12);
    cairo_move_to(cr, x + size * 0.05, ground - size * 0.9);
    cairo_line_to(cr, x + size * 0.32, ground - size * 0.7);
    cairo_stroke(cr);
    Set(cr, Hex(0xE8B48A));
    cairo_arc(cr, x + size * 0.07, ground - size * 1.2, size * 0.17, 0, 2 * pi);
    cairo_fill(cr);
}

// The caption on a translucent ink strip at the foot of the picture.
void Caption(cairo_t* cr, const char* text) {
    Set(cr, ink, 0.7);
    RoundedRect(cr, 40, H - 190, W - 80, 140, 24);
    cairo_fill(cr);
    cairo_select_font_face(cr, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = 46;
    cairo_text_extents_t e;
    // Shrinks the text in steps of 2 until it is narrower than W - 140. At 24 it stops whatever
    // the width, so a very long caption may still overrun. `e` keeps the extents of the size
    // finally chosen, which the centring below needs.
    for (;; size -= 2) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, &e);
        if (e.width < W - 140 || size <= 24) break;
    }
    Set(cr, paper);
    // Centres the inked area rather than the baseline on the strip's middle, H - 120. With a
    // height of 40 and a y bearing of -32 the baseline goes to H - 108, and the ink spans H - 140
    // to H - 100.
    cairo_move_to(cr, (W - e.width) / 2 - e.x_bearing, H - 120 - (e.height / 2 + e.y_bearing));
    cairo_show_text(cr, text);
}

// A page of the brochure: paper with its printed picture and a few lines of text.
void BrochurePage(cairo_t* cr, TargetTheme theme, double w, double h) {
    Shadow(cr, 0, 0, w, h, 14);
    Set(cr, paper);
    RoundedRect(cr, 0, 0, w, h, 14);
    cairo_fill(cr);
    const double margin = w * 0.08;
    const double pictureW = w - 2 * margin;
    const double pictureH = pictureW * 0.75;
    // A cairo clip can only be narrowed, so restore is what lifts it again; without it the text
    // lines below the picture would be cut off.
    cairo_save(cr);
    cairo_translate(cr, margin, margin);
    cairo_rectangle(cr, 0, 0, pictureW, pictureH);
    cairo_clip(cr);
    DrawTargetPicture(cr, theme, pictureW, pictureH);
    cairo_restore(cr);
    Set(cr, ink, 0.25);
    for (int line = 0; line < 5; ++line) {
        const double y = margin * 1.6 + pictureH + line * h * 0.06;
        // Stops the text at the bottom margin on pages too short for five lines.
        if (y > h - margin) break;
        cairo_rectangle(cr, margin, y, pictureW * (line == 4 ? 0.55 : 1.0), h * 0.022);
        cairo_fill(cr);
    }
}

// 1: the brochure, its three pages fanned out under a clear sky.
void DrawBrochure(cairo_t* cr) {
    Landscape(cr, 0.0);
    Sun(cr, W * 0.8, H * 0.13, 60);
    const std::array<TargetTheme, 3> themes{TargetTheme::airport, TargetTheme::park, TargetTheme::field};
    const std::array<double, 3> angles{-14.0, 0.0, 14.0};
    const std::array<double, 3> offsets{-170.0, 0.0, 170.0};
    // The middle page comes last so that it lies on top of the two outer ones.
    for (std::size_t i : {0u, 2u, 1u}) {
        cairo_save(cr);
        // The outer pages sit 170 * 0.15 = 25.5 pixels lower than the middle one, which rounds the
        // fan.
        cairo_translate(cr, W / 2 + offsets[i], H * 0.47 + std::abs(offsets[i]) * 0.15);
        cairo_rotate(cr, angles[i] * pi / 180.0);
        // Half the page size. cairo applies the latest transform to the points first, so the page
        // is centred on the origin, then turned, then moved, and it rotates about its own middle.
        cairo_translate(cr, -170, -230);
        BrochurePage(cr, themes[i], 340, 460);
        cairo_restore(cr);
    }
    Caption(cr, "A brochure about the air we breathe");
}

// 2: the phone held over a page, the diorama standing on the page on its screen.
void DrawScanning(cairo_t* cr) {
    Landscape(cr, 0.0);
    Sun(cr, W * 0.18, H * 0.12, 50);
    // The page lying on a table, seen at a slant.
    cairo_save(cr);
    cairo_translate(cr, W / 2, H * 0.8);
    // Set before the rotation, so it acts after it: the page is turned flat on the table and then
    // squashed to 42 % of its height, which gives the slant.
    cairo_scale(cr, 1.0, 0.42);
    cairo_rotate(cr, -6 * pi / 180.0);
    cairo_translate(cr, -260, -340);
    BrochurePage(cr, TargetTheme::park, 520, 680);
    cairo_restore(cr);
    // The phone.
    const double pw = 420, ph = 760, px = (W - pw) / 2, py = H * 0.08;
    Shadow(cr, px, py, pw, ph, 56);
    Set(cr, ink);
    RoundedRect(cr, px, py, pw, ph, 56);
    cairo_fill(cr);
    const double sx = px + 22, sy = py + 70, sw = pw - 44, sh = ph - 140;
    cairo_save(cr);
    RoundedRect(cr, sx, sy, sw, sh, 20);
    // From here to the matching restore everything stays inside the rounded screen, including the
    // paint call that fills it.
    cairo_clip(cr);
    // On its screen: the camera's view of the page, and the park growing out of it.
    Set(cr, Hex(0xD9D4C7));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, sx + sw / 2, sy + sh * 0.72);
    cairo_scale(cr, 1.0, 0.5);
    cairo_translate(cr, -170, -220);
    BrochurePage(cr, TargetTheme::park, 340, 440);
    cairo_restore(cr);
    // The same height as the centre of the page above, so the diorama appears to stand on the
    // page. The two expressions must change together.
    const double ground = sy + sh * 0.72;
    Set(cr, Hex(0x4FA35A));
    cairo_save(cr);
    cairo_translate(cr, sx + sw / 2, ground);
    cairo_scale(cr, 1.0, 0.35);
    cairo_arc(cr, 0, 0, 150, 0, 2 * pi);
    // The path survives restore, so the circle made under the scale is filled as an ellipse 300
    // wide and 105 high.
    cairo_restore(cr);
    cairo_fill(cr);
    Tree(cr, sx + sw * 0.3, ground - 10, 80, leaf);
    Tree(cr, sx + sw * 0.72, ground - 20, 60, Mix(leaf, deepSky, 0.2));
    // Drawn after the trees and with its feet lower down, so the figure stands in front of them.
    Person(cr, sx + sw * 0.52, ground + 15, 90, sky);
    // The scan frame's corners.
    Set(cr, sun);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double m = 40, c = 50;
    // Even numbers are left corners and the first two are top ones; dx and dy point inwards.
    // Corner 3, bottom right, sits 40 from the right and 120 from the bottom, with its arms going
    // 50 left and 50 up.
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? sx + m : sx + sw - m;
        const double y = corner < 2 ? sy + m * 2 : sy + sh - m * 3;
        const double dx = corner % 2 == 0 ? c : -c;
        const double dy = corner < 2 ? c : -c;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
        cairo_stroke(cr);
    }
    // Lifts the screen clip. The small bar that follows lies 30 to 44 pixels below the phone's top
    // edge, while the screen starts at 70, so it would otherwise be cut away.
    cairo_restore(cr);
    Set(cr, Hex(0x33414C));
    RoundedRect(cr, px + pw / 2 - 50, py + 30, 100, 14, 7);
    cairo_fill(cr);
    Caption(cr, "Point your camera at a page");
}

// One half of the slider picture: the same place on a clear day or in fine dust.
void Place(cairo_t* cr, double dustiness) {
    Landscape(cr, dustiness);
    if (dustiness < 0.5) Sun(cr, W * 0.2, H * 0.14, 55);
    const Rgb crown = Mix(leaf, Mix(dust, haze, 0.4), dustiness);
    Tree(cr, W * 0.2, H * 0.74, 120, crown);
    Tree(cr, W * 0.5, H * 0.7, 150, Mix(crown, deepSky, 0.1));
    Tree(cr, W * 0.8, H * 0.75, 110, crown);
    Person(cr, W * 0.33, H * 0.725, 100, dustiness < 0.5 ? sky : Mix(sky, haze, 0.6));
    if (dustiness > 0.5) {
        // Dust motes of different sizes with soft edges.
        unsigned seed = 7;
        for (int i = 0; i < 90; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The modulo is taken on integers before the division, giving 0 to 0.999 of the width.
            // Taking bits from 8 upwards avoids the lowest ones, which repeat quickly in this kind
            // of generator.
            const double x = (seed >> 8) % 1000 / 1000.0 * W;
            seed = seed * 1103515245u + 12345u;
            const double y = (seed >> 8) % 1000 / 1000.0 * H * 0.8;
            // Radii run from 4 to 15 pixels.
            const double r = 4 + (seed >> 4) % 12;
            cairo_pattern_t* mote = cairo_pattern_create_radial(x, y, 0, x, y, r);
            cairo_pattern_add_color_stop_rgba(mote, 0, dust.r, dust.g, dust.b, 0.55);
            cairo_pattern_add_color_stop_rgba(mote, 1, dust.r, dust.g, dust.b, 0.0);
            cairo_set_source(cr, mote);
            cairo_arc(cr, x, y, r, 0, 2 * pi);
            cairo_fill(cr);
            cairo_pattern_destroy(mote);
        }
        // A 35 % film of haze over the finished scene, motes included, pulls all its colours
        // together.
        Set(cr, haze, 0.35);
        cairo_paint(cr);
    }
}

// 3: the slider between the clear day and the day of fine dust.
void DrawSlider(cairo_t* cr) {
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_rectangle(cr, half * W / 2, 0, W / 2, H);
        cairo_clip(cr);
        // `half` doubles as the dustiness: 0 draws the clear left side, 1 the dusty right one.
        Place(cr, half);
        cairo_restore(cr);
    }
    Set(cr, paper, 0.9);
    cairo_rectangle(cr, W / 2 - 3, 0, 6, H);
    cairo_fill(cr);
    // The slider: a track from sky to dust, the handle in the middle, sun and cloud at its ends.
    const double ty = H - 290, tx = 150, tw = W - 300;
    Shadow(cr, tx, ty - 18, tw, 36, 18);
    cairo_pattern_t* track = cairo_pattern_create_linear(tx, 0, tx + tw, 0);
    cairo_pattern_add_color_stop_rgb(track, 0, sky.r, sky.g, sky.b);
    cairo_pattern_add_color_stop_rgb(track, 1, dust.r, dust.g, dust.b);
    cairo_set_source(cr, track);
    RoundedRect(cr, tx, ty - 18, tw, 36, 18);
    cairo_fill(cr);
    cairo_pattern_destroy(track);
    Set(cr, ink, 0.2);
    cairo_arc(cr, W / 2, ty + 5, 44, 0, 2 * pi);
    cairo_fill(cr);
    Set(cr, paper);
    cairo_arc(cr, W / 2, ty, 42, 0, 2 * pi);
    cairo_fill(cr);
    // The sun's centre is at x = 150 - 60 = 90 and its glow reaches 3 * 30 = 90 pixels, so it just
    // fits at the picture's left edge.
    Sun(cr, tx - 60, ty, 30);
    Set(cr, haze);
    for (const auto& [dx, dy, r] : std::array<std::array<double, 3>, 3>{{{-22, 6, 22}, {6, -8, 28}, {30, 8, 20}}}) {
        cairo_arc(cr, tx + tw + 60 + dx, ty + dy, r, 0, 2 * pi);
        cairo_fill(cr);
    }
    Caption(cr, "Slide from a clear day to fine dust");
}

}  // namespace

// Returns false at the first picture that cannot be saved and sets `problem` only then; pictures
// written before it stay on disk.
bool WritePreviewPictures(const std::filesystem::path& folder, std::string& problem) {
    std::error_code error;
    // The error_code overload reports instead of throwing. The code is not examined here: a folder
    // that could not be made shows up when the first picture is written.
    std::filesystem::create_directories(folder, error);
    const std::array<void (*)(cairo_t*), 3> pictures{DrawBrochure, DrawScanning, DrawSlider};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Each picture has its own surface and context, so clips, transforms and line caps left by
        // one scene do not reach the next. The context is declared second and is therefore
        // released first.
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPreviewWidth, kPreviewHeight), cairo_surface_destroy);
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        pictures[i](cr.get());
        cairo_surface_flush(surface.get());
        const std::filesystem::path file = folder / ("preview_" + std::to_string(i + 1) + ".png");
        if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            problem = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace content
