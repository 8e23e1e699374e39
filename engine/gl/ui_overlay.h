#pragma once
// The UI as one camera draws it over its 3D view: every root canvas on a layer of the
// camera's culling mask, by sorting order, and within each its images, raw images and
// texts depth-first in child order (later siblings and children on top), with the paper
// of a flipping book view drawn over the book's pages, and last the keyboard focus ring
// around the focused control. The result is a list of quads in screen pixels (origin lower
// left) in batches of one texture each.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gl/font_atlas.h"
#include "engine/gl/sprite_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/screen_rect.h"

namespace engine {
class BookView;
class Camera;
class Canvas;
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace engine::gl {

struct UiBatch {
    std::shared_ptr<const Texture> texture;  // empty: plain colour
    std::size_t firstVertex;
    std::size_t vertexCount;
};

class UiOverlay {
public:
    // Without a font (`font` empty) texts are left out; the reason, or which fonts of the
    // chain are missing (`fontError`), is logged once, at the first text met.
    UiOverlay(std::unique_ptr<FontAtlas> font, std::string fontError);
    ~UiOverlay();

    void Collect(const Camera& camera);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // Width and height of the screen the canvases lay out on, in pixels.
    Vec2 screenSize() const { return screenSize_; }
    // Whether an opaque quad collected (plain, or of a texture without transparent pixels)
    // covers the whole screen, hiding whatever the camera would draw beneath its UI (a
    // full-screen menu does). The quads collected before the last such quad are left out.
    bool coversScreen() const { return coversScreen_; }
    // Whether the UI collected last is the picture collected before it: the same quads in the
    // same order, from the same textures with the same pixels, on a screen of the same size.
    bool unchanged() const { return unchanged_; }

private:
    struct BatchKey {
        std::shared_ptr<const Texture> texture;  // held, so a new texture never shares its address
        std::uint64_t revision;
        std::size_t firstVertex;
        std::size_t vertexCount;
        bool operator==(const BatchKey&) const = default;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    void Walk(const GameObject& object, const Camera& camera, bool fadingOut = false);
    void AddGraphic(const Graphic& graphic, const Camera& camera);
    void AddText(const Text& text, const Camera& camera);
    void AddCurl(const BookView& book);
    void AddFocusRing(const Camera& camera);
    void AddQuad(const std::shared_ptr<const Texture>& texture, const ScreenRect& rect, Vec4 uv, const Color& color);
    void AddVertices(const std::shared_ptr<const Texture>& texture, const std::vector<SpriteVertex>& quads);
    void Extend(const std::shared_ptr<const Texture>& texture, std::size_t added);
    void CompareWithPrevious();
    bool IsOpaque(const std::shared_ptr<const Texture>& texture);

    std::unique_ptr<FontAtlas> font_;
    std::string fontError_;
    bool fontErrorReported_ = false;
    bool coversScreen_ = false;
    // The look of the fading screens around what is being added: opacity and pixels down.
    float groupAlpha_ = 1.0f;
    float groupDrop_ = 0.0f;
    bool unchanged_ = false;
    // Textures already looked at for transparent pixels, at the revision they were seen.
    struct Opacity {
        std::shared_ptr<const Texture> texture;
        std::uint64_t revision;
        bool opaque;
    };
    std::vector<Opacity> opacities_;
    std::vector<SpriteVertex> previousVertices_;
    std::vector<BatchKey> previousBatches_;
    std::vector<BatchKey> batchKeys_;
    Vec2 previousScreenSize_{0.0f};
    std::vector<std::pair<const Canvas*, std::size_t>> canvases_;  // with their hierarchy order
    std::vector<SpriteVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Line> lines_;
    std::vector<SpriteVertex> curlFront_;
    std::vector<SpriteVertex> curlBack_;
    // A rounded ring the size of the focused control, drawn again when that size changes.
    std::shared_ptr<Texture> ring_;
    Vec2 ringSize_{0.0f};
    float pixelsPerUnit_ = 1.0f;
    Vec2 screenSize_{1.0f};
};

}  // namespace engine::gl
