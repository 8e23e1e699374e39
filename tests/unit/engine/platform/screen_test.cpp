#include "engine/platform/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Screen, KeepsTheLastUsableSize) {
    Screen screen(1080, 1920);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    EXPECT_FLOAT_EQ(screen.aspect(), 0.5625f);

    screen.SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(screen.aspect(), 1920.0f / 1080.0f);
    // A minimised window reports a zero size; readers must never see it.
    screen.SetSize(0, 0);
    screen.SetSize(800, -1);
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);

    Screen unusable(0, 0);
    EXPECT_GT(unusable.width(), 0);
    EXPECT_GT(unusable.height(), 0);
}

}  // namespace
}  // namespace engine
