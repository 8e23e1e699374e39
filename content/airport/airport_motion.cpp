#include "content/airport/airport_motion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/airport/airport_models.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipWrap;
using engine::CurveBinding;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;

// The plane's body placement at one moment: position, heading (yaw about y, 0
// along +z) and pitch (negative raises the nose).
struct Pose {
    float time;
    Vec3 position;
    float yaw;
    float pitch = 0.0f;
};

constexpr float taxiSpeed = 0.05f;  // metres per second on the diorama
constexpr float turnTime = 0.4f;     // per quarter turn
// Each plane has its own runway, straight south from its stand (x, z of the stand),
// so no two planes ever share a piece of ground or air.
constexpr float pushBackZ = 0.004f;  // where the pushed-back plane turns round
constexpr float thresholdZ = -0.085f;  // the runway's south end, where planes turn round
// The diorama's ground, beyond which a plane casts no shadow.
constexpr float groundHalfX = 0.14f;
constexpr float groundHalfZ = 0.1f;
constexpr float groundY = airportGroundTop + 0.0004f;
constexpr float shadowLift = 0.0012f;  // over the markings

// Builds a path leg by leg, each leg's time from its length at taxi speed.
class Path {
public:
    Path(Vec3 start, float yaw) { poses_.push_back({0.0f, start, yaw}); }
    Path& TaxiTo(Vec3 to) {
        const Pose& last = poses_.back();
        poses_.push_back({last.time + glm::length(to - last.position) / taxiSpeed, to, last.yaw, last.pitch});
        return *this;
    }
    Path& Turn(float yaw) {
        const Pose& last = poses_.back();
        poses_.push_back({last.time + turnTime, last.position, yaw, last.pitch});
        return *this;
    }
    Path& To(float duration, Vec3 to, float pitch) {
        const Pose& last = poses_.back();
        poses_.push_back({last.time + duration, to, last.yaw, pitch});
        return *this;
    }
    float time() const { return poses_.back().time; }
    const std::vector<Pose>& poses() const { return poses_; }

private:
    std::vector<Pose> poses_;
};

void AddPoseCurves(AnimationClip& clip, const std::vector<Pose>& poses) {
    std::vector<Keyframe> axis[3], yaw, pitch, shadowAxis[3], shadowScale;
    for (const Pose& p : poses) {
        // Smaller the higher the plane flies; none off the ground's edge.
        const bool overGround = std::abs(p.position.x) <= groundHalfX && std::abs(p.position.z) <= groundHalfZ;
        shadowScale.push_back({p.time, overGround ? std::max(0.4f, 1.0f - (p.position.y - groundY) * 10.0f) : 0.0f});
        for (int i = 0; i < 3; ++i) axis[i].push_back({p.time, p.position[i]});
        yaw.push_back({p.time, p.yaw});
        pitch.push_back({p.time, p.pitch});
        shadowAxis[0].push_back({p.time, p.position.x});
        shadowAxis[1].push_back({p.time, airportGroundTop + shadowLift});
        shadowAxis[2].push_back({p.time, p.position.z});
    }
    for (int i = 0; i < 3; ++i) {
        clip.AddCurve(CurveBinding::Position(planeBodyPath, i), AnimationCurve::Linear(axis[i]));
        clip.AddCurve(CurveBinding::Position(planeShadowPath, i), AnimationCurve::Linear(shadowAxis[i]));
    }
    for (int i = 0; i < 3; ++i) {
        clip.AddCurve(CurveBinding::Scale(planeShadowPath, i), AnimationCurve::Linear(shadowScale));
    }
    clip.AddCurve(CurveBinding::EulerAngle(planeBodyPath, 0), AnimationCurve::Linear(pitch));
    clip.AddCurve(CurveBinding::EulerAngle(planeBodyPath, 1), AnimationCurve::Linear(yaw));
}

std::shared_ptr<AnimationClip> WaitClip(const std::string& name, Vec3 stand) {
    auto clip = std::make_shared<AnimationClip>(name + "Wait", 1.0f, ClipWrap::loop);
    AddPoseCurves(*clip, {{0.0f, stand, 0.0f}, {1.0f, stand, 0.0f}});
    return clip;
}

// Push-back, a turn to face down its own runway, the taxi to the runway's far end and a
// turn round there, the roll back towards the terminal and a climb away over its roof,
// with a fade-out while still climbing, so the plane is gone before the clip returns it
// to its stand.
std::shared_ptr<AnimationClip> LeaveClip(const std::string& name, Vec3 stand) {
    const float x = stand.x;
    Path path(stand, 0.0f);
    path.TaxiTo({x, groundY, pushBackZ}).Turn(-90.0f).Turn(-180.0f);
    path.To(1.1f, {x, groundY, thresholdZ}, 0.0f).Turn(-270.0f).Turn(-360.0f);
    const float rollStart = path.time();
    path.To(1.2f, {x, groundY, -0.05f}, 0.0f)
        .To(0.8f, {x, groundY, -0.01f}, 0.0f)
        .To(0.5f, {x, groundY + 0.006f, 0.012f}, -12.0f)
        .To(0.9f, {x, 0.042f, 0.06f}, -15.0f)
        .To(1.6f, {x, 0.09f, 0.2f}, -12.0f);
    auto clip = std::make_shared<AnimationClip>(name + "Leave", path.time(), ClipWrap::once);
    AddPoseCurves(*clip, path.poses());
    clip->AddEvent(rollStart, "PartEnable");
    clip->AddEvent(path.time() - 1.4f, "FadeOut");
    return clip;
}

// Fade-in on the approach over the terminal's roof, touch-down near the runway's head,
// roll-out to its far end, a turn round there and the taxi back to the stand, nose in.
std::shared_ptr<AnimationClip> ArriveClip(const std::string& name, Vec3 stand) {
    const float x = stand.x;
    Path path({x, 0.1f, 0.24f}, -180.0f);
    path.To(1.0f, {x, 0.07f, 0.15f}, -4.0f)
        .To(1.0f, {x, 0.045f, 0.07f}, -5.0f)
        .To(0.9f, {x, groundY + 0.003f, -0.005f}, -6.0f)
        .To(0.3f, {x, groundY, -0.015f}, 0.0f);
    const float touchDown = path.time();
    path.To(1.0f, {x, groundY, -0.06f}, 0.0f).To(0.6f, {x, groundY, thresholdZ}, 0.0f);
    path.Turn(-270.0f).Turn(-360.0f).To(1.3f, {x, groundY, pushBackZ}, 0.0f).TaxiTo(stand);
    auto clip = std::make_shared<AnimationClip>(name + "Arrive", path.time(), ClipWrap::once);
    AddPoseCurves(*clip, path.poses());
    clip->AddEvent(0.0f, "FadeIn");
    clip->AddEvent(touchDown, "PartDisable");
    return clip;
}

// A field of AirportObjectValues, which sits on the lifts' own animated object.
CurveBinding Values(const char* field) { return CurveBinding::Field("", "AirportObjectValues", field); }

}  // namespace

std::shared_ptr<engine::AnimatorController> PlaneController(const char* name, Vec2 stand) {
    const Vec3 standPosition{stand.x, groundY, stand.y};
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddTrigger("Leave");
    c->AddTrigger("Arrive");
    c->AddState("Wait", WaitClip(name, standPosition));
    c->AddState("PlaneLeave", LeaveClip(name, standPosition));
    c->AddState("PlaneArrive", ArriveClip(name, standPosition));
    c->AddTransition("Wait", "PlaneLeave").When("Leave");
    c->AddTransition("Wait", "PlaneArrive").When("Arrive");
    c->AddTransition("PlaneLeave", "PlaneArrive").When("Arrive");
    c->AddTransition("PlaneLeave", "Wait").ExitTime(1.0f);
    // A call back can meet a landing plane in the one frame its fade-in starts
    // from transparent; starting the landing over takes that trigger, so it cannot
    // send the plane round again once it stands.
    c->AddTransition("PlaneArrive", "PlaneArrive").When("Arrive");
    c->AddTransition("PlaneArrive", "Wait").ExitTime(1.0f);
    return c;
}

std::shared_ptr<engine::AnimatorController> LiftsController() {
    const float length = 10.0f;
    auto work = std::make_shared<AnimationClip>("LiftsWork", length, ClipWrap::loop);
    // Lift A raises a container that appears on its deck, the container slides off
    // at the top and is gone; lift B drives in, goes up and down and leaves.
    work->AddCurve(Values("liftA"), AnimationCurve::Constant({{0.0f, 1.0f}}));
    work->AddCurve(Values("container"),
                   AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}, {3.5f, 1.0f}, {4.5f, 0.0f}, {length, 0.0f}}));
    work->AddCurve(Values("liftAMoving"), AnimationCurve::Constant({{0.0f, 0.0f}, {1.0f, 1.0f}, {9.0f, 0.0f}}));
    work->AddCurve(Values("liftAUp"), AnimationCurve::Constant({{0.0f, 0.0f}, {1.0f, 1.0f}, {1.2f, 0.0f}}));
    work->AddCurve(Values("liftADown"), AnimationCurve::Constant({{0.0f, 0.0f}, {5.0f, 1.0f}, {5.2f, 0.0f}}));
    work->AddCurve(Values("liftB"),
                   AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}, {8.5f, 1.0f}, {9.5f, 0.0f}, {length, 0.0f}}));
    work->AddCurve(Values("liftBMoving"), AnimationCurve::Constant({{0.0f, 0.0f}, {2.0f, 1.0f}, {8.0f, 0.0f}}));
    work->AddCurve(Values("liftBUp"), AnimationCurve::Constant({{0.0f, 0.0f}, {2.5f, 1.0f}, {2.7f, 0.0f}}));
    work->AddCurve(Values("liftBDown"), AnimationCurve::Constant({{0.0f, 0.0f}, {6.0f, 1.0f}, {6.2f, 0.0f}}));
    const float deckTop = liftDeckLow + 0.0012f;
    const float raisedTop = liftDeckHigh + 0.0012f;
    work->AddCurve(CurveBinding::Position(liftsContainerPath, 1),
                   AnimationCurve::Linear({{1.0f, deckTop}, {3.0f, raisedTop}}));
    work->AddCurve(CurveBinding::Position(liftsContainerPath, 2),
                   AnimationCurve::Linear({{3.2f, 0.0f}, {4.5f, 0.014f}, {4.6f, 0.0f}}));

    auto hold = std::make_shared<AnimationClip>("LiftsHold", 1.0f, ClipWrap::loop);
    for (const char* flag : {"liftAMoving", "liftBMoving", "liftAUp", "liftBUp", "liftADown", "liftBDown"}) {
        hold->AddCurve(Values(flag), AnimationCurve::Constant({{0.0f, 0.0f}}));
    }

    auto c = std::make_shared<engine::AnimatorController>("Lifts");
    c->AddFlag("Sunny");
    c->AddState("Hold", hold);
    c->AddState("Working", work);
    c->AddTransition("Hold", "Working").When("Sunny");
    c->AddTransition("Working", "Hold").WhenNot("Sunny");
    return c;
}

std::shared_ptr<engine::AnimatorController> CargoLiftController() {
    auto deck = [](const char* name, float from, float to, float length, ClipWrap wrap) {
        auto clip = std::make_shared<AnimationClip>(name, length, wrap);
        clip->AddCurve(CurveBinding::Position(liftDeckPath, 1), AnimationCurve::Linear({{0.0f, from}, {length, to}}));
        return clip;
    };
    auto c = std::make_shared<engine::AnimatorController>("CargoLift");
    c->AddFlag("Moving");
    c->AddTrigger("LiftUp");
    c->AddTrigger("LiftDown");
    c->AddState("Down", deck("DeckDown", liftDeckLow, liftDeckLow, 1.0f, ClipWrap::loop));
    c->AddState("Rising", deck("DeckRising", liftDeckLow, liftDeckHigh, 2.0f, ClipWrap::once));
    c->AddState("Up", deck("DeckUp", liftDeckHigh, liftDeckHigh, 1.0f, ClipWrap::loop));
    c->AddState("Lowering", deck("DeckLowering", liftDeckHigh, liftDeckLow, 2.0f, ClipWrap::once));
    // The deck only moves while its lift is working.
    c->AddTransition("Down", "Rising").When("LiftUp").When("Moving");
    c->AddTransition("Rising", "Up").ExitTime(1.0f);
    c->AddTransition("Up", "Lowering").When("LiftDown").When("Moving");
    c->AddTransition("Lowering", "Down").ExitTime(1.0f);
    return c;
}

}  // namespace content
