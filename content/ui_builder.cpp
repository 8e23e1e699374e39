/*
 * Creates UI objects in layers of helpers: a placed rectangle, an image on it, then a button or
 * toggle on that image. The helpers return the behaviour last added, and callers reach its object
 * through object() to hang children beneath. Objects take their layer from the parent, so a whole
 * tree follows the layer its template root was given.
 */
#include "content/ui_builder.h"

#include "engine/ui/ui_rect.h"

namespace content {

namespace {

void Place(engine::GameObject& o, RectSpec rect) {
    auto& r = o.AddBehaviour<engine::UIRect>();
    // Where the two anchors coincide, `size` is the size itself; where they differ, it is added to
    // the stretched span, so a negative value insets the rectangle.
    r.SetAnchors(rect.anchorMin, rect.anchorMax);
    r.SetAnchoredPosition(rect.position);
    r.SetSizeDelta(rect.size);
}

}  // namespace

engine::GameObject& UIObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(parent.layer());
    Place(o, rect);
    return o;
}

engine::GameObject& UITemplate(engine::Scene& scene, const char* name, RectSpec rect) {
    engine::GameObject& o = scene.CreateTemplate(name);
    // A template has no parent to take a layer from, so it is looked up by name.
    o.SetLayer(scene.layers().NameToLayer("UI"));
    Place(o, rect);
    return o;
}

engine::Image& ImageObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                           engine::Color color, bool touchable) {
    auto& image = UIObject(scene, parent, name, rect).AddBehaviour<engine::Image>();
    image.color = color;
    image.raycastTarget = touchable;
    return image;
}

engine::Button& ButtonObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                             engine::Color color) {
    engine::Image& face = ImageObject(scene, parent, name, rect, color);
    auto& button = face.object().AddBehaviour<engine::Button>();
    // The button tints this image by its state; the image keeps the default `touchable`, since it
    // is what receives the press.
    button.targetGraphic = engine::Ref<engine::Graphic>(face.handle());
    return button;
}

engine::Toggle& ToggleObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                             engine::Color color) {
    engine::Image& face = ImageObject(scene, parent, name, rect, color);
    auto& toggle = face.object().AddBehaviour<engine::Toggle>();
    toggle.targetGraphic = engine::Ref<engine::Graphic>(face.handle());
    // For a height of 100 the box is 60 wide with its centre 50 from the left, the white inside 52
    // and the mark 36. The height must be above 40, or the mark has no size left.
    const float box = rect.size.y * 0.6f;
    const RectSpec boxRect{{0.0f, 0.5f}, {0.0f, 0.5f}, {rect.size.y * 0.5f, 0.0f}, {box, box}};
    // Box, inside and mark ignore touches, so a press on them goes to the face that carries the
    // toggle.
    engine::Image& frame = ImageObject(scene, face.object(), "Box", boxRect, {0.12f, 0.16f, 0.2f, 1.0f}, false);
    ImageObject(scene, frame.object(), "BoxInside", Centred(0.0f, 0.0f, box - 8.0f, box - 8.0f), {1.0f, 1.0f, 1.0f, 1.0f},
                false);
    engine::Image& mark =
        ImageObject(scene, frame.object(), "Checkmark", Centred(0.0f, 0.0f, box - 24.0f, box - 24.0f),
                    {0.36f, 0.73f, 0.39f, 1.0f}, false);
    toggle.graphic = engine::Ref<engine::Graphic>(mark.handle());
    return toggle;
}

}  // namespace content
