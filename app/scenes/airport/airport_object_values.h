#pragma once
// The airport's animated values: blend values and flags that the lifts' clip
// writes. Passes the flags on to the two cargo lifts' animators every frame and,
// once the animations have been applied, blends the lifts and the container
// between invisible and opaque, switching their attached mesh objects with them.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace app {

class AirportObjectValues : public engine::BehaviourOf<AirportObjectValues> {
public:
    engine::Ref<engine::GameObject> liftAObject;
    engine::Ref<engine::GameObject> liftBObject;
    engine::Ref<engine::GameObject> containerObject;

    float liftA = 0.0f;
    float liftB = 0.0f;
    float container = 0.0f;
    bool liftAMoving = false;
    bool liftBMoving = false;
    bool liftAUp = false;
    bool liftBUp = false;
    bool liftADown = false;
    bool liftBDown = false;

    std::vector<engine::Ref<engine::MeshRenderer>> liftARend;
    std::vector<engine::Ref<engine::MeshRenderer>> liftBRend;
    std::vector<engine::Ref<engine::GameObject>> meshObjectA;
    std::vector<engine::Ref<engine::GameObject>> meshObjectB;
    engine::Ref<engine::MeshRenderer> containerRend;
    engine::Ref<engine::GameObject> meshObjectC;
    engine::Color liftAColor_W;
    engine::Color liftBColor_W;
    engine::Color containerColor_W;
    engine::Color liftAColor_C;
    engine::Color liftBColor_C;
    engine::Color containerColor_C;
    engine::Ref<engine::Animator> liftAAnim;
    engine::Ref<engine::Animator> liftBAnim;

    static void Reflect(engine::TypeBuilder<AirportObjectValues>& t);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Lift {
        const engine::Ref<engine::GameObject>& object;
        std::vector<engine::Ref<engine::MeshRenderer>>& rend;
        std::vector<engine::Ref<engine::GameObject>>& meshObjects;
        engine::Color& white;
        engine::Color& clear;
        engine::Ref<engine::Animator>& anim;
        const float& blend;
        const bool& moving;
        const bool& up;
        const bool& down;
    };
    Lift LiftAParts();
    Lift LiftBParts();
    static void SetUp(Lift lift);
    static void PassFlags(Lift lift);
    static void Blend(Lift lift);
};

}  // namespace app
