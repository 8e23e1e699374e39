/*
 * Checks the values that shape the status sliders. The three pages' own templates are run through
 * the controller, then a deliberately broken template is put in place of one of them. The broken
 * one must be named in a single log line, and its blends must stay at 0 instead of turning into
 * invalid numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/change_status_slider.h"
#include "content/ui/slider_templates.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class StatusSliderValuesTest : public AppFixture, public ::testing::Test {
protected:
    // Compares whole lines, so every word and number of the expected message has to match.
    bool Logged(const std::string& text) {
        const auto& lines = scene.log().lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
    }
};

TEST_F(StatusSliderValuesTest, TheThreePagesTemplatesPassTheirCheck) {
    for (pageStatus page : {pageStatus::airport, pageStatus::park, pageStatus::field}) {
        controller->page = page;
        Frames(2);
    }
    for (const std::string& line : scene.log().lines()) EXPECT_EQ(line.find("Status slider"), std::string::npos) << line;
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(StatusSliderValuesTest, BrokenValuesAreLoggedAndTheBlendsStayFinite) {
    content::SliderSettings broken = content::airportSlider;
    broken.name = "BrokenSlider";
    // The first value breaks 0 < x and the last breaks z < 1, since both bounds are strict; a
    // removal time of 0 is the third fault.
    broken.sliderValues = {0.0f, 0.5f, 1.0f};
    broken.allRemoveTime = 0.0f;
    engine::GameObject& slider = content::StatusSliderTemplate(scene, broken);
    // The broken template must be in place before the page is set, because the page takes its
    // slider from effectSlider.
    controller->effectSlider = slider.handle();
    controller->page = pageStatus::airport;
    Frames(2);
    EXPECT_TRUE(Logged("ui: status slider 'BrokenSlider': sliderValues (0, 0.5, 1) need 0 < x < y < z < 1 (the slider "
                       "maximum); allRemoveTime 0 needs to be positive; the blends that cannot work stay at 0 and the "
                       "slider does not drift"));
    auto* status = controller->changingCell->GetBehaviour<ChangeStatusSlider>();
    // The slider still stands at its maximum after two frames, as drifting is switched off for
    // such values.
    EXPECT_EQ(status->slider->value(), 1.0f);
    status->holdedOnce = true;
    // At 0 the weather is dust, and x is 0 too, so this is where a blend divided by x would give
    // NaN. NaN equals nothing, so the comparison with 0 below would catch it.
    status->slider->SetValue(0.0f);
    Frames(1);
    EXPECT_EQ(controller->weather, weatherStatus::dust);
    EXPECT_EQ(status->dustImage->color.a, 0.0f);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

}  // namespace
}  // namespace app::testing
