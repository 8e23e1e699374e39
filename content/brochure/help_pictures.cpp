#include "content/brochure/help_pictures.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "content/brochure/cairo_shapes.h"
#include "content/brochure/target_art.h"

namespace content {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The app's palette.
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

void Backdrop(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHelpPictureHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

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

// A printed page lying on the desk, seen at a slant: paper with the airport picture.
void PageOnDesk(cairo_t* cr) {
    cairo_save(cr);
    SoftShadow(cr, 330, 520, 300, 90, 0.25);
    // The page as a trapezoid: a flat sheet seen from the front and above.
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1.0, 0.0, -0.35, 0.45, 0.0, 0.0);
    cairo_translate(cr, 170, 380);
    cairo_transform(cr, &m);
    Set(cr, paper);
    cairo_rectangle(cr, 0, 0, 440, 330);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    DrawTargetPicture(cr, TargetTheme::airport, 360, 250);
    cairo_restore(cr);
    cairo_restore(cr);
}

// A hand holding a phone whose screen shows the page with its diorama standing on it.
void PhoneInHand(cairo_t* cr) {
    const double x = 560, y = 70, w = 300, h = 540;
    cairo_save(cr);
    SoftShadow(cr, x + w / 2 + 20, y + h / 2 + 30, w * 0.65, h * 0.55, 0.25);
    // The palm and fingers behind the phone, the thumb in front.
    Set(cr, skinShade);
    RoundedRect(cr, x + 120, y + h - 130, 230, 220, 90);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        RoundedRect(cr, x + w - 30, y + 170 + i * 70, 90, 52, 26);
        cairo_fill(cr);
    }
    Set(cr, ink);
    RoundedRect(cr, x, y, w, h, 40);
    cairo_fill(cr);
    // The screen: the camera's view of the page, the scan frame and a little airport.
    const double sx = x + 18, sy = y + 50, sw = w - 36, sh = h - 100;
    cairo_save(cr);
    RoundedRect(cr, sx, sy, sw, sh, 16);
    cairo_clip(cr);
    Set(cr, {0.86, 0.84, 0.80});
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, sx + 22, sy + 150);
    DrawTargetPicture(cr, TargetTheme::airport, sw - 44, (sw - 44) * 0.75);
    cairo_restore(cr);
    // The diorama standing on the picture: runway, terminal, tower, plane.
    Set(cr, leaf);
    cairo_move_to(cr, sx + 40, sy + 300);
    cairo_line_to(cr, sx + sw - 40, sy + 300);
    cairo_line_to(cr, sx + sw - 15, sy + 350);
    cairo_line_to(cr, sx + 15, sy + 350);
    cairo_close_path(cr);
    cairo_fill(cr);
    Set(cr, {0.35, 0.37, 0.40});
    cairo_rectangle(cr, sx + 50, sy + 318, sw - 100, 14);
    cairo_fill(cr);
    Set(cr, paper);
    cairo_rectangle(cr, sx + 150, sy + 262, 80, 38);
    cairo_fill(cr);
    Set(cr, sky);
    cairo_rectangle(cr, sx + 150, sy + 272, 80, 10);
    cairo_fill(cr);
    Set(cr, {0.55, 0.57, 0.6});
    cairo_rectangle(cr, sx + 95, sy + 225, 10, 75);
    cairo_fill(cr);
    Set(cr, sky);
    cairo_arc(cr, sx + 100, sy + 222, 15, 0, 2 * pi);
    cairo_fill(cr);
    // The scan frame's corners.
    Set(cr, leaf);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double fx = sx + 14, fy = sy + 120, fw = sw - 28, fh = 280, c = 40;
    for (int i = 0; i < 4; ++i) {
        const double px = i % 2 == 0 ? fx : fx + fw;
        const double py = i < 2 ? fy : fy + fh;
        const double dx = i % 2 == 0 ? c : -c;
        const double dy = i < 2 ? c : -c;
        cairo_move_to(cr, px + dx, py);
        cairo_line_to(cr, px, py);
        cairo_line_to(cr, px, py + dy);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The thumb over the phone's left edge.
    Set(cr, skin);
    RoundedRect(cr, x - 34, y + 330, 92, 50, 25);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A small landscape in a rounded frame: clear (sun, blue sky, green hill, tree) or dusty.
void Landscape(cairo_t* cr, double x, double y, double w, double h, bool dusty) {
    cairo_save(cr);
    SoftShadow(cr, x + w / 2, y + h / 2 + 12, w * 0.6, h * 0.6, 0.2);
    RoundedRect(cr, x, y, w, h, 28);
    cairo_clip(cr);
    Set(cr, dusty ? Rgb{0.74, 0.68, 0.60} : Rgb{0.62, 0.82, 0.95});
    cairo_paint(cr);
    if (!dusty) {
        Set(cr, sun);
        cairo_arc(cr, x + w * 0.78, y + h * 0.28, h * 0.14, 0, 2 * pi);
        cairo_fill(cr);
    }
    Set(cr, dusty ? Rgb{0.55, 0.55, 0.45} : leaf);
    cairo_move_to(cr, x, y + h * 0.72);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.52, x + w * 0.6, y + h * 0.62, x + w, y + h * 0.58);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A plane taking off, or standing still.
    Set(cr, paper);
    cairo_save(cr);
    cairo_translate(cr, x + w * (dusty ? 0.3 : 0.35), y + h * (dusty ? 0.62 : 0.3));
    cairo_rotate(cr, dusty ? 0.0 : -0.3);
    RoundedRect(cr, -55, -9, 110, 18, 9);
    cairo_fill(cr);
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, 15, -40);
    cairo_line_to(cr, 28, -40);
    cairo_line_to(cr, 20, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    if (dusty) {
        // Haze and drifting motes.
        Set(cr, haze, 0.45);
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

// The slider with its sun and cloud, and a finger on its handle.
void SliderWithFinger(cairo_t* cr) {
    const double cx = 760, top = 90, bottom = 570;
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
    Set(cr, skinShade);
    RoundedRect(cr, cx + 120, hy - 36, 140, 120, 50);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool Write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& problem) {
    if (cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    problem = "cannot write " + file.string();
    return false;
}

}  // namespace

bool WriteHelpPictures(const std::filesystem::path& folder, std::string& problem) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> scan(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHelpPictureWidth, kHelpPictureHeight));
    {
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(scan.get()));
        Backdrop(cr.get(), {0.86, 0.93, 0.98}, {0.93, 0.90, 0.85});
        PageOnDesk(cr.get());
        PhoneInHand(cr.get());
    }
    if (!Write(scan.get(), folder / "help_scan.png", problem)) return false;

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> slider(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHelpPictureWidth, kHelpPictureHeight));
    {
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(slider.get()));
        Backdrop(cr.get(), {0.94, 0.96, 0.98}, paper);
        Landscape(cr.get(), 80, 50, 470, 260, false);
        Landscape(cr.get(), 80, 352, 470, 260, true);
        SliderWithFinger(cr.get());
    }
    return Write(slider.get(), folder / "help_slider.png", problem);
}

}  // namespace content
