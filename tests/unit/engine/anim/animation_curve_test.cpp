/*
 * Checks how a curve is evaluated: linear keys blend towards the next key, constant keys hold, and
 * times outside the keys take the value at the nearer end. A curve without keys gives 0.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    float time;
    float expected;
};

TEST(AnimationCurve, LinearKeysInterpolateAndHoldAtTheEnds) {
    // The keys are given out of time order on purpose; the curve has to sort them.
    const AnimationCurve c = AnimationCurve::Linear({{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});
    // Half-way up to 10 gives 5, and a quarter of the way back down gives 10 - 2.5 = 7.5.
    const CurveCase cases[] = {
        {"before the first key", -1.0f, 0.0f}, {"on a key", 1.0f, 10.0f},  {"rising half-way", 0.5f, 5.0f},
        {"falling a quarter", 1.25f, 7.5f},    {"after the last", 5.0f, 0.0f},
    };
    for (const CurveCase& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.expected) << k.name;
}

TEST(AnimationCurve, ConstantKeysHoldUntilTheNextKey) {
    // A step takes effect exactly at its key's time: 0.4999 still gives 1, and 0.5 already gives
    // 0.
    const AnimationCurve c = AnimationCurve::Constant({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    const CurveCase cases[] = {
        {"start", 0.0f, 1.0f},        {"just before the step", 0.4999f, 1.0f}, {"on the step", 0.5f, 0.0f},
        {"between", 0.75f, 0.0f},     {"last key", 1.0f, 1.0f},
    };
    for (const CurveCase& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.expected) << k.name;
}

TEST(AnimationCurve, MixedKeysAndJumps) {
    // A linear stretch, then a step key, then two keys at one time (a jump).
    AnimationCurve c({{0.0f, 0.0f, KeyInterpolation::linear},
                      {1.0f, 2.0f, KeyInterpolation::constant},
                      {2.0f, 4.0f, KeyInterpolation::linear},
                      {2.0f, 8.0f, KeyInterpolation::linear},
                      {3.0f, 9.0f, KeyInterpolation::linear}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
    // The key at 1 is constant, so its 2 is held although the next key is 4.
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2.0f);
    // Of two keys at the same time the later one counts, so the next stretch runs from 8 to 9.
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 8.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 8.5f);

    // The new key goes in by time and blends linearly by default: 0.75 is half-way from 10 at 0.5
    // to 2 at 1, which gives 6.
    c.AddKey({0.5f, 10.0f});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 6.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
