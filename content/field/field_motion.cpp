/*
 * Builds the two animator controllers from one-second linear clips. PlantController describes
 * three poses and Decline turns each neighbouring pair into a clip; both clips share the wilted
 * pose, so moving from the end of one to the start of the next shows no jump. CarrotController
 * builds its clips with CarrotTop and lets a flag choose the direction. Curves find their targets
 * by object path, so the field's objects must carry the names in the header.
 */
#include "content/field/field_motion.h"

#include <vector>

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::CurveBinding;
using engine::Keyframe;
using engine::Vec3;

// A plant's look at one moment of its decline.
struct PlantPose {
    Vec3 scale;
    float droop;  // degrees the leaves lean over
    Color leaves;
    Color stem;
};

std::shared_ptr<AnimationClip> Decline(const char* name, const PlantPose& from, const PlantPose& to) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, engine::ClipWrap::once);
    for (int i = 0; i < 3; ++i) {
        clip->AddCurve(CurveBinding::Scale(plantLeavesPath, i),
                       AnimationCurve::Linear({{0.0f, from.scale[i]}, {1.0f, to.scale[i]}}));
    }
    // The stem is a child of the leaves, so this lean and the scale above carry it along; only its
    // colour needs curves of its own.
    clip->AddCurve(CurveBinding::EulerAngle(plantLeavesPath, 0),
                   AnimationCurve::Linear({{0.0f, from.droop}, {1.0f, to.droop}}));
    const float Color::*channels[] = {&Color::r, &Color::g, &Color::b};
    for (int c = 0; c < 3; ++c) {
        const float Color::*channel = channels[c];
        // The index c picks the channel in the binding as channels[c] does in the pose, so both
        // must keep the order red, green, blue. Alpha is not animated.
        clip->AddCurve(CurveBinding::MaterialColour(plantLeavesPath, "_Color", c),
                       AnimationCurve::Linear({{0.0f, from.leaves.*channel}, {1.0f, to.leaves.*channel}}));
        clip->AddCurve(CurveBinding::MaterialColour(plantStemPath, "_Color", c),
                       AnimationCurve::Linear({{0.0f, from.stem.*channel}, {1.0f, to.stem.*channel}}));
    }
    return clip;
}

std::shared_ptr<AnimationClip> CarrotTop(const char* name, float fromY, float toY, float fromScale, float toScale) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, engine::ClipWrap::once);
    clip->AddCurve(CurveBinding::Position(carrotTopPath, 1), AnimationCurve::Linear({{0.0f, fromY}, {1.0f, toY}}));
    for (int i = 0; i < 3; ++i) {
        clip->AddCurve(CurveBinding::Scale(carrotTopPath, i),
                       AnimationCurve::Linear({{0.0f, fromScale}, {1.0f, toScale}}));
    }
    return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> PlantController(Color leaves, Color stem) {
    // Time 0 of ProgressGrow writes exactly these colours, so they should match the plant's
    // starting look. Halfway to wilted the height scale is 0.875 and the lean 7 degrees.
    const PlantPose healthy{Vec3(1.0f), 0.0f, leaves, stem};
    const PlantPose wilted{{0.95f, 0.75f, 0.95f}, 14.0f, {0.62f, 0.6f, 0.22f, 1.0f}, {0.45f, 0.42f, 0.2f, 1.0f}};
    const PlantPose dead{{1.1f, 0.55f, 1.1f}, 38.0f, {0.5f, 0.36f, 0.2f, 1.0f}, {0.4f, 0.3f, 0.17f, 1.0f}};
    auto c = std::make_shared<engine::AnimatorController>("Plant");
    c->AddState("ProgressGrow", Decline("ProgressGrow", healthy, wilted));
    c->AddState("ProgressDead", Decline("ProgressDead", wilted, dead));
    return c;
}

std::shared_ptr<engine::AnimatorController> CarrotController() {
    auto c = std::make_shared<engine::AnimatorController>("Carrot");
    c->AddFlag("PlantStat", true);
    c->AddState("CarrotOne", CarrotTop("CarrotOne", -0.06f, 0.0f, 0.3f, 1.0f));
    c->AddState("CarrotSink", CarrotTop("CarrotSink", 0.0f, -0.07f, 1.0f, 0.35f));
    // CarrotSink starts at the height and scale where CarrotOne ends, so a fully raised top sinks
    // without a jump. The flag starts true, which holds CarrotOne until it is cleared.
    c->AddTransition("CarrotOne", "CarrotSink").WhenNot("PlantStat");
    c->AddTransition("CarrotSink", "CarrotOne").When("PlantStat");
    return c;
}

}  // namespace content
