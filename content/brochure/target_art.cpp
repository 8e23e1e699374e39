/*
 * Draws one of three pictures with cairo, back to front: a base coat, big soft regions, fine
 * grain, the scene's objects and a last thin layer of grain. DrawTargetPicture sets up the clip
 * and scale, seeds a generator for the theme and hands both to one Draw function, which calls the
 * shared helpers. The generator is passed by reference through every helper, so adding, removing
 * or moving one random draw changes all that is drawn after it. Path helpers such as BlobPath and
 * RotatedRect only build a path; the caller sets the colour and fills or strokes it.
 */
#include "content/brochure/target_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/brochure/brochure_random.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1. A shade factor may push them higher, and SetColour brings them back
// into range.
struct Rgb {
    double r, g, b;
};

using Palette = std::array<Rgb, 6>;

// Dark, mid and light tones in each palette: features need strong local contrast.
constexpr Palette kAirportPalette{{{0.16, 0.17, 0.20}, {0.42, 0.44, 0.47}, {0.88, 0.88, 0.84},
                                   {0.93, 0.74, 0.12}, {0.25, 0.47, 0.20}, {0.70, 0.18, 0.15}}};
// Slots 0, 1 and 2 must stay dark, mid and light, because Tree takes its outline, leaf and
// highlight colours by index.
constexpr Palette kParkPalette{{{0.07, 0.22, 0.09}, {0.28, 0.55, 0.18}, {0.80, 0.86, 0.42},
                                {0.86, 0.76, 0.58}, {0.20, 0.45, 0.75}, {0.85, 0.30, 0.45}}};
// Slots 3 and 4 are the two plant colours CropPatch chooses between, and slot 5 colours the
// tractors.
constexpr Palette kFieldPalette{{{0.18, 0.10, 0.04}, {0.62, 0.42, 0.20}, {1.00, 0.93, 0.60},
                                 {0.45, 0.78, 0.15}, {0.04, 0.22, 0.06}, {0.95, 0.50, 0.10}}};

// Shade multiplies the three channels but not alpha. Above 1 it brightens until a channel
// saturates: 0.93 at shade 1.3 would be 1.209 and is held at 1.0, so strong shades also shift the
// hue a little.
void SetColour(cairo_t* cr, const Rgb& c, double shade = 1.0, double alpha = 1.0) {
    cairo_set_source_rgba(cr, std::clamp(c.r * shade, 0.0, 1.0), std::clamp(c.g * shade, 0.0, 1.0),
                          std::clamp(c.b * shade, 0.0, 1.0), alpha);
}

// The result refers into p, so it must not be kept longer than the palette, which several callers
// pass as a temporary.
const Rgb& Pick(const Palette& p, BrochureRandom& rng) {
    return p[static_cast<std::size_t>(rng.Below(static_cast<int>(p.size())))];
}

// An irregular closed blob around (x, y): a circle whose radius wanders per vertex.
void BlobPath(cairo_t* cr, BrochureRandom& rng, double x, double y, double radius, int vertices, double wobble) {
    // Takes one random number per vertex. Keep wobble below 1: the radius then stays positive and
    // the vertices go round the centre in order, so the outline can't cross itself.
    for (int i = 0; i < vertices; ++i) {
        const double a = 2.0 * kPi * i / vertices;
        // With radius 10 and wobble 0.4 each vertex lies between 6 and 14 from the centre.
        const double r = radius * (1.0 + rng.Range(-wobble, wobble));
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// The path isn't part of the state that cairo_save and cairo_restore handle, so the rotated
// rectangle survives the restore while the caller's coordinates come back unrotated.
void RotatedRect(cairo_t* cr, double cx, double cy, double w, double h, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_restore(cr);
}

// Fine grain over the whole picture, so no area is flat even under a close camera.
void Grain(cairo_t* cr, BrochureRandom& rng, const Palette& p, double w, double h, int count, double size) {
    // Picks are made per slot, so a caller weights a colour by repeating it in the palette. Specks
    // have 5 to 7 corners and are partly transparent, which lets the layers below show through.
    for (int i = 0; i < count; ++i) {
        SetColour(cr, Pick(p, rng), rng.Range(0.7, 1.2), rng.Range(0.35, 0.9));
        BlobPath(cr, rng, rng.Range(0, w), rng.Range(0, h), size * rng.Range(0.4, 1.0), 5 + rng.Below(3), 0.4);
        cairo_fill(cr);
    }
}

// Large soft regions of light and shade: what the coarse pyramid levels see from afar.
void Regions(cairo_t* cr, BrochureRandom& rng, const Palette& p, double w, double h, int count) {
    for (int i = 0; i < count; ++i) {
        SetColour(cr, Pick(p, rng), rng.Range(0.6, 1.1), rng.Range(0.35, 0.7));
        // The radius follows the width alone: on the 1200-wide canvas it is 96 to 264 before the
        // wobble.
        BlobPath(cr, rng, rng.Range(0, w), rng.Range(0, h), rng.Range(0.08, 0.22) * w, 9, 0.35);
        cairo_fill(cr);
    }
}

// The outline is in unit coordinates, nose at y = -1 and wing tips at x = -0.95 and 0.95, and the
// scale turns it into a plane about twice `size` long.
void Plane(cairo_t* cr, double x, double y, double size, double angle, const Rgb& body, const Rgb& mark) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_move_to(cr, 0.0, -1.0);
    cairo_line_to(cr, 0.09, -0.8);
    cairo_line_to(cr, 0.1, -0.2);
    cairo_line_to(cr, 0.95, 0.15);
    cairo_line_to(cr, 0.95, 0.28);
    cairo_line_to(cr, 0.1, 0.12);
    cairo_line_to(cr, 0.08, 0.7);
    cairo_line_to(cr, 0.38, 0.88);
    cairo_line_to(cr, 0.38, 0.98);
    cairo_line_to(cr, 0.0, 0.9);
    cairo_line_to(cr, -0.38, 0.98);
    cairo_line_to(cr, -0.38, 0.88);
    cairo_line_to(cr, -0.08, 0.7);
    cairo_line_to(cr, -0.1, 0.12);
    cairo_line_to(cr, -0.95, 0.28);
    cairo_line_to(cr, -0.95, 0.15);
    cairo_line_to(cr, -0.1, -0.2);
    cairo_line_to(cr, -0.09, -0.8);
    cairo_close_path(cr);
    SetColour(cr, body);
    cairo_fill_preserve(cr);
    // The width is scaled along with the outline: 0.04 gives a line of 0.72 at size 18 and 2.8 at
    // size 70.
    cairo_set_line_width(cr, 0.04);
    SetColour(cr, {0.05, 0.05, 0.05});
    cairo_stroke(cr);
    SetColour(cr, mark);
    cairo_rectangle(cr, -0.04, 0.72, 0.08, 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The walls take slot 1 and the edge slot 0, so a caller recolours the building by passing a
// palette with other colours in those slots.
void Building(cairo_t* cr, BrochureRandom& rng, const Palette& p, double x, double y, double w, double h, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    SetColour(cr, p[1], rng.Range(0.8, 1.3));
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    // Keeps the rectangle for the stroke below; a plain fill would clear the path and leave no
    // edge to draw.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    SetColour(cr, p[0]);
    cairo_stroke(cr);
    // Roof units at random spots, never a regular grid.
    const int units = 3 + rng.Below(8);
    for (int i = 0; i < units; ++i) {
        SetColour(cr, Pick(p, rng), rng.Range(0.6, 1.2));
        cairo_rectangle(cr, rng.Range(-w / 2, w / 2 - 6), rng.Range(-h / 2, h / 2 - 6), rng.Range(4, w / 4),
                        rng.Range(4, h / 3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawAirport(cairo_t* cr, BrochureRandom& rng, double w, double h) {
    const Palette& p = kAirportPalette;
    SetColour(cr, p[4], 0.9);
    cairo_paint(cr);
    Regions(cr, rng, p, w, h, 18);
    // Three of the six slots hold the ground's green, so the specks break up the grass without
    // hiding it.
    Grain(cr, rng, {{p[4], p[4], p[1], p[2], p[0], p[4]}}, w, h, 9000, w * 0.006);
    // Two crossing runways with irregular markings and threshold bars.
    for (int r = 0; r < 2; ++r) {
        // The first runway is 1260 long on a 1200 canvas, so it runs out of the picture; the
        // second is 900 long and steeper. The second is painted over the first where they cross.
        const double angle = r == 0 ? -0.18 : 0.95;
        const double cx = w * (r == 0 ? 0.5 : 0.68);
        const double cy = h * (r == 0 ? 0.62 : 0.38);
        const double len = w * (r == 0 ? 1.05 : 0.75);
        const double width = h * (r == 0 ? 0.12 : 0.09);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        SetColour(cr, p[0]);
        cairo_rectangle(cr, -len / 2, -width / 2, len, width);
        cairo_fill(cr);
        SetColour(cr, p[2]);
        // The step depends on the dash just drawn, so it is made in the body. It is at least 12 +
        // 10 = 22, which makes the loop end. The dashes gather in one path and are filled together
        // afterwards.
        for (double u = -len / 2 + 20; u < len / 2 - 20;) {
            const double dash = rng.Range(12, 40);
            cairo_rectangle(cr, u, -1.5, dash, 3);
            u += dash + rng.Range(10, 30);
        }
        cairo_fill(cr);
        // The sign of `end` picks the runway's left or right end; each end draws its own number of
        // bars, 4 to 8.
        for (int end = -1; end <= 1; end += 2) {
            const int bars = 4 + rng.Below(5);
            for (int b = 0; b < bars; ++b) {
                // Centres of equal strips across the runway: with width 108 and 4 bars they are
                // -40.5, -13.5, 13.5 and 40.5. Each bar is 108 / 6.4, about 17, thick in a strip
                // of 27, which leaves a gap between neighbours.
                const double v = -width / 2 + width * (b + 0.5) / bars;
                cairo_rectangle(cr, end * (len / 2 - 18) - 8, v - width / (3.0 * bars), rng.Range(10, 24),
                                width / (1.6 * bars));
            }
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Yellow taxiway curves.
    cairo_set_line_width(cr, 3.0);
    // All four points of each curve are random, so the curves may cross runways. They are drawn
    // before the buildings and planes, which therefore cover them.
    for (int i = 0; i < 9; ++i) {
        SetColour(cr, p[3]);
        cairo_move_to(cr, rng.Range(0, w), rng.Range(0, h));
        cairo_curve_to(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(0, w), rng.Range(0, h), rng.Range(0, w),
                       rng.Range(0, h));
        cairo_stroke(cr);
    }
    // Terminal and hangars along the top, apron service vehicles everywhere.
    for (int i = 0; i < 14; ++i) {
        Building(cr, rng, p, rng.Range(0.05, 0.95) * w, rng.Range(0.05, 0.3) * h, rng.Range(40, 150),
                 rng.Range(25, 70), rng.Range(-0.3, 0.3));
    }
    for (int i = 0; i < 120; ++i) {
        SetColour(cr, Pick(p, rng), rng.Range(0.7, 1.3));
        RotatedRect(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(5, 16), rng.Range(3, 8), rng.Range(0, kPi));
        cairo_fill(cr);
    }
    for (int i = 0; i < 16; ++i) {
        Plane(cr, rng.Range(0.05, 0.95) * w, rng.Range(0.05, 0.95) * h, rng.Range(18, 70), rng.Range(0, 2 * kPi),
              p[2], Pick(p, rng));
    }
    // Comes last so that the planes, roofs and runways get grain too, with smaller and fewer
    // specks than the ground's.
    Grain(cr, rng, p, w, h, 2500, w * 0.004);
}

// Layered from the ground up: a see-through shadow shifted right and down, the lobes of the crown,
// then a small highlight shifted left and up. The two shifts agree on where the light comes from.
void Tree(cairo_t* cr, BrochureRandom& rng, const Palette& p, double x, double y, double r) {
    SetColour(cr, {0.02, 0.05, 0.02}, 1.0, 0.55);
    BlobPath(cr, rng, x + r * 0.35, y + r * 0.3, r, 11, 0.2);
    cairo_fill(cr);
    const int lobes = 4 + rng.Below(5);
    for (int i = 0; i < lobes; ++i) {
        const double a = rng.Range(0, 2 * kPi);
        // Lobe centres stay within half the radius and lobes are at least 0.45 r in size, so they
        // overlap into one crown. Even lobes use the mid tone and odd ones the dark tone, so that
        // they stand apart.
        const double d = rng.Range(0, r * 0.5);
        SetColour(cr, i % 2 == 0 ? p[1] : p[0], rng.Range(0.8, 1.3));
        BlobPath(cr, rng, x + d * std::cos(a), y + d * std::sin(a), r * rng.Range(0.45, 0.7), 9, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, p[0], 0.6);
        cairo_stroke(cr);
    }
    SetColour(cr, p[2]);
    BlobPath(cr, rng, x - r * 0.25, y - r * 0.25, r * 0.15, 6, 0.3);
    cairo_fill(cr);
}

void DrawPark(cairo_t* cr, BrochureRandom& rng, double w, double h) {
    const Palette& p = kParkPalette;
    SetColour(cr, p[1]);
    cairo_paint(cr);
    Regions(cr, rng, p, w, h, 22);
    Grain(cr, rng, {{p[1], p[0], p[2], p[1], p[0], p[3]}}, w, h, 10000, w * 0.006);
    // A pond with a ragged shore and ripples.
    SetColour(cr, p[4]);
    BlobPath(cr, rng, w * 0.3, h * 0.65, h * 0.2, 23, 0.22);
    // The same path must serve the water and the shore: a second BlobPath call would draw new
    // random radii, and the shoreline would not fit the pond.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4.0);
    SetColour(cr, p[3]);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 40; ++i) {
        SetColour(cr, {0.85, 0.92, 1.0});
        const double x = w * 0.3 + rng.Range(-h * 0.15, h * 0.15);
        const double y = h * 0.65 + rng.Range(-h * 0.12, h * 0.12);
        // The start angle is at most pi and the end angle at least pi, so each ripple is a partial
        // arc running forwards.
        cairo_arc(cr, x, y, rng.Range(3, 10), rng.Range(0, kPi), rng.Range(kPi, 2 * kPi));
        cairo_stroke(cr);
    }
    // Winding gravel paths.
    for (int i = 0; i < 6; ++i) {
        cairo_set_line_width(cr, rng.Range(9, 20));
        SetColour(cr, p[3]);
        // Even paths start at the top edge and odd ones at the bottom; the first three end at the
        // right edge and the last three at the left, so the paths spread over the whole park.
        cairo_move_to(cr, rng.Range(0, w), i % 2 == 0 ? 0 : h);
        cairo_curve_to(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(0, w), rng.Range(0, h), i < 3 ? w : 0,
                       rng.Range(0, h));
        // Keeping the path lets the thin dark line below follow the middle of the gravel exactly.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, p[0], 0.8);
        cairo_stroke(cr);
    }
    // Flower beds, benches and people.
    for (int i = 0; i < 30; ++i) {
        const double x = rng.Range(0, w);
        const double y = rng.Range(0, h);
        for (int f = 0; f < 18; ++f) {
            SetColour(cr, Pick(p, rng), rng.Range(0.9, 1.4));
            cairo_arc(cr, x + rng.Range(-18, 18), y + rng.Range(-12, 12), rng.Range(1.5, 4), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 60; ++i) {
        // Every third item is a fixed brown; the others take a random palette colour.
        SetColour(cr, i % 3 == 0 ? Rgb{0.35, 0.2, 0.1} : Pick(p, rng), rng.Range(0.6, 1.2));
        RotatedRect(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(6, 18), rng.Range(3, 6), rng.Range(0, kPi));
        cairo_fill(cr);
    }
    for (int i = 0; i < 70; ++i) {
        Tree(cr, rng, p, rng.Range(0, w), rng.Range(0, h), rng.Range(10, 45));
    }
    Grain(cr, rng, p, w, h, 2500, w * 0.004);
}

// A crop patch: rows of plants at the patch's own angle and spacing, with gaps and jitter so
// no two rows look the same.
void CropPatch(cairo_t* cr, BrochureRandom& rng, const Palette& p, double cx, double cy, double size) {
    // The clip and the rotation both belong to this patch. Without the restore at the end, each
    // later patch would be cut down to its overlap with the earlier ones.
    cairo_save(cr);
    BlobPath(cr, rng, cx, cy, size, 7, 0.3);
    cairo_clip(cr);
    SetColour(cr, rng.Chance(0.5) ? p[1] : p[0], rng.Range(0.8, 1.2));
    cairo_paint(cr);
    // The clip is already fixed on the surface, so moving and turning the axes now affects the
    // rows but not the patch's outline.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rng.Range(0, kPi));
    const double spacing = rng.Range(7, 16);
    const Rgb plant = rng.Chance(0.5) ? p[3] : p[4];
    const Rgb fruit = Pick(p, rng);
    // The outline's radius wanders by up to 0.3, so it reaches at most 1.3 times `size` from the
    // centre. A square of that half-width covers the patch at any angle, and the clip cuts off the
    // rest.
    for (double v = -size * 1.3; v < size * 1.3; v += spacing * rng.Range(0.8, 1.3)) {
        for (double u = -size * 1.3; u < size * 1.3; u += spacing * rng.Range(0.5, 1.4)) {
            // Leaves a gap in the row. The step is in the loop header, so a skipped plant still
            // moves u on.
            if (rng.Chance(0.12)) continue;
            SetColour(cr, plant, rng.Range(0.7, 1.3));
            BlobPath(cr, rng, u + rng.Range(-1.5, 1.5), v + rng.Range(-1.5, 1.5), spacing * rng.Range(0.2, 0.45), 6,
                     0.4);
            cairo_fill(cr);
            if (rng.Chance(0.2)) {
                SetColour(cr, fruit, 1.2);
                cairo_arc(cr, u, v, spacing * 0.12, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

void DrawField(cairo_t* cr, BrochureRandom& rng, double w, double h) {
    const Palette& p = kFieldPalette;
    SetColour(cr, p[1]);
    cairo_paint(cr);
    Regions(cr, rng, p, w, h, 16);
    Grain(cr, rng, {{p[0], p[1], p[2], p[1], p[0], p[3]}}, w, h, 8000, w * 0.006);
    // Patches have a nominal radius of 84 to 192 and may overlap; a later one covers an earlier
    // one.
    for (int i = 0; i < 26; ++i) {
        CropPatch(cr, rng, p, rng.Range(0, w), rng.Range(0, h), rng.Range(0.07, 0.16) * w);
    }
    // Hedges and tracks between the patches.
    for (int i = 0; i < 10; ++i) {
        cairo_set_line_width(cr, rng.Range(3, 9));
        SetColour(cr, i % 2 == 0 ? p[4] : p[2], rng.Range(0.7, 1.1));
        cairo_move_to(cr, rng.Range(0, w), rng.Range(0, h));
        cairo_curve_to(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(0, w), rng.Range(0, h), rng.Range(0, w),
                       rng.Range(0, h));
        cairo_stroke(cr);
    }
    // A farmstead, a tractor and stones.
    for (int i = 0; i < 5; ++i) {
        // Puts a brick red in slot 1, the wall colour, in place of the soil brown, which moves to
        // slot 5 and can still turn up on the roofs.
        Building(cr, rng, {{p[0], {0.75, 0.25, 0.2}, p[2], p[5], p[4], p[1]}}, rng.Range(0.1, 0.9) * w,
                 rng.Range(0.1, 0.9) * h, rng.Range(30, 90), rng.Range(20, 60), rng.Range(0, kPi));
    }
    for (int i = 0; i < 8; ++i) {
        const double x = rng.Range(0, w);
        const double y = rng.Range(0, h);
        SetColour(cr, p[5]);
        RotatedRect(cr, x, y, 22, 14, rng.Range(0, kPi));
        cairo_fill(cr);
        SetColour(cr, {0.05, 0.05, 0.05});
        cairo_arc(cr, x - 7, y + 5, 5, 0, 2 * kPi);
        // Cairo joins this arc to the end of the first by a line. Both arcs are full circles, so
        // the closing line runs back along the same track and encloses no area: the fill shows
        // just two discs.
        cairo_arc(cr, x + 8, y + 6, 3, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 150; ++i) {
        // The wide shade range turns one grey into stones from about 0.19 to 0.99 in red, all
        // without reaching the clamp.
        SetColour(cr, {0.62, 0.60, 0.58}, rng.Range(0.3, 1.6));
        BlobPath(cr, rng, rng.Range(0, w), rng.Range(0, h), rng.Range(2, 7), 6, 0.35);
        cairo_fill(cr);
    }
    Grain(cr, rng, p, w, h, 2500, w * 0.004);
}

}  // namespace

// Width and height must not be zero, since cairo rejects a zero scale factor and puts the context
// into an error state. The context should hold no unfinished path, because the clip rectangle is
// added to it.
void DrawTargetPicture(cairo_t* cr, TargetTheme theme, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    // Clips in the caller's units, before the scale. Shapes are placed up to and over the canvas
    // edges, and this keeps them inside the picture.
    cairo_clip(cr);
    // The art is laid out on a 1200 x 900 canvas and scaled, so every output size draws the
    // same picture.
    cairo_scale(cr, width / 1200.0, height / 900.0);
    // A value outside the enumeration matches no case, so nothing is drawn and the state is still
    // restored.
    switch (theme) {
        case TargetTheme::airport: {
            // The generator is made anew with a fixed seed on each call, so no state carries over
            // from one picture to the next.
            BrochureRandom rng(0xA1A1'0001ull);
            DrawAirport(cr, rng, 1200.0, 900.0);
            break;
        }
        case TargetTheme::park: {
            BrochureRandom rng(0xB2B2'0002ull);
            DrawPark(cr, rng, 1200.0, 900.0);
            break;
        }
        case TargetTheme::field: {
            BrochureRandom rng(0xC3C3'0003ull);
            DrawField(cr, rng, 1200.0, 900.0);
            break;
        }
    }
    cairo_restore(cr);
}

}  // namespace content
