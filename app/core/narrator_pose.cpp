#include "app/core/narrator_pose.h"

#include <algorithm>

namespace app {

void NarratorPose::Reflect(engine::TypeBuilder<NarratorPose>& t) {
    t.Field("enter", &NarratorPose::enter);
    t.Field("mouth", &NarratorPose::mouth);
    t.Field("wave", &NarratorPose::wave);
    t.Field("figure", &NarratorPose::figure);
    t.Field("mouthRect", &NarratorPose::mouthRect);
    t.Field("handRect", &NarratorPose::handRect);
    t.Field("hiddenPosition", &NarratorPose::hiddenPosition);
    t.Field("shownPosition", &NarratorPose::shownPosition);
    t.Field("handDown", &NarratorPose::handDown);
    t.Field("handUp", &NarratorPose::handUp);
}

void NarratorPose::LateUpdate() {
    // `enter` may overshoot 1 a little: the figure bounces as it stops.
    figure->SetAnchoredPosition(hiddenPosition + (shownPosition - hiddenPosition) * enter);
    // Never quite shut to a line: a closed mouth still shows.
    const float open = 0.2f + 0.8f * std::clamp(mouth, 0.0f, 1.0f);
    mouthRect->object().transform().SetLocalScale({1.0f, open, 1.0f});
    handRect->SetAnchoredPosition(handDown + (handUp - handDown) * std::clamp(wave, 0.0f, 1.0f));
}

}  // namespace app
