#pragma once
// The status slider templates of the three pages, each with its scene-configured values
// and its slider help. The main controller copies the page's template under the overlay.

#include "engine/core/scene.h"

namespace content {

struct SliderSettings {
    const char* name;
    engine::Vec3 sliderValues;  // thresholds down from the maximum
    float allRemoveTime;        // seconds of drift per unit of value
    bool isReverseResulted = false;
    engine::Color sunnyColorH;
    engine::Color sunnyColorL;
    engine::Color dustColorH;
    engine::Color dustColorL;
    const char* helpPicture;  // the slider help's picture: this page's diorama at both ends
};

// On a 0-to-1 slider starting at 1, the drift reaches the dust threshold (1 - y) after
// y * allRemoveTime seconds: 10 s for the airport, 10.8 s for the park, 11 s for the field.
extern const SliderSettings airportSlider;
extern const SliderSettings parkSlider;
extern const SliderSettings fieldSlider;

engine::GameObject& StatusSliderTemplate(engine::Scene& scene, const SliderSettings& settings);

}  // namespace content
