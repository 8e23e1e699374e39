/*
 * Builds the small scene that the scenario tests read and change: a tree of objects with Holder
 * behaviours, a few helpers that act during frames, and a canvas with a button, a slider and a
 * cover. `BuildTestScene` makes the objects first, then links them by handles, and ends with the
 * canvas, whose button counts into Root's Counter. Tests name these objects, values and positions
 * literally, so a change here alters their expected results.
 */
#include "tests/unit/runner/test_scene.h"

#include "engine/ar/tracker_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace runner::testing {

namespace {

// With both anchors at 0 the rectangle has a fixed size and its centre is measured from the
// parent's corner, so positions here can be read as plain reference pixels.
engine::GameObject& Panel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          engine::Vec2 center, engine::Vec2 size) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    engine::UIRect& r = o.AddBehaviour<engine::UIRect>();
    r.SetAnchors(engine::Vec2{0.0f}, engine::Vec2{0.0f});
    r.SetAnchoredPosition(center);
    r.SetSizeDelta(size);
    o.AddBehaviour<engine::Image>();
    return o;
}

void BuildCanvas(engine::Scene& scene, Counter& counter) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>().referenceResolution = engine::Vec2{1080.0f, 1920.0f};

    engine::GameObject& button = Panel(scene, "btn_Go", canvas, {540, 960}, {200, 100});
    // The listener keeps a reference to the Counter on Root, which therefore has to live as long
    // as the button can be clicked.
    button.AddBehaviour<engine::Button>().onClick.AddListener([&counter] { ++counter.clicks; });

    engine::GameObject& sliderObject = Panel(scene, "Slider", canvas, {540, 400}, {400, 40});
    engine::GameObject& area = scene.CreateObject("Handle Slide Area", &sliderObject);
    engine::UIRect& areaRect = area.AddBehaviour<engine::UIRect>();
    areaRect.SetAnchors(engine::Vec2{0.0f}, engine::Vec2{0.0f});
    // Centre (200, 20) and size 400 by 40 make the area fill the slider's own rectangle exactly.
    areaRect.SetAnchoredPosition({200, 20});
    areaRect.SetSizeDelta({400, 40});
    engine::GameObject& handle = Panel(scene, "Handle", area, {0, 20}, {20, 40});
    engine::Slider& slider = sliderObject.AddBehaviour<engine::Slider>();
    slider.handleRect = handle.GetBehaviour<engine::UIRect>()->handle();
    slider.SetValue(0.5f);

    // Larger than the button at the same centre, but off until a test switches it on.
    Panel(scene, "Cover", canvas, {540, 960}, {300, 200}).SetActive(false);
}

}  // namespace

// The order of registration is the order in which error messages list the fields. Operations are
// not part of that list.
void Holder::Reflect(engine::TypeBuilder<Holder>& t) {
    t.Field("number", &Holder::number);
    t.Field("ratio", &Holder::ratio);
    t.Field("flag", &Holder::flag);
    t.Field("label", &Holder::label);
    t.Field("page", &Holder::page);
    t.Field("offset", &Holder::offset);
    t.Field("tint", &Holder::tint);
    t.Field("cell", &Holder::cell);
    t.Field("other", &Holder::other);
    t.Field("numbers", &Holder::numbers);
    t.Field("cells", &Holder::cells);
    t.Field("record", &Holder::record);
    t.ReadOnly("calls", &Holder::calls);
    t.Property("doubled", &Holder::doubled);
    t.Op("Poke", &Holder::Poke);
    t.Op("Fault", &Holder::Fault);
    t.Op("Take", &Holder::Take);
}

// Draws from the scene's own generator, so the value follows the app's seed.
void Dice::Update() { last = scene().random().Range(0.0f, 1.0f); }

void Spawner::Update() {
    if (Time().frameCount == 5) scene().CreateObject("Late");
}

void StartListener::Awake() {
    scene().Service<engine::TrackerService>().RegisterStartedCallback(*this, [this] { ++starts; });
}

void BuildTestScene(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Root");
    root.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    root.SetLayer(scene.layers().Add("Water"));
    Holder& first = root.AddBehaviour<Holder>();
    Counter& counter = root.AddBehaviour<Counter>();
    root.AddBehaviour<Dice>();
    root.AddBehaviour<Spawner>();
    root.AddBehaviour<StartListener>();

    engine::GameObject& childA = scene.CreateObject("ChildA", &root);
    childA.AddBehaviour<Holder>().number = 10;
    scene.CreateObject("Grand", &childA).AddBehaviour<Marker>();
    // Switched off after Grand is attached, so Grand keeps its own flag on and is inactive only
    // through its parent.
    childA.SetActive(false);

    engine::GameObject& childB = scene.CreateObject("ChildB", &root);
    childB.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    Holder& second = childB.AddBehaviour<Holder>();
    second.number = 20;

    Special& special = scene.CreateObject("Other").AddBehaviour<Special>();
    special.number = 30;

    first.cell = childB.handle();
    first.other = second.handle();
    // The second entry is an empty handle on purpose, to give the list a null.
    first.cells = {childA.handle(), engine::Ref<engine::GameObject>()};
    second.label = "second";

    BuildCanvas(scene, counter);
}

}  // namespace runner::testing
