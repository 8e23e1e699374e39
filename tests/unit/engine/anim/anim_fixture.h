/*
 * Gives animator tests a target whose changes can be observed. A test builds a clip, wraps it with
 * Playing, attaches it with Animate and steps the scene. Curves then write the probe's fields,
 * while events append to the journal j, whose order the tests compare.
 */
#pragma once
// Test fixture for animators: a scene stepped at 1/60 s, an object "Rig" with a
// Probe whose registered fields and operations clips animate and call.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "tests/unit/engine/core/recorder.h"

namespace engine::testing {

// Tick and Mark write through the journal pointer, so a probe made by the default constructor
// needs a journal before any event reaches it.
class Probe : public BehaviourOf<Probe> {
public:
    float level = 0.0f;
    bool lit = false;
    int count = 0;
    Journal* journal = nullptr;

    Probe() = default;
    explicit Probe(Journal& j) : journal(&j) {}

    // Clips refer to fields and operations by these strings, so renaming one here breaks the
    // bindings in the tests.
    static void Reflect(TypeBuilder<Probe>& t) {
        t.Field("level", &Probe::level);
        t.Field("lit", &Probe::lit);
        t.Field("count", &Probe::count);
        t.Op("Tick", &Probe::Tick);
        t.Op("Mark", &Probe::Mark);
    }

    // Records the frame number, so a test can tell when the event fired as well as how often.
    void Tick() { journal->push_back("Tick@" + std::to_string(Time().frameCount)); }
    void Mark(std::string what) { journal->push_back(what); }
};

class AnimTest : public ::testing::Test, public SceneFixture {
protected:
    // Members are initialised in this order, so the rig exists before the probe is added to it;
    // the scene and the journal come from the base class.
    GameObject& rig = scene.CreateObject("Rig");
    Probe& probe = rig.AddBehaviour<Probe>(j);

    Animator& Animate(std::shared_ptr<AnimatorController> controller) {
        return rig.AddBehaviour<Animator>(std::move(controller));
    }

    // A controller with one state "Main" playing `clip`.
    static std::shared_ptr<AnimatorController> Playing(std::shared_ptr<AnimationClip> clip) {
        auto c = std::make_shared<AnimatorController>("Test");
        c->AddState("Main", std::move(clip));
        return c;
    }

    // Counts the log lines that contain the text, so a result of 1 shows that a repeated fault was
    // reported just once.
    long LogLinesWith(const std::string& text) {
        const auto& lines = scene.log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    long JournalCount(const std::string& entry) const { return std::count(j.begin(), j.end(), entry); }
};

}  // namespace engine::testing
