/*
 * Draws a small scene through the offscreen writer, reads the PNG back and checks its size and
 * centre colour. It then confirms that the scene's render system still holds the null backend.
 * Where no picture can be drawn the test is skipped.
 */
#include "runner/headless/offscreen_picture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/file_io.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/png_codec.h"

namespace runner {
namespace {

TEST(OffscreenPicture, WritesWhatTheCamerasDrawAndLeavesTheNullRendererInPlace) {
    OffscreenPicture pictures;  // outlives the scene, as in the headless app
    engine::Scene scene;
    scene.log().SetEcho(false);
    // Width and height differ, so a picture with the two swapped would fail the size checks below.
    scene.Service<engine::ScreenService>().screen().SetSize(64, 32);
    engine::Camera& camera = scene.CreateObject("camera").AddBehaviour<engine::Camera>();
    camera.backgroundColor = engine::Color{1, 0, 0, 1};
    scene.Step(1.0f / 60.0f);

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "offscreen_picture_test.png";
    const std::string problem = pictures.Write(scene, file);
    // Only this one message, matched by its start, counts as a missing capability and skips the
    // test. Any other non-empty text fails the next assertion.
    if (problem.starts_with("no picture can be drawn here")) GTEST_SKIP() << problem;
    ASSERT_EQ(problem, "");

    std::string error;
    int errorNumber = 0;
    const auto bytes = engine::ReadFileContents(file, error, errorNumber);
    ASSERT_TRUE(bytes.has_value()) << error;
    const engine::PngDecodeResult png = engine::DecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_NE(png.texture, nullptr) << png.error;
    EXPECT_EQ(png.texture->width(), 64);
    EXPECT_EQ(png.texture->height(), 32);
    // Half of 64 by 32 is pixel 32, 16. The camera has nothing in front of it, so its red
    // background is expected; the tolerance of 0.01 leaves room for 8-bit rounding, whose step is
    // about 0.004.
    const engine::Color centre = png.texture->GetPixel(32, 16);
    EXPECT_NEAR(centre.r, 1.0f, 0.01f);
    EXPECT_NEAR(centre.g, 0.0f, 0.01f);

    // Later frames are drawn by the null renderer again.
    EXPECT_NE(dynamic_cast<engine::NullRenderBackend*>(&scene.Service<engine::RenderSystem>().backend()), nullptr);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace runner
