#pragma once
// Glyphs of a chain of fonts (FreeType), rasterised on first use at each pixel size into a
// shared texture: white with the glyph's coverage as alpha, so texts take their colour from
// the sprite program's vertex colour. A character comes from the first font of the chain
// that has it (the text face, then an icon font, then a wide fallback), so icons are
// written into texts as their code points.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct Glyph {
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    Vec2 size{0.0f};     // pixels
    Vec2 bearing{0.0f};  // from the pen position on the baseline to the glyph's lower left
    float advance = 0.0f;
};

struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;  // negative: below the baseline
    float lineHeight = 0.0f;
};

class FontAtlas {
public:
    // Loads the font file; on failure returns nullptr and says why in `error`.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
    // Inter for text, Fork Awesome for icons, DejaVu Sans for everything else, from where
    // Debian puts them; fonts that are missing are left out of the chain (and named in
    // `error`), and only without any of them is the result nullptr.
    static std::unique_ptr<FontAtlas> LoadDefault(std::string& error);

    // Adds a font behind those already loaded, for the characters they lack; false (and
    // nothing added) when the file does not load.
    bool AddFallback(const std::string& path);

    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph of `codepoint` at `pixelSize`; characters the font lacks give its
    // replacement glyph. Returned references stay valid until the atlas is next reset.
    const Glyph& GlyphFor(char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);

    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Grows every time the atlas is emptied to make room, which moves glyphs already handed out.
    std::uint64_t generation() const { return generation_; }

private:
    struct Face;
    FontAtlas(std::unique_ptr<Face> face);
    bool Rasterise(char32_t codepoint, int pixelSize, Glyph& glyph);
    void Reset();

    std::unique_ptr<Face> face_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
    std::uint64_t generation_ = 0;
};

// Reads one UTF-8 code point from `text` at `pos` and moves past it; malformed bytes read
// as U+FFFD one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace engine::gl
