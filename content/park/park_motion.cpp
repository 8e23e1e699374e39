/*
 * Makes the park's motion in code: controllers for the people, the player and the scrolling
 * background. Body clips start as lists of Swing, one sine per bone and axis, which Cycle samples
 * into looping linear curves and completes with the height of the hips. The background is one
 * looping clip in which each piece of scenery travels the stage from its own starting phase,
 * fading at both ends, with the ground offset falling in step. Flags and triggers choose among the
 * body clips, while the background has a single state.
 */
#include "content/park/park_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/park/park_person.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipWrap;
using engine::CurveBinding;
using engine::Keyframe;

// Keys lie 30 degrees of the sine apart, so the straight pieces between them stray from it by at
// most about 3.4% of the amplitude.
constexpr int samplesPerCycle = 12;

// A bone's swing about x through one cycle: rest + amplitude * sin(2 pi (t / length + phase)).
struct Swing {
    const char* bone;
    // 0, 1 and 2 stand for x, y and z; two swings on one bone with different axes combine, as for
    // the arms in Gait.
    int axis = 0;
    // Degrees for a bone's angle, but a height when Cycle uses a Swing for the hips.
    float rest = 0.0f;
    float amplitude = 0.0f;
    // A fraction of one cycle: 0.5 puts a limb opposite its partner, 0.25 starts at the peak.
    float phase = 0.0f;
    // Keep it whole and above zero: a fraction leaves the last key off the first, which shows as a
    // jump at the loop, and zero leaves no steps to divide the length by.
    float frequency = 1.0f;  // cycles per clip
};

AnimationCurve SwingCurve(const Swing& s, float length) {
    std::vector<Keyframe> keys;
    // Steps grow with the frequency to keep the curve equally smooth: a frequency of 2 gives 24
    // steps and 25 keys, the last one at the clip's end closing the loop.
    const int n = samplesPerCycle * static_cast<int>(std::ceil(s.frequency));
    for (int i = 0; i <= n; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(n);
        const float angle = 2.0f * std::numbers::pi_v<float> * (s.frequency * t / length + s.phase);
        keys.push_back({t, s.rest + s.amplitude * std::sin(angle)});
    }
    return AnimationCurve::Linear(std::move(keys));
}

// The hips' curve starts at its peak, as phase 0.25 makes the sine 1. For Walk, 1.1 s long with
// bob 0.02, the body is highest at 0 and 0.55 s, when the legs pass each other, and lowest at
// 0.275 and 0.825 s, when they are furthest apart. hipsY is measured from the person's root.
std::shared_ptr<AnimationClip> Cycle(const char* name, float length, std::vector<Swing> swings, float bob = 0.0f,
                                     float hipsY = personHipsHeight) {
    auto clip = std::make_shared<AnimationClip>(name, length, ClipWrap::loop);
    for (const Swing& s : swings) clip->AddCurve(CurveBinding::EulerAngle(s.bone, s.axis), SwingCurve(s, length));
    // Two bobs per stride: the body rises over each supporting leg.
    clip->AddCurve(CurveBinding::Position("Hips", 1), SwingCurve({"Hips", 1, hipsY, bob, 0.25f, 2.0f}, length));
    return clip;
}

// These names depend on the order of personBones: inserting or moving a bone there shifts the
// indices here and puts swings on the wrong limb.
const char* const spineBone = personBones[1];
const char* const headBone = personBones[2];
const char* const armL = personBones[3];
const char* const forearmL = personBones[4];
const char* const armR = personBones[5];
const char* const forearmR = personBones[6];
const char* const legL = personBones[7];
const char* const shinL = personBones[8];
const char* const legR = personBones[9];
const char* const shinR = personBones[10];

// Legs forward is a negative angle, a bent knee positive; arms swing against the legs.
std::vector<Swing> Gait(float leg, float knee, float arm, float elbow, float lean) {
    // The knee is both rest and amplitude, so a shin runs from 0 to twice that and never bends
    // backwards. In Walk, a quarter of the way through, the left leg is back at 22 degrees with
    // its shin bent to 28, the right leg is forward at -22 with its shin straight, and the left
    // arm is forward at -18.
    return {{legL, 0, 0.0f, leg, 0.0f},           {legR, 0, 0.0f, leg, 0.5f},
            {shinL, 0, knee, knee, 0.0f},          {shinR, 0, knee, knee, 0.5f},
            {armL, 0, 0.0f, arm, 0.5f},            {armR, 0, 0.0f, arm, 0.0f},
            {forearmL, 0, elbow, 0.0f},            {forearmR, 0, elbow, 0.0f},
            {spineBone, 0, lean, 2.0f, 0.0f, 2.0f}, {armL, 2, 6.0f, 0.0f}, {armR, 2, -6.0f, 0.0f}};
}

std::shared_ptr<AnimationClip> Walk() { return Cycle("PersonWalk", 1.1f, Gait(22.0f, 14.0f, 18.0f, -12.0f, 2.0f), 0.02f); }

std::shared_ptr<AnimationClip> Jog(const char* name, float length) {
    // The hips ride 0.03 lower than when standing, to go with knees that bend up to 80 degrees.
    return Cycle(name, length, Gait(38.0f, 40.0f, 32.0f, -85.0f, 9.0f), 0.05f, personHipsHeight - 0.03f);
}

std::shared_ptr<AnimationClip> Flee() {
    // The gait's own arm swing is 0 here, since the raised arms get their swings below.
    std::vector<Swing> s = Gait(42.0f, 45.0f, 0.0f, -30.0f, 14.0f);
    // Arms thrown up over the head, shaking.
    s.push_back({armL, 0, -150.0f, 15.0f, 0.0f, 2.0f});
    // Half a cycle behind the left arm, so one is at -165 degrees while the other is at -135.
    s.push_back({armR, 0, -150.0f, 15.0f, 0.5f, 2.0f});
    s.push_back({headBone, 0, -10.0f, 5.0f, 0.0f, 2.0f});
    return Cycle("PersonFlee", 0.5f, std::move(s), 0.06f, personHipsHeight - 0.04f);
}

std::shared_ptr<AnimationClip> Talk(const char* name, bool listening) {
    std::vector<Swing> s;
    if (listening) {
        // Arms folded, nodding now and then.
        s = {{armL, 0, -35.0f, 3.0f}, {armR, 0, -35.0f, 3.0f}, {forearmL, 0, -95.0f, 0.0f}, {forearmR, 0, -95.0f, 0.0f},
             {armL, 2, -20.0f, 0.0f}, {armR, 2, 20.0f, 0.0f},  {headBone, 0, 4.0f, 8.0f, 0.0f, 2.0f}};
    } else {
        // One hand explains, the head turns a little.
        s = {{armR, 0, -40.0f, 18.0f}, {forearmR, 0, -60.0f, 25.0f, 0.25f, 2.0f}, {armL, 0, -5.0f, 4.0f},
             {forearmL, 0, -15.0f, 0.0f}, {headBone, 1, 0.0f, 12.0f}, {headBone, 0, 0.0f, 4.0f, 0.0f, 3.0f}};
    }
    // Swings of frequency 2 and 3 repeat every 1.2 and 0.8 s within the 2.4 s loop, so the parts
    // do not all move together.
    return Cycle(name, 2.4f, std::move(s), 0.005f);
}

// Seated with the root on the seat's surface: hips just above it, thighs forward, shins
// down to the ground 0.45 below.
std::vector<Swing> Seated() {
    // Thigh and shin angles cancel, -88 and 88, which leaves the shins upright. With no amplitude
    // the legs stay still, and each seated clip adds its own upper body.
    return {{legL, 0, -88.0f, 0.0f}, {legR, 0, -88.0f, 0.0f}, {shinL, 0, 88.0f, 0.0f}, {shinR, 0, 88.0f, 0.0f}};
}
// Replaces personHipsHeight in the seated clips, because their root is on the seat and not on the
// ground.
constexpr float seatedHips = 0.1f;

std::shared_ptr<AnimationClip> Sit() {
    std::vector<Swing> s = Seated();
    s.push_back({armL, 0, -30.0f, 2.0f});
    s.push_back({armR, 0, -30.0f, 2.0f});
    s.push_back({forearmL, 0, -40.0f, 0.0f});
    s.push_back({forearmR, 0, -40.0f, 0.0f});
    s.push_back({headBone, 1, 0.0f, 20.0f});
    return Cycle("PersonSit", 4.0f, std::move(s), 0.003f, seatedHips);
}

std::shared_ptr<AnimationClip> SitTalk() {
    std::vector<Swing> s = Seated();
    s.push_back({armR, 0, -50.0f, 15.0f});
    s.push_back({forearmR, 0, -55.0f, 20.0f, 0.25f, 2.0f});
    s.push_back({armL, 0, -30.0f, 0.0f});
    s.push_back({forearmL, 0, -45.0f, 0.0f});
    // Rests at 25 degrees and stays between 15 and 35, so the head is kept turned to one side.
    s.push_back({headBone, 1, 25.0f, 10.0f});
    s.push_back({spineBone, 0, 3.0f, 2.0f});
    return Cycle("PersonSitTalk", 2.4f, std::move(s), 0.003f, seatedHips);
}

std::shared_ptr<AnimationClip> SitCough() {
    std::vector<Swing> s = Seated();
    // Bent over, a hand at the mouth, shaken by the coughs.
    s.push_back({spineBone, 0, 28.0f, 6.0f, 0.0f, 3.0f});
    // Phase 0.1 of a 0.5 s cough lets the head lead the spine by 0.05 s.
    s.push_back({headBone, 0, 15.0f, 6.0f, 0.1f, 3.0f});
    s.push_back({armR, 0, -75.0f, 4.0f, 0.0f, 3.0f});
    s.push_back({forearmR, 0, -115.0f, 0.0f});
    s.push_back({armL, 0, -20.0f, 0.0f});
    s.push_back({forearmL, 0, -60.0f, 0.0f});
    return Cycle("PersonSitCough", 1.5f, std::move(s), 0.01f, seatedHips);
}

}  // namespace

// Flags say what kind of person this is and triggers say what happens to them. A trigger paired
// with a flag therefore picks the clip: StartEscape gives SitCough to someone seated and Flee to
// anyone else.
std::shared_ptr<engine::AnimatorController> PersonController() {
    auto c = std::make_shared<engine::AnimatorController>("ParkPerson");
    c->AddFlag("Sitting");
    c->AddFlag("RandomValue");
    c->AddFlag("Runnings");
    c->AddTrigger("ResetMotion");
    c->AddTrigger("StartTalk");
    c->AddTrigger("StartEscape");
    c->AddState("Walk", Walk());
    c->AddState("Talk", Talk("PersonTalk", false));
    c->AddState("TalkListen", Talk("PersonListen", true));
    c->AddState("Jog", Jog("PersonJog", 0.7f));
    c->AddState("Flee", Flee());
    c->AddState("Sit", Sit());
    c->AddState("SitTalk", SitTalk());
    c->AddState("SitCough", SitCough());
    c->AddAnyStateTransition("SitCough").When("StartEscape").When("Sitting");
    c->AddAnyStateTransition("Flee").When("StartEscape").WhenNot("Sitting");
    // ToSelf lets ResetMotion restart the clip even when the person is already in that state.
    c->AddAnyStateTransition("Sit").When("ResetMotion").When("Sitting").ToSelf();
    c->AddAnyStateTransition("Walk").When("ResetMotion").WhenNot("Sitting").ToSelf();
    for (const char* from : {"Walk", "Sit"}) {
        // Listed from the special cases to the general one: the bare StartTalk at the end also
        // fits all those above it and has to stay last. With Sitting and RandomValue both set,
        // SitTalk comes first.
        c->AddTransition(from, "SitTalk").When("StartTalk").When("Sitting");
        c->AddTransition(from, "Jog").When("StartTalk").When("Runnings");
        c->AddTransition(from, "TalkListen").When("StartTalk").When("RandomValue");
        c->AddTransition(from, "Talk").When("StartTalk");
    }
    // A seated person never stands up to stroll.
    c->AddTransition("Walk", "Sit").When("Sitting");
    return c;
}

std::shared_ptr<engine::AnimatorController> PlayerController() {
    auto c = std::make_shared<engine::AnimatorController>("ParkPlayer");
    c->AddFlag("Jog");
    c->AddFlag("Exhaust");
    c->AddState("Idle", Talk("PlayerIdle", true));
    // Authored for the player's home speed of 2/3: one stride every 0.6 s on screen.
    c->AddState("Jog", Jog("PlayerJog", 0.4f));
    // Bent over and slow, four strides and one cough per cycle.
    std::vector<Swing> tired = Gait(26.0f, 30.0f, 20.0f, -70.0f, 24.0f);
    // Multiplies the whole gait to four strides of 0.8 s in the 3.2 s clip. The head's swing is
    // added afterwards with its frequency already at 4, or it would become 16.
    for (Swing& s : tired) s.frequency *= 4.0f;
    tired.push_back({headBone, 0, 18.0f, 4.0f, 0.0f, 4.0f});
    auto exhausted = Cycle("PlayerExhaustJog", 3.2f, std::move(tired), 0.03f, personHipsHeight - 0.06f);
    // Raised once per loop, so every 3.2 s of clip time.
    exhausted->AddEvent(1.1f, "CoughSound");
    c->AddState("ExhaustJog", exhausted);
    // Goes before the plain Jog transition, which would also match an exhausted player.
    c->AddTransition("Idle", "ExhaustJog").When("Jog").When("Exhaust");
    c->AddTransition("Idle", "Jog").When("Jog");
    c->AddTransition("Jog", "ExhaustJog").When("Exhaust");
    c->AddTransition("ExhaustJog", "Jog").WhenNot("Exhaust");
    // Clearing the Jog flag stops the player from either jog. Without ToSelf, Idle is not
    // restarted while the flag stays off.
    c->AddAnyStateTransition("Idle").WhenNot("Jog");
    return c;
}

namespace {

// Distance from each end of the stage, in stage units, over which scenery fades in or out.
constexpr float fadeUnits = 2.0f;
constexpr float stageLength = 2.0f * stageHalfLength;

// Keys of a value that follows the travelled fraction u of a cycle, with `phase` of it
// already travelled at time 0: linear between the given fractions, wrapping from u = 1 back
// to u = 0 in one instant.
AnimationCurve Travel(float phase, const std::vector<std::pair<float, float>>& uValue) {
    // Needs fractions that rise strictly from 0 to 1, as two equal neighbours would divide by
    // zero. With the fade's keys, u halfway to `in` gives 0.5.
    auto valueAt = [&](float u) {
        for (std::size_t i = 1; i < uValue.size(); ++i) {
            if (u <= uValue[i].first) {
                const auto& [u0, v0] = uValue[i - 1];
                const auto& [u1, v1] = uValue[i];
                return v0 + (v1 - v0) * (u - u0) / (u1 - u0);
            }
        }
        return uValue.back().second;
    };
    const float wrapAt = (1.0f - phase) * backCycleSeconds;
    std::vector<Keyframe> keys{{0.0f, valueAt(phase)}};
    for (const auto& [u, v] : uValue) {
        // Fractions below the phase belong to the next lap: with phase 0.25, u = 0.75 comes at
        // half the cycle and u = 0.05 at 0.8 of it.
        const float t = (u >= phase ? u - phase : u + 1.0f - phase) * backCycleSeconds;
        // Times at the very start and end are left out, as the first and last keys are pushed
        // separately.
        if (t > 0.0f && t < backCycleSeconds) keys.push_back({t, v});
    }
    // At phase 0 the lap ends together with the clip, whose loop makes the jump, so only a track
    // that starts part way needs a wrap inside it.
    if (phase > 0.0f) {
        keys.push_back({wrapAt - 0.0005f, valueAt(1.0f)});
        keys.push_back({wrapAt, valueAt(0.0f)});
    }
    // A track that starts part way ends on its starting value, so the clip's loop does not show.
    keys.push_back({backCycleSeconds, valueAt(phase > 0.0f ? phase : 1.0f)});
    // Keys were added in order of u, and those moved to the next lap are out of time order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return AnimationCurve::Linear(std::move(keys));
}

// The same mapping as in Travel, so events keep step with the curves: u = 0.05 at phase 0.1 comes
// at 0.95 of the cycle.
float EventTime(float u, float phase) {
    const float t = u - phase;
    return (t < 0.0f ? t + 1.0f : t) * backCycleSeconds;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> BackgroundController(const SceneryTrack* tracks, int count) {
    auto clip = std::make_shared<AnimationClip>("ParkBackground", backCycleSeconds, ClipWrap::loop);
    // The ground value falls steadily and wraps up by 1 at the clip's loop.
    clip->AddCurve(CurveBinding::Field("", "ParkObjectValues", "BackOffset"),
                   AnimationCurve::Linear({{0.0f, 1.0f}, {backCycleSeconds, 0.0f}}));
    // Fade length as a fraction of a lap: 2 of 15 units, about 0.133, so the fade out starts at
    // about 0.867.
    const float in = fadeUnits / stageLength;
    const float out = 1.0f - in;
    for (int i = 0; i < count; ++i) {
        const SceneryTrack& t = tracks[i];
        clip->AddCurve(CurveBinding::Position(t.name, 0), AnimationCurve::Constant({{0.0f, t.x}}));
        // From the far end to the near one in a lap, towards the player, who faces +z.
        clip->AddCurve(CurveBinding::Position(t.name, 2),
                       Travel(t.phase, {{0.0f, stageHalfLength}, {1.0f, -stageHalfLength}}));
        // The track's name serves twice, as the object to move and as the ParkObjectValues field
        // that holds its fade, so a new track needs both.
        clip->AddCurve(CurveBinding::Field("", "ParkObjectValues", t.name),
                       Travel(t.phase, {{0.0f, 0.0f}, {in, 1.0f}, {out, 1.0f}, {1.0f, 0.0f}}));
        const std::string name = t.name;
        if (name == "ChairL1" || name == "ChairR1") {
            const char* call = name == "ChairL1" ? "ChairL" : "ChairR";
            // The same call comes twice a lap, once when the bench has fully faded in and again
            // when it begins to fade out.
            clip->AddEvent(EventTime(in, t.phase), call);
            clip->AddEvent(EventTime(out, t.phase), call);
        }
    }
    // At time 0, once a loop, just as BackOffset is back at 1.
    clip->AddEvent(0.0f, "RecalculateBackMat");
    auto c = std::make_shared<engine::AnimatorController>("ParkBackground");
    c->AddState("Scroll", clip);
    return c;
}

}  // namespace content
