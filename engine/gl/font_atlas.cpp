/*
 * Turns code points into places in a texture plus the measures needed to set them in a line.
 * GlyphFor answers from its map or has Rasterise pick a font through Face, render the glyph and
 * pack its bitmap into rows that fill the texture from the bottom up. When no row is left, Reset
 * empties map and texture together and raises the generation, so a caller that keeps texture
 * coordinates must compare generations and fetch its glyphs again. NextCodepoint supplies the code
 * points from UTF-8 text.
 */
#include "engine/gl/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::gl {

namespace {

constexpr int atlasSize = 1024;
// Sizes beyond this are drawn from the largest, scaled; an atlas row must hold a glyph.
constexpr int largestPixelSize = 256;

// The size takes the low 16 bits and the code point those above, so sizes must stay below 65536 to
// keep keys apart. 'A' (0x41) at 32 pixels gives 0x410020.
std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return static_cast<std::uint64_t>(codepoint) << 16 | static_cast<std::uint64_t>(pixelSize);
}

// FreeType measures in 26.6 fixed point, 64 units to the pixel: 96 becomes 1.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// The fonts of the chain, first to last, with the size each was last set to.
struct FontAtlas::Face {
    struct Font {
        FT_Face face = nullptr;
        int pixelSize = 0;
    };
    FT_Library library = nullptr;
    std::vector<Font> fonts;

    ~Face() {
        // The faces go before the library, because FT_Done_FreeType destroys the faces still open
        // in it and their handles would then dangle.
        for (Font& f : fonts) FT_Done_Face(f.face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    bool Open(const std::string& path) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
        fonts.push_back({face, 0});
        return true;
    }

    static bool SetSize(Font& font, int size) {
        // Text tends to ask for the same size many times over, so FreeType is called just on a
        // change. A new font starts at 0, which matches no real size and forces the first call.
        if (size == font.pixelSize) return true;
        if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        font.pixelSize = size;
        return true;
    }

    // The font that draws `codepoint` and its glyph index there; the first font's
    // replacement glyph when none has it.
    std::pair<Font*, FT_UInt> Find(char32_t codepoint) {
        // Index 0 is FreeType's answer for a character the font lacks, so the search moves on to
        // the next font.
        for (Font& f : fonts) {
            if (const FT_UInt index = FT_Get_Char_Index(f.face, codepoint); index != 0) return {&f, index};
        }
        // If the first font has no U+FFFD either, this index is 0, its missing-glyph shape. The
        // chain must hold at least one font, which Load ensures.
        return {&fonts.front(), FT_Get_Char_Index(fonts.front().face, 0xFFFD)};
    }
};

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        error = "FreeType failed to start";
        return nullptr;
    }
    if (!face->Open(path)) {
        error = "no font at " + path;
        return nullptr;
    }
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(face)));
}

bool FontAtlas::AddFallback(const std::string& path) { return face_->Open(path); }

std::unique_ptr<FontAtlas> FontAtlas::LoadDefault(std::string& error) {
    // The paths are alternatives for one font, tried in order until one loads; the package is what
    // the error message names if none does.
    struct Choice {
        std::vector<const char*> paths;
        const char* package;
    };
    // Where Debian's packages put them, and where other distributions do.
    const std::vector<Choice> chain{
        {{"/usr/share/fonts/opentype/inter/Inter-Medium.otf", "/usr/share/fonts/inter/Inter-Medium.otf"}, "fonts-inter"},
        {{"/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf",
          "/usr/share/fonts-fork-awesome/fonts/forkawesome-webfont.ttf"},
         "fonts-fork-awesome"},
        {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf"},
         "fonts-dejavu-core"},
    };
    std::unique_ptr<FontAtlas> atlas;
    std::string missing;
    for (const Choice& choice : chain) {
        bool found = false;
        for (const char* path : choice.paths) {
            std::string ignored;
            // The first font that loads founds the atlas and so also supplies the line metrics and
            // the replacement glyph. Without Inter, that role falls to the next font found.
            if (atlas == nullptr) {
                atlas = Load(path, ignored);
                found = atlas != nullptr;
            } else {
                found = atlas->AddFallback(path);
            }
            if (found) break;
        }
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + choice.package;
    }
    if (!missing.empty()) error = "fonts not found (install " + missing + ")";
    return atlas;
}

FontAtlas::FontAtlas(std::unique_ptr<Face> face)
    : face_(std::move(face)), texture_(std::make_shared<Texture>(atlasSize, atlasSize, TextureFormat::rgba32, "FontAtlas")) {
    texture_->SetWrapMode(TextureWrapMode::clamp);
    Reset();
}

FontAtlas::~FontAtlas() = default;

void FontAtlas::Reset() {
    glyphs_.clear();
    // Empty texels are white with zero alpha, so filtering at a glyph's edge blends coverage
    // without darkening its colour.
    texture_->Fill({1.0f, 1.0f, 1.0f, 0.0f});
    // Starting at 1 leaves an empty texel along the left and bottom borders.
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
}

// Measures the first font alone, so a line's height does not depend on which fallbacks its
// characters use. A request for 512 pixels is measured at 256 and doubled; a size FreeType refuses
// gives zeros.
FontMetrics FontAtlas::Metrics(int pixelSize) {
    const int size = std::clamp(pixelSize, 1, largestPixelSize);
    Face::Font& first = face_->fonts.front();
    if (!Face::SetSize(first, size)) return {};
    const FT_Size_Metrics& m = first.face->size->metrics;
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(size);
    return {FromFixed(m.ascender) * scale, FromFixed(m.descender) * scale, FromFixed(m.height) * scale};
}

const Glyph& FontAtlas::GlyphFor(char32_t codepoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    // The key holds the requested size, not the capped one, because the stored measures are
    // already scaled to it.
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    if (!Rasterise(codepoint, pixelSize, glyph)) {
        // The atlas is full: start again empty; glyphs of this frame's later texts are
        // rasterised anew.
        Reset();
        Rasterise(codepoint, pixelSize, glyph);
    }
    // Glyphs that failed to load or have no pixels are stored as well, so they are not tried again
    // until the next reset.
    return glyphs_.emplace(key, glyph).first->second;
}

// Returns false just when the atlas has no height left, before a pixel is written; GlyphFor takes
// that as the signal to reset and call again. Other failures return true and leave the glyph with
// empty texture coordinates.
bool FontAtlas::Rasterise(char32_t codepoint, int pixelSize, Glyph& glyph) {
    const int size = std::min(pixelSize, largestPixelSize);
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(size);
    auto [font, index] = face_->Find(codepoint);
    // An unusable size draws nothing, which is no reason to reset.
    if (!Face::SetSize(*font, size)) return true;
    FT_Face face = font->face;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return true;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    glyph.advance = FromFixed(slot->advance.x) * scale;
    glyph.size = Vec2{static_cast<float>(w), static_cast<float>(h)} * scale;
    // bitmap_top is the height of the bitmap's top edge above the baseline, so subtracting the
    // rows gives its bottom edge: top 10 with 14 rows gives -4, a descender.
    glyph.bearing = Vec2{static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)} * scale;
    // A space ends here: it moves the pen by its advance but takes no room in the atlas.
    if (w == 0 || h == 0) return true;

    // One free texel after each glyph keeps neighbours from bleeding in under filtering. At penX_
    // 1000 a glyph 30 wide would need 1031, so it opens a new row; above a row at 1 that is 20
    // high, the new one starts at 22.
    if (penX_ + w + 1 > atlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > atlasSize) return false;
    // FreeType's rows run top down, the texture's bottom up.
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        const int y = penY_ + (h - 1 - row);
        for (int x = 0; x < w; ++x) {
            texture_->SetPixel(penX_ + x, y, {1.0f, 1.0f, 1.0f, static_cast<float>(src[x]) / 255.0f});
        }
    }
    const Vec2 atlas{static_cast<float>(atlasSize)};
    glyph.uvMin = Vec2{static_cast<float>(penX_), static_cast<float>(penY_)} / atlas;
    glyph.uvMax = Vec2{static_cast<float>(penX_ + w), static_cast<float>(penY_ + h)} / atlas;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// Needs pos < text.size(), as the lead byte is read unchecked.
char32_t NextCodepoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits tell how many bytes follow, and its low bits start the value. C3
    // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07u;
    } else {
        return 0xFFFD;
    }
    // On a cut-off or broken sequence pos stays just past the lead byte, so the next call resumes
    // at the byte after it.
    if (pos + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (next & 0x3Fu);
    }
    pos += static_cast<std::size_t>(extra);
    return cp;
}

}  // namespace engine::gl
