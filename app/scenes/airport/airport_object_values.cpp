/*
 * Turns a few animated numbers and flags into the look of two lifts and a container. Awake gathers
 * renderers, child objects and start colours; Update hands the flags to the lifts' animators, and
 * LateUpdate turns the blend values into alpha. Both lifts run through the same static SetUp,
 * PassFlags and Blend, which take a Lift, a bundle of references to one lift's fields. A lift with
 * no object is skipped at every step, and the container is left alone when it has no renderer.
 */
#include "app/scenes/airport/airport_object_values.h"

#include <algorithm>

namespace app {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Ref;

namespace {

// Keeps the RGB, so a blend towards the full colour changes nothing but the alpha.
Color Transparent(const Color& c) { return {c.r, c.g, c.b, 0.0f}; }

// A null handle stands for a childless object; ShowWith passes over it.
Ref<GameObject> FirstChild(const GameObject& o) { return o.childCount() > 0 ? o.child(0).handle() : nullptr; }

// With a full alpha of 0.8, a blend of 0.5 gives alpha 0.4, and a blend of 1.3 is held at 0.8.
Color BlendedColour(const Color& clear, const Color& white, float blend) {
    return engine::Lerp(clear, white, std::clamp(blend, 0.0f, 1.0f));
}

// An attached mesh object shows exactly while its blend value is not zero.
void ShowWith(const Ref<GameObject>& meshObject, float blend) {
    if (meshObject) meshObject->SetActive(blend != 0.0f);
}

}  // namespace

void AirportObjectValues::Reflect(engine::TypeBuilder<AirportObjectValues>& t) {
    t.Field("liftAObject", &AirportObjectValues::liftAObject);
    t.Field("liftBObject", &AirportObjectValues::liftBObject);
    t.Field("containerObject", &AirportObjectValues::containerObject);
    t.Field("liftA", &AirportObjectValues::liftA);
    t.Field("liftB", &AirportObjectValues::liftB);
    t.Field("container", &AirportObjectValues::container);
    t.Field("liftAMoving", &AirportObjectValues::liftAMoving);
    t.Field("liftBMoving", &AirportObjectValues::liftBMoving);
    t.Field("liftAUp", &AirportObjectValues::liftAUp);
    t.Field("liftBUp", &AirportObjectValues::liftBUp);
    t.Field("liftADown", &AirportObjectValues::liftADown);
    t.Field("liftBDown", &AirportObjectValues::liftBDown);
    t.Field("liftARend", &AirportObjectValues::liftARend);
    t.Field("liftBRend", &AirportObjectValues::liftBRend);
    t.Field("meshObjectA", &AirportObjectValues::meshObjectA);
    t.Field("meshObjectB", &AirportObjectValues::meshObjectB);
    t.Field("containerRend", &AirportObjectValues::containerRend);
    t.Field("meshObjectC", &AirportObjectValues::meshObjectC);
    t.Field("liftAColor_W", &AirportObjectValues::liftAColor_W);
    t.Field("liftBColor_W", &AirportObjectValues::liftBColor_W);
    t.Field("containerColor_W", &AirportObjectValues::containerColor_W);
    t.Field("liftAColor_C", &AirportObjectValues::liftAColor_C);
    t.Field("liftBColor_C", &AirportObjectValues::liftBColor_C);
    t.Field("containerColor_C", &AirportObjectValues::containerColor_C);
    t.Field("liftAAnim", &AirportObjectValues::liftAAnim);
    t.Field("liftBAnim", &AirportObjectValues::liftBAnim);
}

// The order has to match the members of Lift. The last three are all bools, so a swap among them
// would still compile. The struct holds references, so what SetUp writes through its copy lands in
// these fields.
AirportObjectValues::Lift AirportObjectValues::LiftAParts() {
    return {liftAObject, liftARend, meshObjectA, liftAColor_W, liftAColor_C,
            liftAAnim,   liftA,     liftAMoving, liftAUp,      liftADown};
}

AirportObjectValues::Lift AirportObjectValues::LiftBParts() {
    return {liftBObject, liftBRend, meshObjectB, liftBColor_W, liftBColor_C,
            liftBAnim,   liftB,     liftBMoving, liftBUp,      liftBDown};
}

void AirportObjectValues::Awake() {
    SetUp(LiftAParts());
    SetUp(LiftBParts());
    if (containerObject) {
        MeshRenderer* r = containerObject->GetBehaviourInChildren<MeshRenderer>();
        // containerRend stays empty here, and LateUpdate then leaves the container out.
        if (r == nullptr) return;
        containerRend = r->handle();
        // Taken before the first LateUpdate writes to the material, which would otherwise feed a
        // faded colour back in.
        containerColor_W = r->material()->GetColor(engine::mainColorProperty);
        containerColor_C = Transparent(containerColor_W);
        meshObjectC = FirstChild(r->object());
    }
}

void AirportObjectValues::SetUp(Lift lift) {
    if (!lift.object) return;
    for (MeshRenderer* r : lift.object->GetBehavioursInChildren<MeshRenderer>()) {
        lift.rend.push_back(r->handle());
        // Empty entries keep the list aligned with the renderers.
        lift.meshObjects.push_back(FirstChild(r->object()));
    }
    if (auto* anim = lift.object->GetBehaviour<engine::Animator>()) lift.anim = anim->handle();
    // The front() below needs at least one renderer; without any, Blend's loop has nothing to
    // colour either.
    if (lift.rend.empty()) return;
    lift.white = lift.rend.front()->material()->GetColor(engine::mainColorProperty);
    lift.clear = Transparent(lift.white);
}

void AirportObjectValues::Update() {
    PassFlags(LiftAParts());
    PassFlags(LiftBParts());
}

void AirportObjectValues::PassFlags(Lift lift) {
    if (!lift.object) return;
    lift.anim->SetBool("Moving", lift.moving);
    // Resetting on a false flag withdraws a trigger that no transition has used yet, so a request
    // lasts no longer than its flag.
    lift.up ? lift.anim->SetTrigger("LiftUp") : lift.anim->ResetTrigger("LiftUp");
    lift.down ? lift.anim->SetTrigger("LiftDown") : lift.anim->ResetTrigger("LiftDown");
}

void AirportObjectValues::LateUpdate() {
    Blend(LiftAParts());
    Blend(LiftBParts());
    if (containerRend) {
        containerRend->material()->SetColor(engine::mainColorProperty,
                                            BlendedColour(containerColor_C, containerColor_W, container));
        ShowWith(meshObjectC, container);
    }
}

// Every renderer of a lift takes the colour read from its first one; only the
// alpha follows the blend value.
void AirportObjectValues::Blend(Lift lift) {
    if (!lift.object) return;
    const Color colour = BlendedColour(lift.clear, lift.white, lift.blend);
    for (std::size_t i = 0; i < lift.rend.size(); ++i) {
        lift.rend[i]->material()->SetColor(engine::mainColorProperty, colour);
        ShowWith(lift.meshObjects[i], lift.blend);
    }
}

}  // namespace app
