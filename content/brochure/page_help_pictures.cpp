// The park's and the field's help pictures: the page's own diorama on a clear day and in
// fine dust, with the slider's way to each.

#include <cairo.h>

#include <cmath>
#include <memory>

#include "content/brochure/cairo_shapes.h"
#include "content/brochure/help_art.h"
#include "content/brochure/help_pictures.h"

namespace content {

namespace {

using namespace help_art;

constexpr Rgb bark{0.50, 0.36, 0.24};
constexpr Rgb crown{0.24, 0.58, 0.32};
constexpr Rgb dullCrown{0.45, 0.48, 0.36};
constexpr Rgb gravel{0.90, 0.84, 0.70};
constexpr Rgb soil{0.55, 0.40, 0.27};
constexpr Rgb tomato{0.90, 0.25, 0.20};
constexpr Rgb rotten{0.36, 0.30, 0.20};
constexpr Rgb wilted{0.42, 0.38, 0.20};


void Disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
}

void Stroke(cairo_t* cr, double width, double x0, double y0, double x1, double y1) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A rounded figure standing on (x, y), `s` pixels to the head's radius: capsule legs in
// mid-stride, a rounded body, a ball head; a white mask over the mouth when `masked`.
void Person(cairo_t* cr, double x, double y, double s, Rgb shirt, bool masked) {
    Set(cr, ink, 0.85);
    Stroke(cr, s * 0.7, x - s * 0.2, y - s * 2.4, x - s * 0.9, y - s * 0.35);
    Stroke(cr, s * 0.7, x + s * 0.2, y - s * 2.4, x + s * 0.8, y - s * 0.35);
    Set(cr, shirt);
    RoundedRect(cr, x - s * 0.9, y - s * 5.0, s * 1.8, s * 2.9, s * 0.8);
    cairo_fill(cr);
    Set(cr, shirt);
    Stroke(cr, s * 0.55, x - s * 0.7, y - s * 4.4, x - s * 1.4, y - s * 2.9);
    Stroke(cr, s * 0.55, x + s * 0.7, y - s * 4.4, x + s * 1.3, y - s * 3.0);
    Set(cr, skin);
    Disc(cr, x, y - s * 6.0, s);
    cairo_fill(cr);
    if (masked) {
        Set(cr, paper);
        RoundedRect(cr, x - s * 0.85, y - s * 5.95, s * 1.7, s * 0.75, s * 0.3);
        cairo_fill(cr);
    }
}

void Tree(cairo_t* cr, double x, double y, double s, bool dusty) {
    Set(cr, bark);
    RoundedRect(cr, x - s * 0.12, y - s, s * 0.24, s, s * 0.08);
    cairo_fill(cr);
    Set(cr, dusty ? dullCrown : crown);
    Disc(cr, x, y - s * 1.25, s * 0.5);
    Disc(cr, x - s * 0.35, y - s * 0.95, s * 0.38);
    Disc(cr, x + s * 0.38, y - s * 0.98, s * 0.36);
    cairo_fill(cr);
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petals) {
    Set(cr, petals);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * pi * i / 5.0;
        Disc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.7);
    }
    cairo_fill(cr);
    Set(cr, sun);
    Disc(cr, x, y, r * 0.6);
    cairo_fill(cr);
}

// The park: a tree, a gravel path and walkers among flowers; in dust the flowers are gone
// and one walker, masked, hurries home.
void ParkContent(cairo_t* cr, double x, double y, double w, double h, bool dusty) {
    Set(cr, gravel, dusty ? 0.6 : 1.0);
    cairo_move_to(cr, x + w * 0.30, y + h);
    cairo_curve_to(cr, x + w * 0.45, y + h * 0.80, x + w * 0.62, y + h * 0.72, x + w, y + h * 0.66);
    cairo_line_to(cr, x + w, y + h * 0.74);
    cairo_curve_to(cr, x + w * 0.70, y + h * 0.80, x + w * 0.60, y + h * 0.88, x + w * 0.56, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    Tree(cr, x + w * 0.22, y + h * 0.7, h * 0.3, dusty);
    if (dusty) {
        Person(cr, x + w * 0.72, y + h * 0.82, h * 0.035, {0.55, 0.55, 0.60}, true);
        return;
    }
    const Rgb petals[] = {{0.95, 0.45, 0.60}, {1.0, 1.0, 1.0}, {0.85, 0.35, 0.35}, {0.70, 0.50, 0.90}};
    const double spots[][2] = {{0.08, 0.86}, {0.14, 0.93}, {0.24, 0.88}, {0.36, 0.80}, {0.82, 0.90}, {0.90, 0.84}};
    int n = 0;
    for (const auto& spot : spots) Flower(cr, x + w * spot[0], y + h * spot[1], h * 0.018, petals[n++ % 4]);
    Person(cr, x + w * 0.50, y + h * 0.88, h * 0.04, sky, false);
    Person(cr, x + w * 0.64, y + h * 0.78, h * 0.032, {0.95, 0.55, 0.25}, false);
    Person(cr, x + w * 0.80, y + h * 0.73, h * 0.028, {0.85, 0.35, 0.55}, false);
}

// The field: rows of tomato plants in their soil; in dust the plants wilt and the fruit
// rots on the ground.
void FieldContent(cairo_t* cr, double x, double y, double w, double h, bool dusty) {
    for (int row = 0; row < 2; ++row) {
        const double ry = y + h * (0.72 + 0.16 * row);
        const double s = h * (0.2 + 0.05 * row);
        Set(cr, soil);
        RoundedRect(cr, x + w * 0.05, ry, w * 0.9, h * 0.06, h * 0.03);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {
            const double px = x + w * (0.16 + 0.22 * i + 0.05 * row);
            if (dusty) {
                // A stem bent over, its fruit fallen and rotting.
                Set(cr, wilted);
                cairo_set_line_width(cr, s * 0.1);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, px, ry + h * 0.01);
                cairo_curve_to(cr, px, ry - s * 0.8, px + s * 0.5, ry - s * 0.9, px + s * 0.55, ry - s * 0.3);
                cairo_stroke(cr);
                Disc(cr, px + s * 0.55, ry - s * 0.3, s * 0.12);
                cairo_fill(cr);
                Set(cr, rotten);
                Disc(cr, px - s * 0.3, ry + h * 0.02, s * 0.17);
                cairo_fill(cr);
                Set(cr, {0.55, 0.58, 0.50});
                Disc(cr, px - s * 0.35, ry - s * 0.02, s * 0.06);
                cairo_fill(cr);
                continue;
            }
            Set(cr, crown);
            Stroke(cr, s * 0.08, px, ry + h * 0.01, px, ry - s);
            Disc(cr, px - s * 0.24, ry - s * 0.55, s * 0.2);
            Disc(cr, px + s * 0.24, ry - s * 0.72, s * 0.2);
            Disc(cr, px, ry - s * 1.02, s * 0.18);
            cairo_fill(cr);
            Set(cr, tomato);
            Disc(cr, px + s * 0.14, ry - s * 0.32, s * 0.15);
            Disc(cr, px - s * 0.18, ry - s * 0.82, s * 0.13);
            cairo_fill(cr);
        }
    }
}

// Under a park picture: the slider's end that brings this day, and the way to it.
void SliderHint(cairo_t* cr, double x, double y, double w, double h, bool dusty) {
    SoftShadow(cr, x + w / 2, y + h / 2 + 8, w * 0.55, h * 0.7, 0.15);
    Set(cr, paper);
    RoundedRect(cr, x, y, w, h, h / 2);
    cairo_fill(cr);
    const double cx = x + w * 0.34, cy = y + h / 2;
    if (dusty) {
        Set(cr, dust);
        Disc(cr, cx - 26, cy + 8, 22);
        Disc(cr, cx, cy - 6, 28);
        Disc(cr, cx + 26, cy + 10, 20);
        cairo_fill(cr);
    } else {
        Set(cr, sun);
        Disc(cr, cx, cy, 30);
        cairo_fill(cr);
    }
    const double ax = x + w * 0.62, dir = dusty ? 1.0 : -1.0;
    Set(cr, ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, 10, ax, cy - dir * 30, ax, cy + dir * 30);
    cairo_move_to(cr, ax - 18, cy + dir * 10);
    cairo_line_to(cr, ax, cy + dir * 30);
    cairo_line_to(cr, ax + 18, cy + dir * 10);
    cairo_stroke(cr);
}

bool Save(cairo_surface_t* surface, const std::filesystem::path& file, std::string& problem) {
    if (cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    problem = "cannot write " + file.string();
    return false;
}

// One half of the park's popup: the park on that day over the slider's way to it.
bool ParkHalf(const std::filesystem::path& file, bool dusty, std::string& problem) {
    const int width = kHelpPictureWidth / 2;
    CairoSurface picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHelpPictureHeight));
    {
        CairoContext cr(cairo_create(picture.get()));
        Backdrop(cr.get(), {0.94, 0.96, 0.98}, paper, kHelpPictureHeight);
        Landscape(cr.get(), 30, 40, width - 60, 450, dusty, ParkContent);
        SliderHint(cr.get(), 90, 528, width - 180, 96, dusty);
    }
    return Save(picture.get(), file, problem);
}

// A page's slider help: its diorama on a clear day over the same in fine dust, beside the
// slider and the finger on it, laid out as the airport's.
bool SliderPicture(const std::filesystem::path& file, const LandscapeContent& content, std::string& problem) {
    CairoSurface picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHelpPictureWidth, kHelpPictureHeight));
    {
        CairoContext cr(cairo_create(picture.get()));
        Backdrop(cr.get(), {0.94, 0.96, 0.98}, paper, kHelpPictureHeight);
        Landscape(cr.get(), 80, 50, 470, 260, false, content);
        Landscape(cr.get(), 80, 352, 470, 260, true, content);
        SliderWithFinger(cr.get(), 760, 90, 570);
    }
    return Save(picture.get(), file, problem);
}

}  // namespace

bool WritePageHelpPictures(const std::filesystem::path& folder, std::string& problem) {
    if (!ParkHalf(folder / "help_park_clear.png", false, problem)) return false;
    if (!ParkHalf(folder / "help_park_dust.png", true, problem)) return false;
    if (!SliderPicture(folder / "help_slider_park.png", ParkContent, problem)) return false;
    return SliderPicture(folder / "help_field.png", FieldContent, problem);
}

}  // namespace content
