/*
 * Draws the brochure with Cairo in two steps: the target pictures as PNG files, then a five-page
 * A4 PDF with a PNG image of each page. WriteTargetPictures has to run first, because
 * WriteBrochure reads those pictures back by the same names. BrochureTargets is the list both
 * steps share, tying each picture to its theme and page. DrawPage works in points throughout and
 * serves both the PDF and the page images, so the two have the same layout. Both writers stop at
 * the first failure, describe it in `problem` and leave files already written in place.
 */
#include "content/brochure/brochure_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "content/brochure/brochure_random.h"
#include "content/brochure/cairo_shapes.h"

namespace content {

namespace {

constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.890;
// Turns lengths in metres into points, 72 to the inch: 0.21 m, the width of A4, gives about 595.3.
constexpr double kPointsPerMetre = 72.0 / 0.0254;
// Page images for the preview book: about 96 dots per inch.
constexpr double kPageImageScale = 96.0 / 72.0;

using Surface = CairoSurface;
using Context = CairoContext;

struct PageText {
    std::string_view heading;
    std::string_view body;
};

// Entry i is page i + 1. The targets' page numbers count from 1, so the order here must match
// them: the airport's page 2 is entry 1.
constexpr std::array<PageText, 5> kPages{{
    {"Kelvaro AR", "Air quality, brought to life. Point the Kelvaro AR app at the pictures on the next three pages "
                   "and watch a small world grow on the paper: an airport, a park and a vegetable field, each on a "
                   "clear day and on a day of fine dust."},
    {"1  The airport", "Planes take off and land in clear air. When fine dust settles over the runways, visibility "
                       "drops, flights are held and planes are called back to their stands. Move the slider to see "
                       "how the day changes."},
    {"2  The park", "On a clear day joggers run their rounds and people meet on the paths. Fine dust turns the same "
                    "afternoon into coughing and masks, and the park empties. Move the slider to see how the day "
                    "changes."},
    {"3  The field", "Vegetables ripen in the sun. Under a layer of fine dust the plants lose their light, drop their "
                     "crop and wither. Move the slider to see how the season changes."},
    {"How to use Kelvaro AR", "Open the app, press Scan and hold your phone over one of the three pictures so that "
                              "the whole picture is in view. Keep the page flat and well lit. No brochure at hand? "
                              "The page buttons of the menu open each diorama without it."},
}};

// Sets the context's current font, which WrapText also measures with, so it has to be called
// before any text is measured or drawn. Widths depend on the font found under this name on the
// machine.
void SetFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Greedy word wrap within `width`; returns the baseline below the last line.
double WrapText(cairo_t* cr, std::string_view text, double x, double y, double width, double lineHeight) {
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string word(text.substr(start, end - start));
        const std::string candidate = line.empty() ? word : line + " " + word;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, candidate.c_str(), &ext);
        // The second test covers a word that is wider than the column on its own: it gets a line
        // to itself, uncut, instead of pushing out an empty line first.
        if (ext.x_advance > width && !line.empty()) {
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, line.c_str());
            y += lineHeight;
            line = word;
        } else {
            line = candidate;
        }
        // Skips the space. After the last word this goes one past the text's size, which ends the
        // loop.
        start = end + 1;
    }
    // The loop only draws a line once the next word no longer fits, so the last line is still
    // waiting here.
    if (!line.empty()) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        y += lineHeight;
    }
    return y;
}

// Cover and back decoration: soft sky discs, nothing like the target pictures' detail.
void Decoration(cairo_t* cr, std::uint64_t seed) {
    BrochureRandom rng(seed);
    for (int i = 0; i < 14; ++i) {
        cairo_set_source_rgba(cr, rng.Range(0.3, 0.6), rng.Range(0.6, 0.8), rng.Range(0.8, 1.0), 0.35);
        cairo_arc(cr, rng.Range(0, kPageWidth), rng.Range(kPageHeight * 0.45, kPageHeight), rng.Range(30, 120), 0,
                  2 * 3.14159265358979323846);
        cairo_fill(cr);
    }
}

// A null `picture` means a page without a target, which gets the discs instead. `index` counts
// from 0 and must be within kPages. The caller sets any scaling beforehand, as for the page
// images.
void DrawPage(cairo_t* cr, std::size_t index, cairo_surface_t* picture) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const PageText& text = kPages[index];
    const double margin = 56.0;
    cairo_set_source_rgb(cr, 0.12, 0.28, 0.45);
    cairo_rectangle(cr, 0, 0, kPageWidth, 18);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    SetFont(cr, index == 0 ? 40.0 : 26.0, true);
    cairo_move_to(cr, margin, index == 0 ? 150.0 : 90.0);
    cairo_show_text(cr, std::string(text.heading).c_str());
    SetFont(cr, 12.0, false);
    double y = index == 0 ? 200.0 : 125.0;
    if (picture != nullptr) {
        const double printed = kPrintedTargetWidth * kPointsPerMetre;
        // Points per picture pixel, so the printed width is the same however many pixels the
        // picture has. The height uses the same factor and keeps the proportions.
        const double scale = printed / cairo_image_surface_get_width(picture);
        const double left = (kPageWidth - printed) / 2.0;
        cairo_save(cr);
        // Translate comes before scale so that `left` and `y` are still in points; the other way
        // round they would shrink or grow with the picture. The save and restore keep this scale
        // away from the text below.
        cairo_translate(cr, left, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Moves the body text under the picture's printed height, with a gap of 36 points.
        y += cairo_image_surface_get_height(picture) * scale + 36.0;
    } else {
        // Drawn before the body text, so the text stays on top. The seed depends on the page
        // alone, so the PDF and the page image pass the same one.
        Decoration(cr, 0x5EED'0000ull + index);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    WrapText(cr, text.body, margin, y, kPageWidth - 2 * margin, 17.0);
    SetFont(cr, 9.0, false);
    cairo_move_to(cr, kPageWidth / 2 - 4, kPageHeight - 30);
    cairo_show_text(cr, std::to_string(index + 1).c_str());
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// names double as file names without the extension.
const std::vector<BrochureTarget>& BrochureTargets() {
    static const std::vector<BrochureTarget> targets{
        {"brochure_c", TargetTheme::airport, 2},
        {"brochure_d", TargetTheme::park, 3},
        {"brochure_g", TargetTheme::field, 4},
    };
    return targets;
}

bool WriteTargetPictures(const std::filesystem::path& folder, std::string& problem) {
    for (const BrochureTarget& target : BrochureTargets()) {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTargetPixelWidth, kTargetPixelHeight));
        Context cr(cairo_create(surface.get()));
        DrawTargetPicture(cr.get(), target.theme, kTargetPixelWidth, kTargetPixelHeight);
        const std::filesystem::path file = folder / (target.name + ".png");
        // Cairo does not return null for a surface it could not create but one with an error
        // status, which this write reports too.
        if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            problem = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

bool WriteBrochure(const std::filesystem::path& targetFolder, const std::filesystem::path& pdfPath,
                   const std::filesystem::path& pageFolder, std::string& problem) {
    // Indexed like kPages. Pages without a target keep an empty entry, which DrawPage receives as
    // null.
    std::array<Surface, kPages.size()> pictures;
    for (const BrochureTarget& target : BrochureTargets()) {
        const std::filesystem::path file = targetFolder / (target.name + ".png");
        Surface picture(cairo_image_surface_create_from_png(file.c_str()));
        // All pictures are loaded before the PDF is created, so a missing one fails before any
        // output is started.
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            problem = "cannot read target picture " + file.string();
            return false;
        }
        pictures[static_cast<std::size_t>(target.page - 1)] = std::move(picture);
    }

    Surface pdf(cairo_pdf_surface_create(pdfPath.c_str(), kPageWidth, kPageHeight));
    // Creation dates would make every build's PDF differ.
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, "Kelvaro AR brochure");
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATE_DATE, "2024-01-01T00:00:00");
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_MOD_DATE, "2024-01-01T00:00:00");
    Context pdfContext(cairo_create(pdf.get()));
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        DrawPage(pdfContext.get(), i, pictures[i].get());
        // Ends the page and starts a blank one. The context's drawing state carries over, so
        // DrawPage must leave the scale as it found it.
        cairo_show_page(pdfContext.get());

        // Whole pixels for the page at 96 dots per inch: 793.7 by 1122.5 becomes 794 by 1123.
        const int w = static_cast<int>(std::lround(kPageWidth * kPageImageScale));
        const int h = static_cast<int>(std::lround(kPageHeight * kPageImageScale));
        Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
        Context cr(cairo_create(image.get()));
        // Lets DrawPage keep using points on a surface measured in pixels.
        cairo_scale(cr.get(), kPageImageScale, kPageImageScale);
        DrawPage(cr.get(), i, pictures[i].get());
        const std::filesystem::path file = pageFolder / ("brochure_page_" + std::to_string(i + 1) + ".png");
        if (cairo_surface_write_to_png(image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            problem = "cannot write " + file.string();
            return false;
        }
    }
    pdfContext.reset();
    // Finishing writes out the rest of the PDF, so errors such as a full disk may only show in the
    // status afterwards. The context is released first, as nothing can be drawn once the surface
    // is finished.
    cairo_surface_finish(pdf.get());
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write " + pdfPath.string();
        return false;
    }
    return true;
}

}  // namespace content
