#include "content/brochure/help_pictures.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "content/brochure/cairo_shapes.h"
#include "content/brochure/help_art.h"
#include "content/brochure/target_art.h"

namespace content {

namespace {

using namespace help_art;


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

// The airport's landscape: a plane taking off, or standing still.
void AirportContent(cairo_t* cr, double x, double y, double w, double h, bool dusty) {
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
}

bool Write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& problem) {
    if (cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    problem = "cannot write " + file.string();
    return false;
}

}  // namespace

bool WriteHelpPictures(const std::filesystem::path& folder, std::string& problem) {
    CairoSurface scan(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHelpPictureWidth, kHelpPictureHeight));
    {
        CairoContext cr(cairo_create(scan.get()));
        Backdrop(cr.get(), {0.86, 0.93, 0.98}, {0.93, 0.90, 0.85}, kHelpPictureHeight);
        PageOnDesk(cr.get());
        PhoneInHand(cr.get());
    }
    if (!Write(scan.get(), folder / "help_scan.png", problem)) return false;

    CairoSurface slider(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHelpPictureWidth, kHelpPictureHeight));
    {
        CairoContext cr(cairo_create(slider.get()));
        Backdrop(cr.get(), {0.94, 0.96, 0.98}, paper, kHelpPictureHeight);
        Landscape(cr.get(), 80, 50, 470, 260, false, AirportContent);
        Landscape(cr.get(), 80, 352, 470, 260, true, AirportContent);
        SliderWithFinger(cr.get(), 760, 90, 570);
    }
    return Write(slider.get(), folder / "help_slider.png", problem) && WritePageHelpPictures(folder, problem);
}

}  // namespace content
