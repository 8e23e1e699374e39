// The same page drawn at both ends of its status slider must be told apart at a glance:
// the clear day bright and contrasted, the dust day under a brown-grey haze with motes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/platform/screen_service.h"
#include "engine/platform/settings_service.h"
#include "engine/render/render_system.h"
#include "engine/ui/slider.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

// One drawn frame, four bytes to a pixel with red first; the measures below take the pixel count
// from the buffer's size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class WeatherLookTest : public ::testing::Test, public AppFixture {
protected:
    // A machine without a usable renderer skips the test and shows the reason. The fixed screen
    // size gives both pictures the same number of pixels.
    void SetUp() override {
        std::string error;
        context_ = engine::gl::EglContext::CreateSurfaceless(error);
        // The backend is created only once there is a context, so the single null check on
        // backend_ covers both failures.
        if (context_ != nullptr) backend_ = engine::gl::GlRenderBackend::Create(error);
        if (backend_ == nullptr) GTEST_SKIP() << "no OpenGL ES renderer: " << error;
        scene.Service<engine::ScreenService>().screen().SetSize(360, 640);
    }

    // The airport opened from the menu, its slider held at `value` for a few seconds.
    Picture AirportAt(float value) {
        ChangeStatusSlider& status = *controller->changingCell->GetBehaviour<ChangeStatusSlider>();
        // Marks the slider as already held, so that the value set next is what the following
        // frames work with.
        status.holdedOnce = true;
        status.slider->SetValue(value);
        Frames(240);
        engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
        // The context must be current on this thread before the backend makes any GL calls.
        context_->MakeCurrent();
        // The GL backend is lent to the render system for one drawing only. Swapping it back
        // restores the backend that Frames runs with and returns ownership to backend_, which the
        // next call needs again.
        std::unique_ptr<engine::RenderBackend> previous = render.ReplaceBackend(std::move(backend_));
        render.RenderCameras();
        backend_ = render.ReplaceBackend(std::move(previous));
        const engine::RenderTarget& screen = render.screenTarget();
        // The picture owns its pixels, so drawing the second one cannot overwrite the first.
        return {screen.width(), screen.height(), screen.pixels()};
    }

    // Declared before backend_ so that it is destroyed after it: the backend's GL objects are
    // released while their context still exists.
    std::unique_ptr<engine::gl::EglContext> context_;
    std::unique_ptr<engine::RenderBackend> backend_;
};

// Weighted brightness of one pixel, using the Rec. 709 factors for red, green and blue. They add
// up to 1, so the result stays within 0 to 255, and alpha is left out.
float Luminance(const Picture& p, std::size_t pixel) {
    return 0.2126f * p.rgba[pixel * 4] + 0.7152f * p.rgba[pixel * 4 + 1] + 0.0722f * p.rgba[pixel * 4 + 2];
}

// Standard deviation of the luminance, used as a measure of contrast. For a picture half at 0 and
// half at 200 the mean is 100 and the mean square 20000, so the spread is the root of 20000 -
// 10000, which is 100.
float LuminanceSpread(const Picture& p) {
    const std::size_t n = p.rgba.size() / 4;
    double sum = 0.0;
    double squares = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double l = Luminance(p, i);
        sum += l;
        squares += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    // On an even picture, rounding can push the difference slightly below zero, and the root would
    // then be NaN; hence the lower bound of 0.
    return static_cast<float>(std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean)));
}

TEST_F(WeatherLookTest, TheClearAndTheDustEndOfTheSliderAreUnmistakable) {
    // No slider help: it would hold the slider still.
    scene.Service<engine::SettingsService>().store().SetInt("airportExp", 1);
    Frames(2);
    Click("btn_Page1");
    Frames(2);
    ASSERT_EQ(controller->page, pageStatus::airport);
    const Picture clear = AirportAt(1.0f);
    const Picture dusty = AirportAt(0.0f);
    // Makes sure the low end really reached the dust weather before the pictures are compared.
    ASSERT_EQ(controller->weather, weatherStatus::dust);
    // The loop below indexes both buffers with one counter, so their sizes must agree.
    ASSERT_EQ(clear.rgba.size(), dusty.rgba.size());

    double difference = 0.0;
    for (std::size_t i = 0; i < clear.rgba.size(); i += 4) {
        // The bytes are promoted to int before subtracting, so a darker clear channel gives a
        // negative number, not a wrapped one. Alpha is skipped.
        for (std::size_t c = 0; c < 3; ++c) difference += std::abs(clear.rgba[i + c] - dusty.rgba[i + c]);
    }
    // Divides by three channels per pixel: 360 by 640 is 230400 pixels, or 691200 samples.
    difference /= static_cast<double>(clear.rgba.size() / 4 * 3);
    EXPECT_GE(difference, 40.0) << "mean difference per channel, of 255";
    EXPECT_GT(LuminanceSpread(clear), LuminanceSpread(dusty)) << "the clear day has the more contrast";
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

}  // namespace
}  // namespace app::testing
