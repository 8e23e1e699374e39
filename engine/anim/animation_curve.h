#pragma once
// A keyframed float curve: the value of one animated property over clip time.
// Each key says how the stretch up to the next key is filled: linearly, or by
// holding the key's value (a step, for flags and switches).

#include <vector>

namespace engine {

enum class KeyInterpolation { linear, constant };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    KeyInterpolation interpolation = KeyInterpolation::linear;  // towards the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (equal times keep their order,
    // so two keys at one time make a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Curves whose keys all use one interpolation, keys written as {time, value}.
    static AnimationCurve Linear(std::vector<Keyframe> keys);
    static AnimationCurve Constant(std::vector<Keyframe> keys);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Before the first key the first value holds, after the last the last one;
    // an empty curve reads 0.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
