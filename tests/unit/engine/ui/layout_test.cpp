/*
 * Checks where UI rectangles land on a 1000 x 2000 pixel screen. A table of single rectangles
 * covers anchors, pivot, position and size delta; the separate tests then cover nesting under a
 * scaled parent, edits through offsets, the canvas scale and aspect-preserving images. Each test
 * builds its objects under the fixture's canvas, changes properties and reads the resulting pixel
 * corners back without stepping a frame, so layout has to be up to date on read.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    Vec2 min, max;  // expected, in pixels of the 1000 x 2000 canvas
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, PlacesTheRectangleInTheCanvas) {
    const LayoutCase& c = GetParam();
    UiFixture f;
    GameObject& o = f.scene.CreateObject("o", f.canvasObject);
    UIRect& r = o.AddBehaviour<UIRect>();
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    // Set after the pivot, because changing the pivot rewrites the anchored position to hold the
    // corners still.
    r.SetAnchoredPosition(c.anchoredPosition);
    r.SetSizeDelta(c.sizeDelta);
    ExpectRect(r.screenRect(), c.min, c.max);
}

// The size is the anchor span plus sizeDelta, and the pivot lands on the matching point of the
// span plus anchoredPosition. For the stretched case the span is 1000 x 2000, so the size is 960 x
// 1960 about (500, 1000), which gives 20..980 by 20..1980.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {400, 950}, {600, 1050}},
        LayoutCase{"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {0.5f, 0.5f}, {500, 900}, {700, 1000}},
        LayoutCase{"pivot at the lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0}, {500, 1000},
                   {700, 1100}},
        LayoutCase{"pivot at the upper right", {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1, 1}, {790, 1890},
                   {990, 1990}},
        LayoutCase{"stretched with a margin", {0, 0}, {1, 1}, {0, 0}, {-40, -40}, {0.5f, 0.5f}, {20, 20},
                   {980, 1980}},
        LayoutCase{"lower half, taller by 100", {0, 0}, {1, 0.5f}, {0, 0}, {0, 100}, {0.5f, 0}, {0, 0}, {1000, 1100}}),
    [](const auto& param) {
        std::string n = param.param.what;
        // GoogleTest accepts just letters, digits and underscores in parameter names, and they
        // must differ within the suite. "pivot at the lower left" becomes
        // "pivot_at_the_lower_left". The cast matters because isalnum is undefined for negative
        // char values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(Layout, ChildrenFollowTheParentRectangleAndItsScale) {
    UiFixture f;
    GameObject& parent = f.Rect("parent", nullptr, {500, 1000}, {400, 200});
    GameObject& child = f.Rect("child", &parent, {0, 0}, {100, 50});
    UIRect& c = *child.GetBehaviour<UIRect>();
    c.SetAnchors(Vec2{1.0f}, Vec2{1.0f});
    c.SetPivot(Vec2{1.0f});
    c.SetAnchoredPosition(Vec2{0.0f});
    // The parent covers 300..700 by 900..1100. Anchor and pivot at 1 pin the child's upper right
    // corner to (700, 1100), and its 100 x 50 size extends down and left from there.
    ExpectRect(c.screenRect(), {600, 1050}, {700, 1100});

    // Scaling the parent about its centre scales the child's size and its place with it.
    parent.transform().SetLocalScale(Vec3{0.5f, 0.5f, 1.0f});
    ExpectRect(parent.GetBehaviour<UIRect>()->screenRect(), {400, 950}, {600, 1050});
    ExpectRect(c.screenRect(), {550, 1025}, {600, 1050});
    // rectSize stays in local units: the parent's scale of 0.5 halves the 100 on screen but not
    // here.
    EXPECT_NEAR(c.rectSize().x, 100.0f, 1e-3f);

    // An object without a rectangle passes its parent's on to its children.
    GameObject& group = f.scene.CreateObject("group", &parent);
    GameObject& inner = f.Rect("inner", &group, {0, 0}, {0, 0});
    // SetAnchors leaves position and size delta alone, so a zero-sized rectangle with full-span
    // anchors grows to exactly the parent's.
    inner.GetBehaviour<UIRect>()->SetAnchors(Vec2{0.0f}, Vec2{1.0f});
    ExpectRect(inner.GetBehaviour<UIRect>()->screenRect(), {400, 950}, {600, 1050});
}

TEST(Layout, OffsetsAndPivotChangesKeepTheCorners) {
    UiFixture f;
    UIRect& r = *f.Rect("o", nullptr, {500, 1000}, {200, 100}).GetBehaviour<UIRect>();
    EXPECT_EQ(r.offsetMin(), Vec2(400, 950));
    EXPECT_EQ(r.offsetMax(), Vec2(600, 1050));
    r.SetPivot(Vec2{0.0f, 1.0f});
    // The anchors sit at the canvas origin, so the anchored position equals the pivot's own place:
    // the upper left corner (400, 1050).
    EXPECT_EQ(r.anchoredPosition(), Vec2(400, 1050));
    ExpectRect(r.screenRect(), {400, 950}, {600, 1050});
    r.SetOffsetMin(Vec2{300, 900});
    // Moving the lower left corner leaves the upper right at (600, 1050), hence 300 x 150.
    EXPECT_EQ(r.sizeDelta(), Vec2(300, 150));
    r.SetOffsetMax(Vec2{700, 1000});
    ExpectRect(r.screenRect(), {300, 900}, {700, 1000});
}

TEST(Layout, CanvasScalesAReferenceLayoutToTheScreen) {
    UiFixture f;
    Canvas& canvas = *f.canvasObject->GetBehaviour<Canvas>();
    canvas.referenceResolution = Vec2{500.0f, 1000.0f};
    UIRect& r = *f.Rect("o", nullptr, {250, 500}, {100, 100}).GetBehaviour<UIRect>();
    // Both screen ratios are 2 here (1000/500 and 2000/1000), so the result doesn't depend on
    // matchWidthOrHeight.
    ExpectRect(r.screenRect(), {400, 900}, {600, 1100});

    // A wider screen: matching the height keeps heights, matching the width keeps widths.
    f.scene.Service<ScreenService>().screen().SetSize(2000, 2000);
    // At 1 the height ratio decides, 2000/1000 = 2; at 0 the width ratio does, 2000/500 = 4.
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(), 2.0f);
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(), 4.0f);

    canvas.scaleWithScreenSize = false;
    canvas.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(), 1.5f);
}

TEST(Layout, ImageKeepingItsAspectIsCentredInItsRectangle) {
    UiFixture f;
    Image& img = *f.Panel("img", nullptr, {500, 1000}, {400, 100}).GetBehaviour<Image>();
    img.sprite = Sprite::FromTexture(std::make_shared<Texture>(200, 100, TextureFormat::rgba32, "pic"));
    ExpectRect(img.drawnRect(), {300, 950}, {700, 1050});
    img.preserveAspect = true;
    // A 200 x 100 picture in a 400 x 100 rectangle is limited by the height, so it is drawn 200
    // wide with 100 left free on either side.
    ExpectRect(img.drawnRect(), {400, 950}, {600, 1050});
}

}  // namespace
}  // namespace engine::testing
