#include "engine/ui/screen_fade.h"

#include <algorithm>

namespace engine {

namespace {

float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

void ScreenFade::Reflect(TypeBuilder<ScreenFade>& t) {
    t.Field("fadeInSeconds", &ScreenFade::fadeInSeconds);
    t.Field("fadeOutSeconds", &ScreenFade::fadeOutSeconds);
    t.Field("rise", &ScreenFade::rise);
}

void ScreenFade::OnEnable() {
    const FrameTime& now = scene().time();
    // Shown again while fading out: fade in from where it got to; hidden and shown again
    // within one frame: carry on as it was.
    float from = 0.0f;
    if (changedFrame_ >= 0 && !shown_) from = changedFrame_ == now.frameCount ? hiddenFrom_ : CurrentLook().alpha;
    shown_ = true;
    changedFrame_ = now.frameCount;
    // Counted from the frame's start, so the frame of the change draws its first step, and
    // from earlier by the share of the fade already made.
    changedAt_ = now.time - static_cast<double>(now.deltaTime) - static_cast<double>(from * fadeInSeconds);
}

void ScreenFade::OnDisable() {
    const FrameTime& now = scene().time();
    // Shown and hidden within one frame, it was never seen: nothing to fade out.
    if (changedFrame_ < 0 || (shown_ && changedFrame_ == now.frameCount)) {
        hiddenFrom_ = 0.0f;
    } else {
        hiddenFrom_ = shown_ ? CurrentLook().alpha : 0.0f;
    }
    shown_ = false;
    changedAt_ = now.time - static_cast<double>(now.deltaTime);
    changedFrame_ = now.frameCount;
}

float ScreenFade::SinceChange() const {
    const FrameTime& now = scene().time();
    const bool fresh = now.frameCount == changedFrame_;
    if (fresh) {
        const FadeClock* clock = scene().FindService<FadeClock>();
        if (clock != nullptr && clock->settleFresh) return 1e9f;
    }
    return static_cast<float>(now.time - changedAt_);
}

float ScreenFade::Progress() const {
    const float length = shown_ ? fadeInSeconds : fadeOutSeconds;
    return length > 0.0f ? std::clamp(SinceChange() / length, 0.0f, 1.0f) : 1.0f;
}

ScreenFade::Look ScreenFade::CurrentLook() const {
    if (changedFrame_ < 0) return shown_ ? Look{} : Look{0.0f, 0.0f};
    const float eased = EaseOut(Progress());
    if (shown_) return {eased, rise * (1.0f - eased)};
    return {hiddenFrom_ * (1.0f - eased), 0.0f};
}

bool ScreenFade::FadingOut() const { return !shown_ && changedFrame_ >= 0 && CurrentLook().alpha > 0.0f; }

}  // namespace engine
