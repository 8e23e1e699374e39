/*
 * Awake records the starting colours, then Update runs through three stages by its two counters:
 * wait, fade, destroy. The counters only grow, so the sequence runs once.
 */
#include "app/ui/fade_n_destroy.h"

#include <algorithm>

namespace app {

namespace {

// Keeps red, green and blue, so a blend towards the result changes only the alpha.
engine::Color Transparent(engine::Color c) {
    c.a = 0.0f;
    return c;
}

}  // namespace

void FadeNDestroy::Reflect(engine::TypeBuilder<FadeNDestroy>& t) {
    t.Field("img", &FadeNDestroy::img);
    t.Field("beginColor", &FadeNDestroy::beginColor);
    t.Field("transColor", &FadeNDestroy::transColor);
    t.Field("waitTime", &FadeNDestroy::waitTime);
    t.Field("waitEllap", &FadeNDestroy::waitEllap);
    t.Field("fadeTime", &FadeNDestroy::fadeTime);
    t.Field("fadeEllap", &FadeNDestroy::fadeEllap);
}

void FadeNDestroy::Awake() {
    img = object().GetBehaviour<engine::Image>()->handle();
    beginColor = img->color;
    transColor = Transparent(beginColor);
    for (engine::Text* text : object().GetBehavioursInChildren<engine::Text>()) {
        texts_.push_back({text->handle(), text->color});
    }
}

void FadeNDestroy::Update() {
    const float dt = scene().time().deltaTime;
    if (waitEllap < waitTime) {
        waitEllap += dt;
    } else if (fadeEllap < fadeTime) {
        fadeEllap += dt;
        // Clamped because the last step can overshoot: 0.98 plus a frame of 0.05 gives 1.03, which
        // counts as 1. The object is destroyed one Update later.
        const float f = std::clamp(fadeEllap / fadeTime, 0.0f, 1.0f);
        img->color = engine::Lerp(beginColor, transColor, f);
        for (const FadingText& t : texts_) {
            // A text may be destroyed before the image, so its reference is tested each frame.
            if (t.text) t.text->color = engine::Lerp(t.begin, Transparent(t.begin), f);
        }
    } else {
        scene().Destroy(object());
    }
}

}  // namespace app
