/*
 * Smooths a signal in two stages: the speed estimate is low-passed first, then sets the cutoff for
 * the value itself, so each sample depends on the state left by the last.
 */
#include "engine/ar/vision/one_euro_filter.h"

#include <cmath>

namespace engine {

namespace {

// The smoothing factor of an exponential filter with cutoff `hz` at sample spacing `dt`.
double Alpha(double hz, double dt) {
    const double tau = 1.0 / (2.0 * 3.14159265358979323846 * hz);
    // At 1 Hz and dt = 1/60 s, tau is 0.159 and the factor 0.095: under a tenth of each change
    // passes.
    return 1.0 / (1.0 + tau / dt);
}

}  // namespace

OneEuroFilter::OneEuroFilter(double minCutoffHz, double beta, double derivativeCutoffHz)
    : minCutoff_(minCutoffHz), beta_(beta), derivativeCutoff_(derivativeCutoffHz) {}

double OneEuroFilter::Filter(double value, double seconds) {
    const double dt = seconds - time_;
    // The negated test also catches a NaN dt.
    if (!primed_ || !(dt > 0.0)) {
        if (!primed_) derivative_ = 0.0;
        primed_ = true;
        value_ = value;
        time_ = seconds;
        return value;
    }
    const double rawDerivative = (value - value_) / dt;
    derivative_ += Alpha(derivativeCutoff_, dt) * (rawDerivative - derivative_);
    const double cutoff = minCutoff_ + beta_ * std::abs(derivative_);
    value_ += Alpha(cutoff, dt) * (value - value_);
    time_ = seconds;
    return value_;
}

}  // namespace engine
