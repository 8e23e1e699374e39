#pragma once
// Eases a screen or popup in when it is shown and out when it is hidden: while fading in
// its UI rises into place from `rise` canvas units below and its opacity grows; once hidden
// it is still drawn, fading away, for `fadeOutSeconds`. Only the look changes: the object
// is active, hidden, clickable or not exactly when the app says, and a hidden one never
// takes a touch. Put it on the object the app shows and hides.
//
//   menu.AddBehaviour<ScreenFade>();          // 200 ms in, 150 ms out
//
// The fade runs on the frames' time, from the frame in which the object changed. A picture
// that a script takes in that frame (FadeClock::settleFresh) shows the object as it ends up.

#include <cstdint>

#include "engine/core/scene.h"

namespace engine {

class ScreenFade : public BehaviourOf<ScreenFade> {
public:
    float fadeInSeconds = 0.2f;
    float fadeOutSeconds = 0.15f;
    float rise = 16.0f;

    static void Reflect(TypeBuilder<ScreenFade>& t);

    struct Look {
        float alpha = 1.0f;  // multiplies the opacity of everything under the object
        float drop = 0.0f;   // canvas units below its place
    };
    // How the object looks now; for a hidden object, whether it is still drawn at all.
    Look CurrentLook() const;
    bool FadingOut() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Seconds since the start of the frame in which the object changed; past the end of the
    // fade when a picture is taken in that frame and fresh changes are to be settled.
    float SinceChange() const;
    float Progress() const;

    double changedAt_ = 0.0;
    std::int64_t changedFrame_ = -1;
    bool shown_ = false;
    float hiddenFrom_ = 1.0f;  // the opacity at which the fade-out started
};

// Whether pictures drawn now settle the fades that began in the current frame: set while a
// script's screenshot is drawn, so a picture taken right at a change shows its end.
class FadeClock : public Service {
public:
    explicit FadeClock(Scene&) {}
    bool settleFresh = false;
};

}  // namespace engine
