#pragma once
// A UI image that removes itself: it waits half a second after its object is created,
// fades out over one second and then destroys its object. The texts below the image fade
// with it, so a hint made of a strip and its words goes as one.

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

class FadeNDestroy : public engine::BehaviourOf<FadeNDestroy> {
public:
    engine::Ref<engine::Image> img;
    engine::Color beginColor;
    engine::Color transColor;
    float waitTime = 0.5f;
    float waitEllap = 0.0f;
    float fadeTime = 1.0f;
    float fadeEllap = 0.0f;

    static void Reflect(engine::TypeBuilder<FadeNDestroy>& t);

    void Awake() override;
    void Update() override;

private:
    struct FadingText {
        engine::Ref<engine::Text> text;
        engine::Color begin;
    };
    std::vector<FadingText> texts_;
};

}  // namespace app
