#include <gtest/gtest.h>

#include "app/core/object_locator.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class MainControllerTest : public AppFixture, public ::testing::Test {};

TEST_F(MainControllerTest, BuildsAPageUnderTheAnchorAndTearsItDown) {
    Frames(1);
    controller->page = pageStatus::airport;
    controller->weather = weatherStatus::dust;
    Frames(1);
    ASSERT_TRUE(controller->pageCell);
    EXPECT_EQ(controller->pageCell->name(), "AirportScene");
    EXPECT_EQ(controller->pageCell->parent(), &Named("MakingCell"));
    EXPECT_EQ(controller->effectCell->parent(), &Named("MakingCell"));
    EXPECT_EQ(controller->changingCell->parent(), &Named("Effect2D"));
    EXPECT_EQ(controller->changingCell->siblingIndex(), 0u);
    EXPECT_EQ(controller->weather, weatherStatus::sunny);

    controller->page = pageStatus::none;
    Frames(2);
    EXPECT_FALSE(controller->pageCell);
    EXPECT_FALSE(controller->effectCell);
    EXPECT_FALSE(controller->changingCell);
}

}  // namespace
}  // namespace app::testing
