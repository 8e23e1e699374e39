// The UI as the GL backend draws it over the 3D view.

#include <gtest/gtest.h>

#include "engine/ar/tracker_service.h"
#include "engine/gl/book_curl.h"
#include "engine/gl/ui_overlay.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite.h"
#include "engine/ui/book_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen_fade.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/unit/engine/gl/gl_scene_fixture.h"

namespace engine::gl {

namespace {

// Each call makes a new texture, so tests can tell two sprites apart by texture pointer even when
// their colours match. The alpha of the colour goes into the pixels, which lets a sprite itself be
// see-through.
std::shared_ptr<Sprite> SolidSprite(Color color) {
    auto texture = std::make_shared<Texture>(4, 4, TextureFormat::rgba32);
    texture->Fill(color);
    return Sprite::FromTexture(texture);
}

// A camera that counts how often its frame is asked for.
class CountingCamera final : public CameraSource {
public:
    // Each call counts, even though the same default-constructed frame is handed back every time;
    // the test reads the count as the number of times the camera image was needed.
    const CameraFrame& LatestFrame() override {
        ++asked;
        return frame_;
    }
    CameraFacing facing() const override { return CameraFacing::back; }
    int asked = 0;

private:
    CameraFrame frame_;
};

}  // namespace

class GlUiTest : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        // GTEST_SKIP and a failed ASSERT only return from the function they stand in, so the base
        // SetUp can come back with no scene. Without this check the next line would dereference a
        // null pointer.
        if (IsSkipped() || HasFatalFailure()) return;
        canvas = &scene->CreateObject("Canvas");
        // Rect copies this layer onto each object it makes, so a camera's culling mask can drop
        // the whole UI by one bit.
        canvas->SetLayer(scene->layers().NameToLayer("UI"));
        // One canvas unit per pixel.
        canvas->AddBehaviour<Canvas>().referenceResolution = Vec2{width, height};
    }

    // A UI object covering pixels [min, max) of the screen.
    GameObject& Rect(const char* name, Vec2 min, Vec2 max, GameObject* parent = nullptr) {
        GameObject& o = scene->CreateObject(name, parent != nullptr ? parent : canvas);
        o.SetLayer(canvas->layer());
        UIRect& r = o.AddBehaviour<UIRect>();
        // With both anchors and the pivot at the lower-left corner, the anchored position is the
        // rectangle's own corner and the size delta its full size. {8, 8} to {24, 24} gives
        // position (8, 8) and size 16 x 16. Under a parent the numbers count from that parent's
        // corner, so they equal screen pixels only while the parent starts at (0, 0).
        r.SetAnchors(Vec2{0.0f}, Vec2{0.0f});
        r.SetPivot(Vec2{0.0f});
        r.SetAnchoredPosition(min);
        r.SetSizeDelta(max - min);
        return o;
    }

    // A green quad filling the 3D view behind the UI.
    void AddGreenWorld() {
        // The quad reaches 10 units to each side at a distance of 4, well past the edges of the
        // view. Being unlit, it gives pure green without any light in the scene.
        AddMesh("World", Primitives::Quad(20, 20), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {0, 0, 4});
    }

    GameObject* canvas = nullptr;
};

TEST_F(GlUiTest, ImagesDrawOverTheSceneInHierarchyOrderWithTheirSpriteAndColour) {
    AddCamera();
    AddGreenWorld();
    // Red covers x 0 to 31 and the tinted image x 16 to 47, so the samples at 8, 24, 40 and 56 hit
    // red alone, both, the tint over the world, and the world alone.
    Rect("Plain", {0, 0}, {32, 48}).AddBehaviour<Image>().color = {1, 0, 0, 1};
    Image& tinted = Rect("Tinted", {16, 0}, {48, 48}).AddBehaviour<Image>();
    tinted.sprite = SolidSprite({0, 0, 1, 1});
    // The image colour multiplies the sprite, so solid blue becomes blue at half alpha. Over red
    // that gives 0.5 * blue + 0.5 * red = (0.5, 0, 0.5).
    tinted.color = {1, 1, 1, 0.5f};
    Frame();
    EXPECT_TRUE(Near(Pixel(8, 24), {1, 0, 0, 1}));
    // The later sibling blends over both the earlier one and the 3D view.
    EXPECT_TRUE(Near(Pixel(24, 24), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(Near(Pixel(40, 24), {0, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(Pixel(56, 24), {0, 1, 0, 1}));
}

TEST_F(GlUiTest, AFadingScreenBlendsInAndIsStillDrawnAsItWasWhileItFadesOut) {
    AddCamera();
    AddGreenWorld();
    GameObject& screen = Rect("Screen", {0, 0}, {64, 48});
    screen.AddBehaviour<Image>().color = {1, 0, 0, 1};
    screen.AddBehaviour<ScreenFade>().rise = 0.0f;
    GameObject& hiddenPart = Rect("HiddenPart", {32, 0}, {64, 48}, &screen);
    hiddenPart.AddBehaviour<Image>().color = {0, 0, 1, 1};
    // Switched off on its own before the screen is, so it has to remain off when the parent is
    // switched on again.
    hiddenPart.SetActive(false);
    screen.SetActive(false);
    // One frame with the screen inactive, so that switching it on below is a change the fade can
    // react to.
    Frame();

    screen.SetActive(true);
    Frame();
    const Color early = Pixel(16, 24);
    EXPECT_GT(early.r, 0.05f);
    EXPECT_GT(early.g, 0.3f) << "the world still shows through";
    // Together with the frame above this makes 13 steps of 1/60 s, about 0.22 s, by which time the
    // fade in must have finished.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_TRUE(Near(Pixel(16, 24), {1, 0, 0, 1}));

    screen.SetActive(false);
    Frame();
    // The object is already inactive here, so the red can only come from the fade still drawing
    // it.
    EXPECT_GT(Pixel(16, 24).r, 0.3f) << "fading out";
    // x 48 lies inside HiddenPart, whose blue would appear if the fade drew all children
    // regardless of their own state.
    EXPECT_LT(Pixel(48, 24).b, 0.05f) << "a part hidden before stays hidden";
    // Eleven frames after switching off, about 0.18 s, nothing of the screen may be left over the
    // world.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Near(Pixel(16, 24), {0, 1, 0, 1}));
}

TEST_F(GlUiTest, CameraWhoseMaskLeavesOutUiDrawsNoUi) {
    Camera& camera = AddCamera();
    // Inverting the UI bit keeps every other layer, so the world must still be drawn while the
    // panel is not.
    camera.cullingMask = ~static_cast<int>(scene->layers().GetMask({"UI"}));
    AddGreenWorld();
    Rect("Panel", {0, 0}, {width, height}).AddBehaviour<Image>().color = {1, 0, 0, 1};
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 1, 0, 1}));
}

TEST_F(GlUiTest, AnOpaqueScreenWideImageLeavesOutTheQuadsBeneathItOnly) {
    Camera& camera = AddCamera();
    auto beneath = SolidSprite({1, 0, 0, 1});
    Rect("Beneath", {0, 0}, {32, 48}).AddBehaviour<Image>().sprite = beneath;
    Rect("AlsoBeneath", {8, 8}, {24, 24}).AddBehaviour<Image>().color = {0, 1, 0, 1};
    Image& menu = Rect("Menu", {0, 0}, {width, height}).AddBehaviour<Image>();
    auto over = SolidSprite({1, 1, 1, 1});
    Rect("Button", {8, 8}, {24, 24}).AddBehaviour<Image>().sprite = over;
    struct Case {
        const char* what;
        Color menuColour;
        std::vector<std::shared_ptr<const Texture>> drawn;  // the batches' textures, in order
    };
    // Images without a sprite batch under a null texture. Behind an opaque menu both lower quads
    // go, leaving the menu and the button. With a see-through menu, AlsoBeneath and Menu follow
    // each other with the same null texture and share one batch, so four quads make three batches.
    const Case cases[] = {
        {"an opaque menu", {0, 0, 1, 1}, {nullptr, over->texture()}},
        {"a see-through menu", {0, 0, 1, 0.5f}, {beneath->texture(), nullptr, over->texture()}},
    };
    // A separate overlay, used only to look at the batches; the frame below is drawn by the
    // backend. The scene holds no text, so it gets by without a font.
    UiOverlay overlay(nullptr, "no font in this test");
    for (const Case& c : cases) {
        menu.color = c.menuColour;
        // The same overlay serves both cases, so Collect has to start from an empty list for the
        // second comparison to hold.
        overlay.Collect(camera);
        std::vector<std::shared_ptr<const Texture>> drawn;
        for (const UiBatch& batch : overlay.batches()) drawn.push_back(batch.texture);
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(overlay.coversScreen(), c.menuColour.a == 1.0f) << c.what;
        Frame();
        EXPECT_TRUE(Near(Pixel(16, 16), {1, 1, 1, 1})) << c.what;
        // Pixel (28, 40) is over Beneath but outside the two small rectangles, so it is pure blue
        // only under an opaque menu; otherwise red would mix in.
        if (c.menuColour.a == 1.0f) {
            EXPECT_TRUE(Near(Pixel(28, 40), {0, 0, 1, 1})) << c.what;
        }
    }
}

TEST_F(GlUiTest, RawImagesShowTheSelectedPartOfTheirTexture) {
    AddCamera();
    auto texture = std::make_shared<Texture>(2, 1, TextureFormat::rgb24);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->SetPixel(1, 0, {0, 0, 1, 1});
    // Point filtering keeps the texels apart. At pixel 4 the u coordinate is about 0.535, between
    // the texel centres 0.25 and 0.75, so linear filtering would mix in over 40 percent red.
    texture->SetFilterMode(FilterMode::point);
    RawImage& raw = Rect("Picture", {0, 0}, {width, height}).AddBehaviour<RawImage>();
    raw.texture = texture;
    // Starts at half the width and spans the other half, which selects the blue texel alone.
    raw.uvRect = {0.5f, 0.0f, 0.5f, 1.0f};
    Frame();
    EXPECT_TRUE(Near(Pixel(4, 24), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(Pixel(60, 24), {0, 0, 1, 1}));
}

TEST_F(GlUiTest, TextsDrawInTheirColourInsideTheirRectangle) {
    AddCamera();
    Text& text = Rect("Label", {8, 8}, {56, 40}).AddBehaviour<Text>();
    text.text = "HH";
    text.fontSize = 24;
    text.alignment = TextAnchor::middleCenter;
    text.color = {1, 1, 0, 1};
    Frame();
    int inked = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = Pixel(x, y);
            // The background is black, so any red is ink. The low threshold also catches the faint
            // edges of glyphs, where red and green must still be equal.
            if (c.r < 0.05f) continue;
            ++inked;
            EXPECT_TRUE(x >= 8 && x < 56 && y >= 8 && y < 40) << "ink outside the rectangle at " << x << ", " << y;
            EXPECT_NEAR(c.r, c.g, 0.02f);
            EXPECT_LT(c.b, 0.02f);
        }
    }
    // Two capitals of 24 pixels: far more than a few stray pixels, far less than the box.
    EXPECT_GT(inked, 60);
    // Half the rectangle's area, 768 pixels; a filled box instead of glyphs would exceed it.
    EXPECT_LT(inked, 48 * 32 / 2);
    // The middle H's crossbar sits on the rectangle's centre line, which the left stem of
    // the first H crosses too.
    bool leftHalf = false;
    bool rightHalf = false;
    for (int x = 8; x < 56; ++x) {
        // The conditional picks which flag to set, split at x 32, the middle of the rectangle.
        if (Pixel(x, 24).r > 0.5f) (x < 32 ? leftHalf : rightHalf) = true;
    }
    EXPECT_TRUE(leftHalf && rightHalf);
}

TEST_F(GlUiTest, LongTextsWrapAtSpacesAndKeepTheirAlignment) {
    AddCamera();
    // Each word fits the rectangle alone, the two together do not.
    Text& text = Rect("Label", {4, 0}, {60, 48}).AddBehaviour<Text>();
    text.text = "HHH HHH";
    text.fontSize = 16;
    text.alignment = TextAnchor::upperRight;
    text.color = {1, 1, 1, 1};
    Frame();
    std::vector<int> inkedRows;
    int leftmost = width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Pixel(x, y).r < 0.5f) continue;
            // Rows are scanned in ascending order, so comparing with the last entry is enough to
            // list each row once.
            if (inkedRows.empty() || inkedRows.back() != y) inkedRows.push_back(y);
            leftmost = std::min(leftmost, x);
        }
    }
    // Must stop the test here when nothing was drawn, since front() below needs at least one row.
    ASSERT_FALSE(inkedRows.empty());
    // Two lines: the ink rows fall into two runs with a gap between them, at the top.
    int runs = 1;
    // Each jump in the row numbers starts a new run: rows 20, 21, 30, 31 have one jump and give 2.
    // The stems of an H fill its whole height, so a line of them has no gap of its own.
    for (std::size_t i = 1; i < inkedRows.size(); ++i) runs += inkedRows[i] != inkedRows[i - 1] + 1 ? 1 : 0;
    EXPECT_EQ(runs, 2);
    // y grows upwards, so the first inked row is the bottom of the lower line; it lies above 12
    // when the text hangs from the top.
    EXPECT_GT(inkedRows.front(), height / 4);
    // Right-aligned lines of three capitals leave the left of the rectangle empty.
    EXPECT_GT(leftmost, 20);
}

TEST_F(GlUiTest, FlippingBookShowsTheTurningPaperBendingOverTheSpine) {
    AddCamera();
    GameObject& bookObject = Rect("Book", {0, 0}, {width, height});
    BookView& book = bookObject.AddBehaviour<BookView>();
    Image& left = Rect("Left", {0, 0}, {32, 48}, &bookObject).AddBehaviour<Image>();
    Image& right = Rect("Right", {32, 0}, {64, 48}, &bookObject).AddBehaviour<Image>();
    book.leftPage = left.handle();
    book.rightPage = right.handle();
    // Each paper is a front and a back: red with green behind it, then blue with yellow behind it.
    // The right page shows the front of the next paper to turn.
    book.SetPapers({{SolidSprite({1, 0, 0, 1}), SolidSprite({0, 1, 0, 1})},
                    {SolidSprite({0, 0, 1, 1}), SolidSprite({1, 1, 0, 1})}});
    Frame();
    EXPECT_TRUE(Near(Pixel(48, 24), {1, 0, 0, 1}));

    ASSERT_TRUE(book.FlipForward(1.0f));
    // 15 steps of 1/60 s are 0.25 s of the one-second turn; the 30 further ones below bring it to
    // 0.75 s.
    for (int i = 0; i < 15; ++i) Frame();  // a quarter of the turn
    // The red front, tilting up, still lies near the spine, shaded; the next paper's blue
    // front shows beyond its edge.
    const Color nearSpine = Pixel(34, 24);
    EXPECT_GT(nearSpine.r, 0.5f);
    EXPECT_LT(nearSpine.r, 0.99f);
    EXPECT_TRUE(Near(Pixel(62, 24), {0, 0, 1, 1}));

    for (int i = 0; i < 30; ++i) Frame();  // three quarters
    // Now the paper's green back lies on the left of the spine.
    EXPECT_GT(Pixel(30, 24).g, 0.5f);
    EXPECT_LT(Pixel(30, 24).r, 0.1f);
    EXPECT_TRUE(Near(Pixel(48, 24), {0, 0, 1, 1}));
}

TEST(BookCurlTest, PaperLiesFlatOnItsPageAtTheEndsOfATurn) {
    // The spine is the page's left edge at x 100, so paper turned over covers x 0 to 100.
    const ScreenRect page{{100, 0}, {200, 50}};
    for (const bool forward : {true, false}) {
        for (const float progress : {0.0f, 1.0f}) {
            std::vector<SpriteVertex> front;
            std::vector<SpriteVertex> back;
            AppendCurl({page, progress, forward, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}, front, back);
            // Lying on the right shows the front, on the left the back.
            const bool onRight = forward == (progress == 0.0f);
            const auto& shown = onRight ? front : back;
            EXPECT_TRUE((onRight ? back : front).empty());
            ASSERT_FALSE(shown.empty());
            const float spine = 100.0f;
            const float edge = onRight ? 200.0f : 0.0f;
            EXPECT_NEAR(shown.front().position.x, spine, 1e-3f);
            // The vertices run from the spine to the outer edge, so the first ones lie on the
            // spine and the last ones on the edge. The ASSERT above keeps the subtraction from
            // wrapping on an empty list.
            EXPECT_NEAR(shown[shown.size() - 2].position.x, edge, 1e-3f);
            for (const SpriteVertex& v : shown) {
                // Compared exactly: flat paper must not be stretched or shifted in height at all.
                EXPECT_TRUE(v.position.y == 0.0f || v.position.y == 50.0f);
            }
        }
    }
}

TEST_F(GlUiTest, AFullScreenMenuHidesTheCameraImageAndAStillOneIsNotDrawnAgain) {
    Camera& camera = AddCamera("AR Camera", {0, 1, 0, 1});
    TrackerService& tracker = scene->Service<TrackerService>();
    auto source = std::make_unique<CountingCamera>();
    // Taken before the move, because the tracker owns the camera afterwards and the test still has
    // to read its count.
    CountingCamera& counting = *source;
    tracker.UseCameraSource(std::move(source));
    tracker.SetArCamera(&camera.object());
    AddGreenWorld();
    Image& menu = Rect("Menu", {0, 0}, {width, height}).AddBehaviour<Image>();
    menu.color = {0, 0, 1, 1};
    Image& button = Rect("Button", {8, 8}, {24, 24}).AddBehaviour<Image>();
    button.color = {1, 1, 1, 1};
    backend->SetPresentedTarget(&screen());

    struct Step {
        const char* what;
        Color menuColour;
        Color buttonColour;
        bool presented;  // Present copied a new picture
        int asked;       // camera frames asked for so far
        bool hidden;
    };
    // The steps depend on their order: each is compared with the picture left by the one before,
    // and asked is a running total. It stays 0 while the opaque menu hides the camera image, then
    // grows by one per frame, and each such frame counts as a new picture even with the UI
    // unchanged.
    const Step steps[] = {
        {"the menu appears", {0, 0, 1, 1}, {1, 1, 1, 1}, true, 0, true},
        {"nothing changes", {0, 0, 1, 1}, {1, 1, 1, 1}, false, 0, true},
        {"still again", {0, 0, 1, 1}, {1, 1, 1, 1}, false, 0, true},
        {"a button lights up", {0, 0, 1, 1}, {1, 1, 0, 1}, true, 0, true},
        {"a see-through menu", {0, 0, 1, 0.5f}, {1, 1, 0, 1}, true, 1, false},
        {"still, but the camera moves on", {0, 0, 1, 0.5f}, {1, 1, 0, 1}, true, 2, false},
    };
    std::uint64_t still = backend->stats().stillFrames;
    for (const Step& step : steps) {
        menu.color = step.menuColour;
        button.color = step.buttonColour;
        Frame();
        EXPECT_EQ(backend->Present(width, height), step.presented) << step.what;
        EXPECT_EQ(counting.asked, step.asked) << step.what;
        EXPECT_EQ(tracker.cameraImageHidden(), step.hidden) << step.what;
        // The baseline moves on after each step, so this checks one frame at a time: it counts as
        // still exactly when Present copied nothing.
        EXPECT_EQ(backend->stats().stillFrames - still, step.presented ? 0u : 1u) << step.what;
        still = backend->stats().stillFrames;
    }
    // A window that lost its pixels gets the still picture again.
    menu.color = {0, 0, 1, 1};
    // The first frame draws the menu opaque again and is presented; only the second is unchanged,
    // which makes Present return false.
    Frame();
    backend->Present(width, height);
    Frame();
    EXPECT_FALSE(backend->Present(width, height));
    Frame();
    // The third argument forces the copy, although this frame is as unchanged as the one before.
    EXPECT_TRUE(backend->Present(width, height, true));
}

TEST_F(GlUiTest, ASeeThroughImageOverAFullScreenMenuBlendsInTheFirstFrame) {
    // The menu hides the scene from the start, so no scene pass has set the blending up.
    AddCamera();
    Image& menu = Rect("Menu", {0, 0}, {width, height}).AddBehaviour<Image>();
    menu.color = {0, 0, 1, 1};
    Image& glow = Rect("Glow", {8, 8}, {24, 24}).AddBehaviour<Image>();
    glow.color = {1, 0, 0, 0.5f};
    // The very first frame is the one checked. Without blending the glow would overwrite the menu
    // with full red and leave no blue.
    Frame();
    const Color c = Pixel(16, 16);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

TEST_F(GlUiTest, AFullScreenPictureHidesTheCameraImageOnlyWithoutTransparentPixels) {
    Camera& camera = AddCamera("AR Camera", {0, 1, 0, 1});
    TrackerService& tracker = scene->Service<TrackerService>();
    tracker.SetArCamera(&camera.object());
    Image& backdrop = Rect("Backdrop", {0, 0}, {width, height}).AddBehaviour<Image>();
    for (const auto& [alpha, hidden] : {std::pair{1.0f, true}, std::pair{0.5f, false}}) {
        // The image colour is left alone, so the alpha can only come from the texture's pixels. A
        // new sprite on the same image also means the answer must follow the current texture.
        backdrop.sprite = SolidSprite({0, 0, 1, alpha});
        Frame();
        EXPECT_EQ(tracker.cameraImageHidden(), hidden) << alpha;
    }
}

}  // namespace engine::gl
