/*
 * Builds the narrator's states and clips in code. Each clip is a set of linear curves over the
 * same three NarratorPose fields: enter for how far in the figure is, mouth for its opening and
 * wave for the hand. Triggers start the slide in and the exit, while the two one-shot clips hand
 * on by themselves when they have played through, so the states run in a ring back to Hidden.
 */
#include "content/narrator/narrator_motion.h"

#include <vector>

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipWrap;
using engine::CurveBinding;
using engine::Keyframe;

// Fields are bound by name as text, so renaming enter, mouth or wave in NarratorPose means
// changing the clips here too.
CurveBinding Pose(const char* field) { return CurveBinding::Field("", "NarratorPose", field); }

std::shared_ptr<AnimationClip> Clip(const char* name, float length, ClipWrap wrap,
                                    std::vector<std::pair<const char*, std::vector<Keyframe>>> curves) {
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    // The curve list was taken by value, so its keys can be moved out.
    for (auto& [field, keys] : curves) clip->AddCurve(Pose(field), AnimationCurve::Linear(std::move(keys)));
    return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> NarratorController() {
    auto c = std::make_shared<engine::AnimatorController>("Narrator");
    c->AddTrigger("Start");
    c->AddTrigger("End");
    c->AddTrigger("ForceReset");

    // All four clips key all three fields, so no state leaves a field to whatever the one before
    // it had set.
    c->AddState("Hidden", Clip("NarratorHidden", 1.0f, ClipWrap::loop,
                               {{"enter", {{0.0f, 0.0f}}}, {"mouth", {{0.0f, 0.0f}}}, {"wave", {{0.0f, 0.0f}}}}));
    // In with a small overshoot, waving hello.
    c->AddState("CharacterAppear",
                Clip("NarratorAppear", 0.6f, ClipWrap::once,
                     {{"enter", {{0.0f, 0.0f}, {0.45f, 1.06f}, {0.6f, 1.0f}}},
                      {"mouth", {{0.0f, 0.0f}, {0.6f, 0.0f}}},
                      {"wave", {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.35f, 0.4f}, {0.5f, 1.0f}, {0.6f, 0.0f}}}}));
    // Syllables of uneven length, and a hand that rises now and then, so the loop does
    // not tick like a metronome.
    c->AddState("Stay", Clip("NarratorTalk", 1.6f, ClipWrap::loop,
                             {{"enter", {{0.0f, 1.0f}}},
                              {"mouth", {{0.0f, 0.1f},
                                         {0.12f, 0.9f},
                                         {0.22f, 0.3f},
                                         {0.36f, 1.0f},
                                         {0.5f, 0.2f},
                                         {0.62f, 0.7f},
                                         {0.7f, 0.1f},
                                         {0.86f, 0.95f},
                                         {1.0f, 0.35f},
                                         {1.1f, 0.8f},
                                         {1.24f, 0.15f},
                                         {1.4f, 0.85f},
                                         {1.6f, 0.1f}}},
                              {"wave", {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.8f, 0.6f}, {1.1f, 0.0f}, {1.6f, 0.0f}}}}));
    // Starts from enter 1, where Stay holds it, and leans in to 1.04 before sliding out to 0 over
    // the remaining 0.35 s.
    c->AddState("CharacterDissappear", Clip("NarratorLeave", 0.45f, ClipWrap::once,
                                            {{"enter", {{0.0f, 1.0f}, {0.1f, 1.04f}, {0.45f, 0.0f}}},
                                             {"mouth", {{0.0f, 0.0f}}},
                                             {"wave", {{0.0f, 0.0f}, {0.15f, 0.8f}, {0.45f, 0.0f}}}}));

    c->AddTransition("Hidden", "CharacterAppear").When("Start");
    c->AddTransition("CharacterAppear", "Stay").ExitTime(1.0f);
    // End leads out of Stay alone; during the slide in, only ForceReset cuts the appearance short.
    c->AddTransition("Stay", "CharacterDissappear").When("End");
    c->AddTransition("CharacterDissappear", "Hidden").ExitTime(1.0f);
    // CharacterDissappear has no ForceReset transition, being already on its way to Hidden.
    c->AddTransition("CharacterAppear", "CharacterDissappear").When("ForceReset");
    c->AddTransition("Stay", "CharacterDissappear").When("ForceReset");
    // Taken, and so cleared, where there is nothing to reset.
    c->AddTransition("Hidden", "Hidden").When("ForceReset");
    return c;
}

}  // namespace content
