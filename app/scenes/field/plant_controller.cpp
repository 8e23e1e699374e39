/*
 * Runs one plant's vegetables from choice to disappearance. Awake picks one template by weighted
 * chance; Grows, Drops and MakeSingle then start routines whose timers advance frame by frame and
 * stand still while the controller is paused. The `vegis` list links them: growth adds an entry,
 * dropping starts a DestroyWithFade on it, and that routine removes the entry before it shrinks
 * the object. FieldScene sets holdUntilRed and immadiateDestroyConfirmed, which decide how long
 * the countdown lasts.
 */
#include "app/scenes/field/plant_controller.h"

#include <algorithm>
#include <cmath>

#include "app/core/main_controller.h"
#include "app/scenes/field/field_scene.h"
#include "app/scenes/field/vegi_positions.h"
#include "app/scenes/field/vegi_textures.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace app {

using engine::GameObject;
using engine::NextFrame;
using engine::Ref;

void PlantController::Reflect(engine::TypeBuilder<PlantController>& t) {
    t.Field("objects", &PlantController::objects);
    t.Field("vegiPositions", &PlantController::vegiPositions);
    t.Field("growChance", &PlantController::growChance);
    t.Field("dropRate", &PlantController::dropRate);
    t.Field("fullyGrown", &PlantController::fullyGrown);
    t.Field("selectedGrows", &PlantController::selectedGrows);
    t.Field("normalGrow", &PlantController::normalGrow);
    t.Field("rareGrow", &PlantController::rareGrow);
    t.Field("uniqueGrow", &PlantController::uniqueGrow);
    t.Field("randomRotation", &PlantController::randomRotation);
    t.ReadOnly("fruVegTime", &PlantController::fruVegTime);
    t.Field("vegis", &PlantController::vegis);
    t.Field("immadiateDestroyConfirmed", &PlantController::immadiateDestroyConfirmed);
    t.Field("holdUntilRed", &PlantController::holdUntilRed);
    t.Field("controller", &PlantController::controller);
    t.Op("Grows", &PlantController::Grows);
    t.Op("Drops", &PlantController::Drops);
    t.Op("MakeSingle", &PlantController::MakeSingle);
    t.Op("ChangeToRotten", &PlantController::ChangeToRotten);
}

void PlantController::Awake() {
    if (auto* c = scene().FindFirst<MainController>()) controller = c->handle();
    if (auto* field = object().GetBehaviourInParent<FieldScene>(true)) fieldRoot_ = field->object().handle();
    randomRotation = scene().random().Range(-180.0f, 180.0f);
    transform().SetLocalEulerAngles({0.0f, randomRotation, 0.0f});
    ChooseVegetable();
}

void PlantController::ChooseVegetable() {
    // Rounded half to even, as the default floating-point rounding does.
    normalGrow = static_cast<int>(std::nearbyint(growChance.x));
    rareGrow = static_cast<int>(std::nearbyint(growChance.y));
    uniqueGrow = static_cast<int>(std::nearbyint(growChance.z));
    // With weights 3 and 1, k runs from 0 to 3: 0 to 2 choose normal and 3 chooses rare, one time
    // in four. The weights are whole after rounding, so 0.4 counts as 0 and 2.5 as 2.
    const int k = scene().random().Range(0, normalGrow + rareGrow);
    const fruVagRarity wanted = k < normalGrow ? fruVagRarity::normal : fruVagRarity::rare;
    std::vector<const FruVeg*> candidates;
    for (const FruVeg& f : objects) {
        if (f.rarity == wanted) candidates.push_back(&f);
    }
    // Without a candidate selectedGrows keeps what it held before.
    if (!candidates.empty()) {
        const int i = scene().random().Range(0, static_cast<int>(candidates.size()));
        selectedGrows = candidates[static_cast<std::size_t>(i)]->fruVeg;
    }
    if (!BearsFruit()) {
        scene().log().Write("field: PlantController on '" + object().name() + "': " +
                            (candidates.empty() ? std::string("no vegetable of rarity ") +
                                                      (wanted == fruVagRarity::normal ? "normal" : "rare")
                                                : std::string("no vegetable spot")) +
                            "; the plant bears nothing");
    }
}

bool PlantController::Paused() const { return controller && controller->isPaused; }

GameObject& PlantController::FieldRoot() const {
    // Without a field above it (a plant tested on its own) fallen vegetables stay under the plant's parent.
    if (fieldRoot_) return *fieldRoot_;
    return object().parent() != nullptr ? *object().parent() : object();
}

// fullyGrown is set when the routines start, not when the copies reach full size, because the
// field asks again on the next frame and would otherwise get a second set.
void PlantController::Grows() {
    if (!BearsFruit()) return;
    for (const Ref<GameObject>& spot : vegiPositions) {
        if (spot) StartRoutine(CreateFruit(selectedGrows, spot));
    }
    fullyGrown = true;
}

// Turns the copy but only returns the scale; the caller grows the copy toward it over fruVegTime.
engine::Vec3 PlantController::DrawGrowth(GameObject& copy) {
    const float s = scene().random().Range(0.65f, 1.1f);
    copy.transform().SetLocalEulerAngles({0.0f, scene().random().Range(0.0f, 360.0f), 0.0f});
    return engine::Vec3(s);
}

// Gravity and the capsule stay off while the copy hangs on the plant. The list gets the object
// that carries VegiTextures, not the copy's root, because SunnyStatus and ChangeToRotten look for
// that component directly on the entry.
engine::Routine PlantController::CreateFruit(Ref<GameObject> fruit, Ref<GameObject> spot) {
    GameObject& made = scene().Instantiate(*fruit, &*spot);
    const Ref<GameObject> vegiCreated = made.handle();
    if (auto* body = made.GetBehaviourInChildren<engine::Rigidbody>()) body->SetUseGravity(false);
    if (auto* capsule = made.GetBehaviourInChildren<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    if (auto* textures = made.GetBehaviourInChildren<VegiTextures>()) vegis.push_back(textures->object().handle());
    const engine::Vec3 finalScale = DrawGrowth(made);
    float timerEllap = 0.0f;
    // The copy can be destroyed during a wait, so its handle is tested on each pass. At 0.375 s of
    // 0.75 s the scale is half of finalScale; the last pass falls short of the end value, which is
    // therefore set after the loop.
    while (timerEllap < fruVegTime && vegiCreated) {
        if (!Paused()) {
            vegiCreated->transform().SetLocalScale(finalScale * (timerEllap / fruVegTime));
            timerEllap += Time().deltaTime;
        }
        co_await NextFrame();
    }
    if (vegiCreated) vegiCreated->transform().SetLocalScale(finalScale);
}

void PlantController::Drops() {
    GameObject& field = FieldRoot();
    engine::Random& random = scene().random();
    // A copy: a fade routine started here may already change the list.
    const std::vector<Ref<GameObject>> listed = vegis;
    for (const Ref<GameObject>& vegi : listed) {
        if (!vegi) continue;
        auto* renderer = vegi->GetBehaviourInChildren<engine::MeshRenderer>();
        GameObject& falling = renderer != nullptr ? renderer->object() : *vegi;
        if (auto* body = falling.GetBehaviour<engine::Rigidbody>()) body->SetUseGravity(true);
        if (auto* capsule = falling.GetBehaviour<engine::CapsuleCollider>()) capsule->SetEnabled(true);
        // Moved under the field before the holders are destroyed below, so the vegetable is no
        // longer a child of what goes away.
        falling.SetParent(&field, true);
        StartRoutine(DestroyWithFade(falling.handle(), random.Range(dropRate.x, dropRate.y), 0.75f));
    }
    for (const Ref<GameObject>& spot : vegiPositions) {
        if (!spot) continue;
        if (auto* holder = spot->GetBehaviourInChildren<VegiPositions>()) scene().Destroy(holder->object());
    }
    // Lets the field grow a new set when the slider goes back.
    fullyGrown = false;
}

void PlantController::MakeSingle() {
    // BearsFruit guarantees a non-empty spot list for the draw below; if the drawn spot is an
    // empty handle, no vegetable is made this time.
    if (!vegis.empty() || !BearsFruit()) return;
    const int i = scene().random().Range(0, static_cast<int>(vegiPositions.size()));
    const Ref<GameObject> spot = vegiPositions[static_cast<std::size_t>(i)];
    if (spot) StartRoutine(CreateSingleFruit(selectedGrows, spot));
}

engine::Routine PlantController::CreateSingleFruit(Ref<GameObject> fruit, Ref<GameObject> spot) {
    GameObject& made = scene().Instantiate(*fruit, &*spot);
    const Ref<GameObject> vegiCreated = made.handle();
    if (auto* body = made.GetBehaviourInChildren<engine::Rigidbody>()) body->SetUseGravity(true);
    if (auto* capsule = made.GetBehaviourInChildren<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    Ref<GameObject> vegiChild;
    if (auto* textures = made.GetBehaviourInChildren<VegiTextures>()) {
        vegiChild = textures->object().handle();
        vegis.push_back(vegiChild);
        textures->SwapToRotten();
    }
    const engine::Vec3 finalScale = DrawGrowth(made);
    // Detaches the vegetable before its holder is destroyed. If that holder is the copy itself,
    // vegiCreated becomes empty and the growth loop ends, so the countdown starts without waiting
    // for the full fruVegTime.
    if (vegiChild) vegiChild->SetParent(&FieldRoot(), true);
    if (auto* holder = made.GetBehaviourInChildren<VegiPositions>()) scene().Destroy(holder->object());
    float timerEllap = 0.0f;
    while (timerEllap < fruVegTime && vegiCreated) {
        if (!Paused()) {
            vegiCreated->transform().SetLocalScale(finalScale * (timerEllap / fruVegTime));
            timerEllap += Time().deltaTime;
        }
        co_await NextFrame();
    }
    if (vegiCreated) vegiCreated->transform().SetLocalScale(finalScale);
    if (vegiChild) StartRoutine(DestroyWithFade(vegiChild, scene().random().Range(dropRate.x, dropRate.y), 0.75f));
}

// Two of these may run on one vegetable (it fell, then the plant dropped again): the
// first to finish destroys it and the other ends at its next step.
engine::Routine PlantController::DestroyWithFade(Ref<GameObject> obj, float time, float fade) {
    if (!obj) co_return;
    float timeEllap = 0.0f;
    const engine::Vec3 initialScale = obj->transform().localScale();
    // Three things end the wait: the countdown is over, the object has sunk below its parent's
    // zero height, or the flag from SunnyStatus is set. Time counts only while holdUntilRed is
    // set, so outside the red zone a fallen vegetable stays.
    while (timeEllap < time && obj->transform().localPosition().y >= 0.0f && !immadiateDestroyConfirmed) {
        if (!Paused() && holdUntilRed) timeEllap += Time().deltaTime;
        co_await NextFrame();
        if (!obj) co_return;
    }
    timeEllap = 0.0f;
    // This extra frame lets the plant's other countdowns see the flag before it is cleared, so one
    // request can end several.
    co_await NextFrame();
    if (!obj) co_return;
    immadiateDestroyConfirmed = false;
    // Removed before the fade, so a shrinking vegetable no longer counts in the field's total or
    // holds back MakeSingle.
    std::erase(vegis, obj);
    while (timeEllap < fade) {
        if (!Paused()) {
            // With a fade of 0.75 s, 0.25 s leaves two thirds of the initial scale.
            obj->transform().SetLocalScale(initialScale * std::clamp(1.0f - timeEllap / fade, 0.0f, 1.0f));
            timeEllap += Time().deltaTime;
        }
        co_await NextFrame();
        if (!obj) co_return;
    }
    scene().Destroy(*obj);
}

// Reaches listed vegetables, hanging or fallen; one already shrinking has left `vegis` and keeps
// its texture.
void PlantController::ChangeToRotten() {
    for (const Ref<GameObject>& vegi : vegis) {
        if (!vegi) continue;
        if (auto* textures = vegi->GetBehaviour<VegiTextures>()) textures->SwapToRotten();
    }
}

}  // namespace app
