#pragma once
// The One-Euro filter (Casiez, Roussel and Vogel, CHI 2012): a low-pass filter whose cutoff
// rises with the signal's speed, so a still target's jitter is smoothed away while a moving
// one is followed without visible lag.

namespace engine {

class OneEuroFilter {
public:
    // `minCutoffHz`: smoothing at rest; `beta`: how fast the cutoff rises with speed (per unit
    // of the signal per second); `derivativeCutoffHz`: smoothing of the speed estimate.
    OneEuroFilter(double minCutoffHz, double beta, double derivativeCutoffHz = 1.0);

    // The filtered value of `value` sampled at `seconds`. The first sample after a Reset (or
    // one that does not move time forward) passes through unchanged.
    double Filter(double value, double seconds);
    void Reset() { primed_ = false; }

private:
    double minCutoff_;
    double beta_;
    double derivativeCutoff_;
    bool primed_ = false;
    double value_ = 0.0;
    double derivative_ = 0.0;
    double time_ = 0.0;
};

}  // namespace engine
