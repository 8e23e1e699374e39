/*
 * Lays out the field once, then turns the slider value into growth, withering and drops. Awake
 * collects plants and carrots, finds each a spot with a physics query, lowers it to the ground and
 * gives each plant its own window in lengthVariations. Update needs the slider that PageBuilt
 * supplies; it compares the slider's progress with those windows, calls Grows, Drops or MakeSingle
 * on the plants and poses their animators. SunnyStatus and DustStatus act on the plants'
 * vegetables and start a routine that switches the shared carrot list one by one.
 */
#include "app/scenes/field/field_scene.h"

#include <cmath>
#include <limits>

#include "app/core/main_controller.h"
#include "app/scenes/field/plant_controller.h"
#include "app/scenes/field/vegi_textures.h"
#include "app/ui/change_status_slider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"

namespace app {

using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::Vec3;

void FieldScene::Reflect(engine::TypeBuilder<FieldScene>& t) {
    t.Field("plantContainer", &FieldScene::plantContainer);
    t.Field("carrotContainer", &FieldScene::carrotContainer);
    t.Field("baseGround", &FieldScene::baseGround);
    t.Field("growWaitVal", &FieldScene::growWaitVal);
    t.Field("growthVar", &FieldScene::growthVar);
    t.Field("upStayVar", &FieldScene::upStayVar);
    t.Field("deadWaitVal", &FieldScene::deadWaitVal);
    t.Field("deadVar", &FieldScene::deadVar);
    t.Field("deadStayVar", &FieldScene::deadStayVar);
    t.Field("mainController", &FieldScene::mainController);
    t.Field("sController", &FieldScene::sController);
    t.Field("controllers", &FieldScene::controllers);
    t.Field("cControllers", &FieldScene::cControllers);
    t.Field("lengthVariations", &FieldScene::lengthVariations);
    t.ReadOnly("carrotTime", &FieldScene::carrotTime);
    t.Op("SunnyStatus", &FieldScene::SunnyStatus);
    t.Op("DustStatus", &FieldScene::DustStatus);
}

void FieldScene::PageBuilt(engine::Ref<MainController> controller, engine::Ref<ChangeStatusSlider> slider) {
    mainController = controller;
    sController = slider;
}

// Reads x alone, so the root must be scaled evenly; the absolute value keeps lengths positive when
// the root is mirrored.
float FieldScene::Unit() const { return std::abs(transform().lossyScale().x); }

void FieldScene::Awake() {
    if (auto* c = scene().FindFirst<MainController>()) mainController = c->handle();
    for (PlantController* p : plantContainer->GetBehavioursInChildren<PlantController>()) {
        controllers.push_back(p->handle());
    }
    for (engine::Animator* a : carrotContainer->GetBehavioursInChildren<engine::Animator>()) {
        cControllers.push_back(a->handle());
    }

    const int fieldCheck = scene().layers().NameToLayer("FieldCheck");
    fieldCheckMask_ = scene().layers().GetMask({"FieldCheck"});
    // Everything starts inactive and PlaceOnFreeSpot activates one object at a time, so an object
    // still waiting at its authored position does not block spots for the others.
    for (const auto& plant : controllers) {
        plant->object().SetLayer(fieldCheck);
        plant->object().SetActive(false);
    }
    for (const auto& carrot : cControllers) {
        carrot->object().SetLayer(fieldCheck);
        carrot->object().SetActive(false);
    }

    const Bounds bounds = GroundBounds();
    std::vector<Vec3> taken;
    for (const auto& plant : controllers) PlaceOnFreeSpot(plant->object(), bounds, 1.0f, false, taken);
    // Plants are spaced by their authored sphere radius and get 0.1 only once the last of them is
    // placed, so the carrots are checked against this value instead.
    for (const auto& plant : controllers) {
        if (auto* sphere = plant->object().GetBehaviour<engine::SphereCollider>()) sphere->radius = 0.1f;
    }
    for (const auto& carrot : cControllers) PlaceOnFreeSpot(carrot->object(), bounds, 0.8f, true, taken);
    for (const auto& carrot : cControllers) {
        if (auto* sphere = carrot->object().GetBehaviour<engine::SphereCollider>()) sphere->radius = 0.075f;
    }
    for (const auto& plant : controllers) SetDown(plant->object());
    for (const auto& carrot : cControllers) SetDown(carrot->object());
    // The ray in SetDown sees only the FieldCheck layer, so the ground must not leave it before
    // the last object is lowered.
    baseGround->SetLayer(0);

    BuildLengthVariations();
    for (const auto& carrot : cControllers) {
        carrot->SetBool("PlantStat", true);
        carrot->Play("CarrotOne", 0.0f);
    }
}

FieldScene::Bounds FieldScene::GroundBounds() const {
    // Starts at zero on all four sides, so the result includes the mesh's origin: vertices with x
    // from 2 to 5 give 0 to 5. Without a mesh it stays a single point, and the draws in
    // PlaceOnFreeSpot then repeat one spot.
    Bounds b;
    auto* filter = baseGround->GetBehaviour<engine::MeshFilter>();
    if (filter == nullptr || filter->sharedMesh == nullptr) return b;
    for (const Vec3& v : filter->sharedMesh->vertices()) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

void FieldScene::PlaceOnFreeSpot(GameObject& placed, const Bounds& bounds, float spread, bool turn,
                                 std::vector<Vec3>& taken) {
    engine::Random& random = scene().random();
    engine::PhysicsWorld& physics = scene().Service<engine::PhysicsWorld>();
    // The probe is a child of the ground, so a draw in mesh units comes out as a world position
    // with the ground's turn and scale applied. Mesh x and y span the surface and z = 1 lifts the
    // spot off it. With bounds -5 to 5, a spread of 0.8 draws from -4 to 4.
    GameObject& probe = scene().CreateObject("start", &*baseGround);
    probe.transform().SetLocalEulerAngles(Vec3(0.0f));
    const float radius = 0.1f * Unit();
    auto draw = [&] {
        probe.transform().SetLocalPosition({random.Range(spread * bounds.minX, spread * bounds.maxX),
                                            random.Range(spread * bounds.minY, spread * bounds.maxY), 1.0f});
        return probe.transform().position();
    };
    // Bounded: a crowded template settles for the spot farthest from what is placed.
    Vec3 spot = draw();
    Vec3 best = spot;
    float bestClearance = -1.0f;
    bool free = false;
    for (int i = 0; i < maxSpotDraws; ++i) {
        if (i > 0) spot = draw();
        if (physics.OverlapSphere(spot, radius, fieldCheckMask_).empty()) {
            free = true;
            break;
        }
        // Distance to the nearest object already placed; the draw with the largest one wins. With
        // nothing placed it stays infinite, which beats the initial -1, so the first blocked draw
        // already sets `best`.
        float clearance = std::numeric_limits<float>::infinity();
        for (const Vec3& other : taken) clearance = std::min(clearance, glm::length(spot - other));
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = spot;
        }
    }
    if (!free) {
        spot = best;
        scene().log().Write("field: no free spot for '" + placed.name() + "' in " +
                            std::to_string(maxSpotDraws) + " draws; it stands where it is least crowded");
    }
    placed.transform().SetPosition(spot);
    if (turn) placed.transform().SetLocalEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
    placed.SetActive(true);
    taken.push_back(spot);
    scene().Destroy(probe);
}

// Casts along the field's own down direction, so a tilted page works too. Without a hit the object
// stays at the height where it was placed.
void FieldScene::SetDown(GameObject& placed) {
    engine::PhysicsWorld& physics = scene().Service<engine::PhysicsWorld>();
    const Vec3 down = -transform().up();
    if (auto hit = physics.Raycast(placed.transform().position(), down, 10000.0f * Unit(), fieldCheckMask_)) {
        placed.transform().SetPosition(hit->point);
        placed.transform().SetLocalPosition(placed.transform().localPosition() - Vec3(0.0f, 0.1f, 0.0f));
    }
}

// Gives each plant a window (x, y, z, w) on the progress scale: growth from x to y, withering from
// z to w. The steps share out what the wait, duration and stay values leave of each half. With the
// defaults and 5 plants both steps are 0.15 / 5 = 0.03, so before the shuffle the first window is
// 0.1, 0.3, 0.55, 0.75 and the last 0.22, 0.42, 0.67, 0.87.
void FieldScene::BuildLengthVariations() {
    const std::size_t n = controllers.size();
    lengthVariations.clear();
    if (n == 0) return;
    const float count = static_cast<float>(n);
    const float gstep = (0.5f - growWaitVal - growthVar - upStayVar) / count;
    const float dstep = (0.5f - deadWaitVal - deadVar - deadStayVar) / count;
    float g = 0.0f;
    float d = 0.0f;
    for (std::size_t j = 0; j < n; ++j) {
        const float x = g + growWaitVal;
        const float z = d + deadWaitVal + 0.5f;
        lengthVariations.emplace_back(x, x + growthVar, z, z + deadVar);
        g += gstep;
        d += dstep;
    }
    engine::Random& random = scene().random();
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(random.Range(static_cast<int>(i), static_cast<int>(n)));
        std::swap(lengthVariations[i], lengthVariations[k]);
    }
}

void FieldScene::Update() {
    if (!sController) return;
    const ChangeStatusSlider& slider = *sController;
    if (!(slider.sliderMax > 0.0f)) return;
    // Progress runs against the slider: full gives 0, empty gives 1. The zone tests below use the
    // raw value v, so their limits 0.2 and 0.8 do not scale with sliderMax.
    const float p = 1.0f - slider.sliderVal / slider.sliderMax;
    const double v = slider.sliderVal;
    bool middle = false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < controllers.size() && i < lengthVariations.size(); ++i) {
        PlantController* plant = controllers[i].Get();
        if (plant == nullptr) continue;
        const engine::Vec4 l = lengthVariations[i];
        // The plant's phase: below 0.5 growing, 0.5 ripe, up to 1 withering, beyond that the red
        // zone. With x = 0.1 and growthVar 0.2, p = 0.2 gives 0.25; with z = 0.55 and deadVar 0.2,
        // p = 0.65 gives 0.75.
        float e = 0.0f;
        bool growCheck = false;
        if (p < l.x) {
            growCheck = true;
        } else if (p < l.y) {
            e = (p - l.x) / growthVar * 0.5f;
            growCheck = true;
        } else if (p < l.w) {
            e = (p - l.z) / deadVar * 0.5f + 0.5f;
            // Between y and z the formula falls below 0.5; the plant then rests as ripe and does
            // not drop yet.
            if (e < 0.5f) {
                e = 0.5f;
            } else if (plant->fullyGrown) {
                plant->Drops();
            }
        } else {
            e = 1.0f;
            if (plant->fullyGrown) plant->Drops();
        }
        // Grows sets fullyGrown as soon as it starts, so the next frames do not grow a second set.
        if (growCheck && !slider.holdings && !plant->fullyGrown) plant->Grows();

        if (v > 0.2 && v < 0.8) {
            plant->holdUntilRed = false;
            middle = true;
            total += plant->vegis.size();
        } else if (v < 0.2) {
            plant->holdUntilRed = true;
            middle = false;
            // Adds nothing at slider value 0.2 and 0.5 at value 0. A value of 0.1 adds 0.25, so a
            // plant at e = 1 reaches 1.25 and ProgressDead is played at 0.5.
            e += (slider.sliderVal / -0.2f + 1.0f) * 0.5f;
        } else {
            plant->holdUntilRed = false;
            middle = false;
        }

        if (auto* animator = plant->object().GetBehaviour<engine::Animator>()) {
            if (e < 0.5f) {
                animator->Play("ProgressGrow", 0.0f);
            } else if (e < 1.0f) {
                animator->Play("ProgressGrow", (e - 0.5f) * 2.0f);
            } else {
                animator->Play("ProgressDead", (e - 1.0f) * 2.0f);
            }
        }
    }
    // Once the new vegetables are in `vegis` the total is no longer zero, which ends these
    // requests.
    if (middle && total == 0) {
        for (const auto& plant : controllers) {
            if (plant) plant->MakeSingle();
        }
    }
}

// Only flags the plants; their running DestroyWithFade countdowns read the flag, end early and
// clear it.
void FieldScene::SunnyStatus() {
    for (const auto& plant : controllers) {
        if (!plant) continue;
        for (const Ref<GameObject>& vegi : plant->vegis) {
            if (!vegi) continue;
            auto* textures = vegi->GetBehaviour<VegiTextures>();
            if (textures != nullptr && textures->isRotten) plant->immadiateDestroyConfirmed = true;
        }
    }
    StartRoutine(CarrotAnims(true));
}

void FieldScene::DustStatus() {
    for (const auto& plant : controllers) {
        if (plant) plant->ChangeToRotten();
    }
    StartRoutine(CarrotAnims(false));
}

void FieldScene::Shuffle(std::vector<Ref<engine::Animator>>& items) {
    engine::Random& random = scene().random();
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const int k = random.Range(i, n);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(k)]);
    }
}

// The first carrot switches after a full interval: 10 carrots at 0.2 s take a little over 2 s. A
// routine already running is not stopped, so after a quick change of weather both write PlantStat
// and the later write on a carrot holds.
engine::Routine FieldScene::CarrotAnims(bool isGrow) {
    Shuffle(cControllers);
    if (cControllers.empty()) co_return;
    std::size_t current = 0;
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= carrotTime) {
            // The array may have been reshuffled by a newer routine: take whatever is at the index now.
            if (current < cControllers.size() && cControllers[current]) {
                cControllers[current]->SetBool("PlantStat", isGrow);
            }
            if (++current >= cControllers.size()) co_return;
            elapsed = 0.0f;
        }
        elapsed += Time().deltaTime;
        co_await NextFrame();
    }
}

}  // namespace app
