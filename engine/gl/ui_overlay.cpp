/*
 * Flattens the UI of one camera into a single vertex list plus batches that index into it. Collect
 * resets the lists, sorts the root canvases and walks each object tree; graphics, texts and page
 * curls append vertices and then pass through Extend, which applies the current fade and merges
 * neighbouring batches. Painter's order is the order of appending, so steps can't be swapped
 * without changing what lies on top. Finally the result is compared with the last one that
 * differed, to tell whether the picture changed.
 */
#include "engine/gl/ui_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/gl/book_curl.h"
#include "engine/ui/book_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_navigation.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen_fade.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine::gl {

namespace {

bool IsBreak(char32_t c) { return c == U'\n'; }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

UiOverlay::UiOverlay(std::unique_ptr<FontAtlas> font, std::string fontError)
    : font_(std::move(font)), fontError_(std::move(fontError)) {}

UiOverlay::~UiOverlay() = default;

void UiOverlay::Collect(const Camera& camera) {
    vertices_.clear();
    batches_.clear();
    canvases_.clear();
    coversScreen_ = false;
    Scene& scene = camera.scene();
    const Screen& screen = scene.Service<ScreenService>().screen();
    screenSize_ = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    for (const auto& root : scene.roots()) {
        root->Visit(false, [&](const GameObject& o) {
            const Canvas* canvas = o.GetBehaviour<Canvas>();
            if (canvas == nullptr || !canvas->enabled() || !canvas->isRootCanvas()) return true;
            if (camera.DrawsLayer(o.layer())) canvases_.push_back({canvas, canvases_.size()});
            return true;
        });
    }
    // Equal sorting orders keep hierarchy order; an index tie-break keeps the sort in place.
    std::sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    for (const auto& [canvas, index] : canvases_) {
        // Set before the walk, since text sizes and fade drops are scaled by it. After the loop it
        // keeps the value of the canvas sorted last, which the focus ring then uses.
        pixelsPerUnit_ = canvas->pixelsPerUnit();
        Walk(canvas->object(), camera);
    }
    if (!canvases_.empty()) AddFocusRing(camera);
    CompareWithPrevious();
}

// Answers from the cache when this texture was already scanned at its present revision; a changed
// revision misses and is scanned again. Formats other than rgba32 count as opaque without a look
// at their pixels.
bool UiOverlay::IsOpaque(const std::shared_ptr<const Texture>& texture) {
    for (const Opacity& o : opacities_) {
        if (o.texture == texture && o.revision == texture->revision()) return o.opaque;
    }
    bool opaque = true;
    if (texture->format() == TextureFormat::rgba32) {
        const std::vector<std::uint8_t>& data = texture->rawData();
        // Alpha is the fourth byte of each pixel, so the scan visits bytes 3, 7, 11 and so on, and
        // stops at the first one below 255.
        for (std::size_t i = 3; i < data.size() && opaque; i += 4) opaque = data[i] == 255;
    }
    // Few textures cover a screen; a cache grown past a handful is started afresh.
    if (opacities_.size() >= 8) opacities_.clear();
    opacities_.push_back({texture, texture->revision(), opaque});
    return opaque;
}

// Batches are compared through keys that carry the texture's revision, because a texture repainted
// in place keeps its pointer and would otherwise pass as unchanged.
void UiOverlay::CompareWithPrevious() {
    batchKeys_.clear();
    for (const UiBatch& b : batches_) {
        batchKeys_.push_back({b.texture, b.texture != nullptr ? b.texture->revision() : 0, b.firstVertex, b.vertexCount});
    }
    // Vertices are plain floats without padding: equal bytes are equal quads.
    static_assert(sizeof(SpriteVertex) == 9 * sizeof(float));
    // The cheap comparisons run first, and the size check must precede memcmp, which reads the
    // same number of bytes from both lists.
    unchanged_ = screenSize_ == previousScreenSize_ && batchKeys_ == previousBatches_ &&
                 vertices_.size() == previousVertices_.size() &&
                 (vertices_.empty() || std::memcmp(vertices_.data(), previousVertices_.data(),
                                                   vertices_.size() * sizeof(SpriteVertex)) == 0);
    if (unchanged_) return;
    previousScreenSize_ = screenSize_;
    previousVertices_.assign(vertices_.begin(), vertices_.end());
    // Swapping hands the old keys' storage to batchKeys_, which is cleared and refilled at the
    // next comparison.
    previousBatches_.swap(batchKeys_);
}

void UiOverlay::AddFocusRing(const Camera& camera) {
    const auto* keys = camera.scene().FindService<KeyboardNavigation>();
    const Selectable* focused = keys != nullptr ? keys->VisibleFocus() : nullptr;
    if (focused == nullptr || !camera.DrawsLayer(focused->object().layer())) return;
    // A 4 px ring, 4 px outside the control, its corners rounded like the app's buttons.
    constexpr float gap = 4.0f;
    constexpr float width = 4.0f;
    const float scale = std::max(pixelsPerUnit_, 0.25f);
    // At scale 1 the pad is 8 pixels a side, so a 100 by 40 control gets a ring texture of 116 by
    // 56.
    const float pad = (gap + width) * scale;
    const ScreenRect control = UIRect::ScreenRectOf(focused->object());
    const ScreenRect rect{control.min - Vec2{pad}, control.max + Vec2{pad}};
    const Vec2 size = glm::round(rect.size());
    if (size.x < 2.0f || size.y < 2.0f) return;
    if (ring_ == nullptr || size != ringSize_) {
        ringSize_ = size;
        const int w = static_cast<int>(size.x);
        const int h = static_cast<int>(size.y);
        ring_ = std::make_shared<Texture>(w, h, TextureFormat::rgba32, "FocusRing");
        ring_->SetWrapMode(TextureWrapMode::clamp);
        // Round controls (as wide as high) get a round ring.
        const float roundness = std::abs(size.x - size.y) < 2.0f ? 0.5f * size.x : 24.0f * scale + pad;
        // A radius can't exceed half the shorter side. For the 116 by 56 ring at scale 1, 24 + 8 =
        // 32 is cut to 28, which makes the short ends semicircles.
        const float radius = std::min(roundness, 0.5f * std::min(size.x, size.y));
        const float half = 0.5f * width * scale;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // px and py measure from the centre of the nearest corner's circle, using the
                // symmetry of the four quadrants; they are positive only towards the corner.
                const float px = std::abs(static_cast<float>(x) + 0.5f - 0.5f * size.x) - (0.5f * size.x - radius);
                const float py = std::abs(static_cast<float>(y) + 0.5f - 0.5f * size.y) - (0.5f * size.y - radius);
                // Signed distance to the rounded outline: negative inside, zero on the edge. At
                // scale 1, where half is 2, d = -2 gives full alpha, d = 0 and d = -4 give 0.5,
                // and d = 0.5 or d = -4.5 give none, which leaves a smooth band 4 pixels wide.
                const float d = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - radius;
                // Distance to the ring's centre line, half the ring's width inside the edge.
                const float alpha = std::clamp(half + 0.5f - std::abs(d + half), 0.0f, 1.0f);
                ring_->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
            }
        }
    }
    // Uses the rounded size rather than rect.max, so the quad is as many pixels wide and high as
    // its texture. The texture is white, so focusColor alone sets the hue and can change without a
    // repaint.
    AddQuad(ring_, {rect.min, rect.min + size}, {0, 0, 1, 1}, keys->focusColor);
}

void UiOverlay::Walk(const GameObject& object, const Camera& camera, bool fadingOut) {
    // A screen that was just hidden is still drawn while it fades out, as it was shown.
    const ScreenFade* fade = object.GetBehaviour<ScreenFade>();
    // Below a hidden screen activeInHierarchy is false for everything, so once fading out only an
    // object's own flag can tell which children were showing. The same reasoning picks the test in
    // `drawn` below.
    if (fadingOut ? !object.activeSelf() : !object.activeInHierarchy()) {
        if (fade == nullptr || !fade->FadingOut()) return;
        fadingOut = true;
    }
    // The outer look is saved here and put back at the end, so a fade reaches this object's
    // subtree but not its siblings.
    const float alpha = groupAlpha_;
    const float drop = groupDrop_;
    if (fade != nullptr && (fadingOut || fade->enabled())) {
        const ScreenFade::Look look = fade->CurrentLook();
        // Nested fades combine: two at half opacity leave 0.25, while their drops add up in
        // pixels.
        groupAlpha_ *= look.alpha;
        groupDrop_ += look.drop * pixelsPerUnit_;
    }
    const auto drawn = [fadingOut](const Behaviour& b) { return fadingOut ? b.enabled() : b.isActiveAndEnabled(); };
    for (const auto& b : object.behaviours()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(b.get()); graphic != nullptr && drawn(*graphic)) {
            AddGraphic(*graphic, camera);
        }
    }
    for (const auto& child : object.children()) Walk(*child, camera, fadingOut);
    // Runs before the outer look is restored, so the turning paper fades and drops together with
    // its book.
    if (const BookView* book = object.GetBehaviour<BookView>(); book != nullptr && drawn(*book) && book->flipping()) {
        AddCurl(*book);
    }
    groupAlpha_ = alpha;
    groupDrop_ = drop;
}

// Picks the quads by the graphic's concrete type; a type not tested here adds nothing. An image
// without a sprite becomes a plain coloured rectangle.
void UiOverlay::AddGraphic(const Graphic& graphic, const Camera& camera) {
    const Color color = graphic.displayedColor();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (image->sprite != nullptr) {
            AddQuad(image->sprite->texture(), image->drawnRect(), image->sprite->uvRect(), color);
        } else {
            AddQuad(nullptr, image->drawnRect(), {0, 0, 1, 1}, color);
        }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        const Vec4 r = raw->uvRect;
        // uvRect holds an origin and a size, while AddQuad takes two corners: {0.25, 0, 0.5, 1}
        // becomes {0.25, 0, 0.75, 1}.
        AddQuad(raw->texture, raw->screenRect(), {r.x, r.y, r.x + r.z, r.y + r.w}, color);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        AddText(*text, camera);
    }
}

void UiOverlay::AddQuad(const std::shared_ptr<const Texture>& texture, const ScreenRect& rect, Vec4 uv,
                        const Color& color) {
    if (color.a <= 0.0f || rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    // An opaque quad over the whole screen hides the camera's picture and every quad before
    // it: those are left out, so a full-screen menu costs only itself to draw.
    if (color.a * groupAlpha_ >= 1.0f && groupDrop_ == 0.0f && rect.min.x <= 0.0f && rect.min.y <= 0.0f &&
        rect.max.x >= screenSize_.x && rect.max.y >= screenSize_.y && (texture == nullptr || IsOpaque(texture))) {
        coversScreen_ = true;
        // Vertices and batches must be emptied together, since batches refer to vertices by index.
        vertices_.clear();
        batches_.clear();
    }
    // Corners run anticlockwise from the lower left, the order in which the sprite batch's indices
    // split a quad into two triangles.
    vertices_.push_back({{rect.min.x, rect.min.y, 0.0f}, {uv.x, uv.y}, color});
    vertices_.push_back({{rect.max.x, rect.min.y, 0.0f}, {uv.z, uv.y}, color});
    vertices_.push_back({{rect.max.x, rect.max.y, 0.0f}, {uv.z, uv.w}, color});
    vertices_.push_back({{rect.min.x, rect.max.y, 0.0f}, {uv.x, uv.w}, color});
    Extend(texture, 4);
}

// Expects the `added` vertices to be at the end of vertices_ already. It must run once for each
// group of vertices, as a second pass would apply opacity and drop again.
void UiOverlay::Extend(const std::shared_ptr<const Texture>& texture, std::size_t added) {
    if (groupAlpha_ != 1.0f || groupDrop_ != 0.0f) {
        for (std::size_t i = vertices_.size() - added; i < vertices_.size(); ++i) {
            vertices_[i].color.a *= groupAlpha_;
            vertices_[i].position.y -= groupDrop_;
        }
    }
    // Only the last batch may grow, which preserves the drawing order: quads with textures A, A,
    // B, A end up as three batches.
    if (!batches_.empty() && batches_.back().texture == texture) {
        batches_.back().vertexCount += added;
        return;
    }
    batches_.push_back({texture, vertices_.size() - added, added});
}

void UiOverlay::AddVertices(const std::shared_ptr<const Texture>& texture, const std::vector<SpriteVertex>& quads) {
    if (quads.empty()) return;
    vertices_.insert(vertices_.end(), quads.begin(), quads.end());
    Extend(texture, quads.size());
}

// Works in two passes: the first splits the string into lines of byte offsets with measured
// widths, the second places a quad for each visible glyph. Both use the same pixel size, so the
// measured widths hold for the placing.
void UiOverlay::AddText(const Text& text, const Camera& camera) {
    if (!fontErrorReported_ && !fontError_.empty()) {
        fontErrorReported_ = true;
        camera.scene().log().Write(
            (font_ == nullptr ? "render: UI texts are not drawn: " : "render: UI texts use fallback fonts: ") + fontError_);
    }
    if (font_ == nullptr) return;
    const Color color = text.displayedColor();
    if (color.a <= 0.0f || text.text.empty()) return;
    // Glyphs are requested at their final pixel size instead of being stretched: font size 14 at
    // 1.5 pixels per unit asks for 21. The minimum of 1 keeps tiny scales from asking for size
    // zero.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit_)));
    const ScreenRect rect = text.screenRect();
    const float maxWidth = rect.size().x;
    const std::string_view s = text.text;

    // Break into lines at line breaks and, where a line would overflow the rectangle, at
    // the last space before it.
    lines_.clear();
    std::size_t lineBegin = 0;
    std::size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    float widthAtSpace = 0.0f;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t at = pos;
        const char32_t c = NextCodepoint(s, pos);
        if (IsBreak(c)) {
            lines_.push_back({lineBegin, at, width});
            lineBegin = pos, width = 0.0f, lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = font_->GlyphFor(c, pixelSize).advance;
        // The width is noted before the space is added, so a line wrapped here is aligned by its
        // visible text.
        if (IsSpace(c)) lastSpace = at, widthAtSpace = width;
        // With glyphs 10 wide and room for 50, "aaa bbb" overflows at the second b: the line "aaa"
        // is stored with width 30 and the next begins at the first b. A word with no space before
        // it on its line is not split and runs past the rectangle, and a space never causes a wrap
        // itself.
        if (width + advance > maxWidth && lastSpace != std::string_view::npos && !IsSpace(c)) {
            lines_.push_back({lineBegin, lastSpace, widthAtSpace});
            std::size_t next = lastSpace;
            NextCodepoint(s, next);
            lineBegin = next;
            width = 0.0f;
            // Measures what has moved to the new line, including the current character, since pos
            // is already past it. In the example that is "bb", 20 wide; the continue below keeps
            // its advance from being added twice.
            for (std::size_t p = lineBegin; p < pos;) width += font_->GlyphFor(NextCodepoint(s, p), pixelSize).advance;
            lastSpace = std::string_view::npos;
            continue;
        }
        width += advance;
    }
    // The rest is stored even when empty, so there is at least one line and the size() - 1 below
    // can't wrap around.
    lines_.push_back({lineBegin, s.size(), width});

    const FontMetrics metrics = font_->Metrics(pixelSize);
    const Vec2 align = text.alignmentPoint();
    const float blockHeight = metrics.lineHeight * static_cast<float>(lines_.size() - 1) + metrics.ascender - metrics.descender;
    // align.y of 1 puts the block's top at the rectangle's top, 0 puts its bottom at the
    // rectangle's bottom, and 0.5 centres it. A block taller than the rectangle sticks out by the
    // same proportions.
    const float top = rect.max.y - (rect.size().y - blockHeight) * (1.0f - align.y);
    float baseline = top - metrics.ascender;
    // Read after measuring, which may itself load glyphs, so only a reset during the placing below
    // forces a second layout.
    const std::uint64_t generation = font_->generation();
    const std::size_t first = vertices_.size();
    for (const Line& line : lines_) {
        float pen = rect.min.x + (maxWidth - line.width) * align.x;
        for (std::size_t pos = line.begin; pos < line.end;) {
            const Glyph& g = font_->GlyphFor(NextCodepoint(s, pos), pixelSize);
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                // Just the quad is snapped to whole pixels; pen keeps its fraction, so rounding
                // errors don't add up along the line.
                const Vec2 lo{std::round(pen + g.bearing.x), std::round(baseline + g.bearing.y)};
                const Vec2 hi = lo + g.size;
                vertices_.push_back({{lo.x, lo.y, 0.0f}, {g.uvMin.x, g.uvMin.y}, color});
                vertices_.push_back({{hi.x, lo.y, 0.0f}, {g.uvMax.x, g.uvMin.y}, color});
                vertices_.push_back({{hi.x, hi.y, 0.0f}, {g.uvMax.x, g.uvMax.y}, color});
                vertices_.push_back({{lo.x, hi.y, 0.0f}, {g.uvMin.x, g.uvMax.y}, color});
            }
            pen += g.advance;
        }
        baseline -= metrics.lineHeight;
    }
    if (font_->generation() != generation) {
        // The atlas filled up and was emptied while this text was laid out: lay it out
        // again against the fresh atlas, where all its glyphs now fit.
        vertices_.resize(first);
        AddText(text, camera);
        return;
    }
    // Reached only by the layout that is kept, so the fade is applied once and the discarded
    // attempt leaves no batch.
    Extend(font_->texture(), vertices_.size() - first);
}

// Works out which paper is turning and where the right-hand page lies, then has AppendCurl build
// the quads of both sides. Either page image may be absent, hence the fallbacks.
void UiOverlay::AddCurl(const BookView& book) {
    const int paperIndex = book.currentPaper();
    const Image* right = book.rightPage.Get();
    const Image* left = book.leftPage.Get();
    const auto& papers = book.papers();
    // The uncovered page beneath tells the direction: a forward turn shows the next
    // paper's front on the right.
    const auto frontOf = [&](int i) -> std::shared_ptr<Sprite> {
        return i >= 0 && i < static_cast<int>(papers.size()) ? papers[static_cast<std::size_t>(i)].front : nullptr;
    };
    const bool forward = right != nullptr ? right->sprite == frontOf(paperIndex + 1) && right->sprite != frontOf(paperIndex)
                                          : paperIndex < book.paperCount();
    // With currentPaper at 2, a forward turn lifts paper 2 and a backward turn brings back paper
    // 1. An index outside the list draws no curl.
    const int turning = forward ? paperIndex : paperIndex - 1;
    if (turning < 0 || turning >= static_cast<int>(papers.size())) return;
    const Paper& paper = papers[static_cast<std::size_t>(turning)];

    ScreenRect page;
    if (right != nullptr) {
        page = right->screenRect();
    } else if (left != nullptr) {
        const ScreenRect l = left->screenRect();
        // Mirrors the left page across the spine: one spanning x 100 to 300 gives a right page
        // from 300 to 500.
        page = {{l.max.x, l.min.y}, {l.max.x + l.size().x, l.max.y}};
    } else {
        const ScreenRect whole = UIRect::ScreenRectOf(book.object());
        // With neither page image, the right half of the book's own rectangle serves as the page.
        page = {{whole.center().x, whole.min.y}, whole.max};
    }
    const Color color = right != nullptr ? right->displayedColor() : Color{1, 1, 1, 1};
    const Vec4 fullUv{0, 0, 1, 1};
    const CurlPaper curl{page, book.flipProgress(), forward, paper.front ? paper.front->uvRect() : fullUv,
                         paper.back ? paper.back->uvRect() : fullUv, color};
    curlFront_.clear();
    curlBack_.clear();
    AppendCurl(curl, curlFront_, curlBack_);
    // The two sides can have different textures, so they are added separately, the back after the
    // front and therefore over it.
    AddVertices(paper.front ? paper.front->texture() : nullptr, curlFront_);
    AddVertices(paper.back ? paper.back->texture() : nullptr, curlBack_);
}

}  // namespace engine::gl
