/*
 * Drives the main controller as the app does, by writing its page and weather or clicking buttons,
 * then stepping frames and reading which objects exist, are active or sit under which parent.
 * Written values take effect in the next frame, so nearly every check follows a Frames call.
 * Opening a page creates three objects that live and die together: the page, its weather effect
 * and its slider. The overlay outlives them, and the tests check what each transition leaves
 * behind in it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/object_locator.h"
#include "app/scenes/field/field_scene.h"
#include "app/scenes/park/particle_layer.h"
#include "app/tracking/trackable_handler.h"
#include "app/ui/change_status_slider.h"
#include "app/ui/explane_cell_config.h"
#include "app/ui/ui_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

// Overlay() finds a scene object that stays when pages close, while Effect() goes through the
// page's own effect cell and may be called only while a page is shown.
class MainControllerTest : public AppFixture, public ::testing::Test {
protected:
    ObjectLocator& Overlay() { return *Named("Effect2D").GetBehaviour<ObjectLocator>(); }
    ObjectLocator& Effect() { return *controller->effectCell->GetBehaviour<ObjectLocator>(); }
    bool Shown(const char* name) { return Named(name).activeSelf(); }
};

TEST_F(MainControllerTest, BuildsAPageUnderTheAnchorAndTearsItDown) {
    Frames(1);
    EXPECT_FALSE(Overlay().dustStencil->activeSelf());
    controller->page = pageStatus::airport;
    // Leftovers from an earlier page: opening one must put the weather back to sunny and clear
    // every played flag, so both are set to the opposite first.
    controller->weather = weatherStatus::dust;
    controller->ifPlayed.fill(true);
    Frames(1);
    ASSERT_TRUE(controller->pageCell);
    EXPECT_EQ(controller->pageCell->name(), "AirportScene");
    EXPECT_EQ(controller->pageCell->parent(), &Named("MakingCell"));
    EXPECT_EQ(controller->effectCell->parent(), &Named("MakingCell"));
    EXPECT_EQ(controller->changingCell->parent(), &Named("Effect2D"));
    // Index 0 puts the slider ahead of the overlay's other children.
    EXPECT_EQ(controller->changingCell->siblingIndex(), 0u);
    EXPECT_EQ(controller->weather, weatherStatus::sunny);
    EXPECT_TRUE(std::none_of(controller->ifPlayed.begin(), controller->ifPlayed.end(), [](bool b) { return b; }));
    EXPECT_TRUE(Overlay().dustStencil->activeSelf());
    EXPECT_TRUE(Overlay().coverFull->activeSelf());
    EXPECT_TRUE(Effect().sunnyStencil->activeSelf());
    EXPECT_FALSE(Effect().dustStencil->activeSelf());
    EXPECT_TRUE(Shown("btn_Pause"));
    EXPECT_FALSE(Shown("btn_CloseScan"));

    controller->page = pageStatus::none;
    Frames(2);
    EXPECT_FALSE(controller->pageCell);
    EXPECT_FALSE(controller->effectCell);
    EXPECT_FALSE(controller->changingCell);
    EXPECT_FALSE(Overlay().dustStencil->activeSelf());
    // The cover came with the page's slider and went with it.
    EXPECT_FALSE(Overlay().coverFull);
    EXPECT_FALSE(Shown("btn_Pause"));
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

// A page template that lacks a part the controller needs: one fault line naming the
// field, however many frames follow, and the app goes on to build the next page.
TEST(MainControllerFaults, APageTemplateLackingARequiredPartIsLoggedOnceAndTheAppGoesOn) {
    struct Case {
        // A pointer to member picks which of the controller's templates the case replaces with an
        // empty object.
        engine::Ref<engine::GameObject> MainController::*bareTemplate;
        const char* fault;
    };
    for (const Case& c : {Case{&MainController::airportScene, "field 'pageCell': 'Bare' has no Diorama"},
                          Case{&MainController::effectSlider, "field 'changingCell': 'Bare' has no ChangeStatusSlider"}}) {
        // Each case gets its own app, so the fault list starts empty and the replaced template
        // does not carry over.
        AppFixture app;
        app.controller->*c.bareTemplate = app.scene.CreateTemplate("Bare").handle();
        app.Frames(1);
        app.controller->page = pageStatus::airport;
        // The page stays requested for all five frames, so a controller that retried the failed
        // build would log the fault repeatedly. Comparing the whole list below also rules out any
        // other fault.
        app.Frames(5);
        const std::string where = "MainController.Update on '" + app.controller->object().name() + "': ";
        EXPECT_EQ(app.Faults(), std::vector<std::string>{where + c.fault});

        app.controller->page = pageStatus::park;
        app.Frames(2);
        ASSERT_TRUE(app.controller->pageCell) << c.fault;
        EXPECT_EQ(app.controller->pageCell->name(), "ParkScene");
        EXPECT_EQ(app.Faults().size(), 1u) << app.Faults().back();
    }
}

TEST_F(MainControllerTest, AnotherPageReplacesTheShownOneUnderTheOffTargetAnchor) {
    Frames(1);
    controller->page = pageStatus::park;
    Frames(1);
    // This handle is kept to show that the old page is gone: it tests false once its object is
    // destroyed. The single frame below has to do both the teardown and the new build, as the page
    // never passes through none.
    const engine::Ref<engine::GameObject> park = controller->pageCell;
    controller->page = pageStatus::field;
    Frames(1);
    EXPECT_FALSE(park);
    EXPECT_EQ(controller->pageCell->name(), "FieldScene");
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
    EXPECT_EQ(controller->changingCell->name(), "EffectRemoving");
    auto* field = controller->pageCell->GetBehaviour<FieldScene>();
    EXPECT_EQ(field->mainController, controller->handle());
    // Both sides are converted to handles of the common base type, so the comparison is about
    // which behaviour they refer to and not about their declared types.
    EXPECT_EQ(engine::Ref<engine::Behaviour>(field->sController),
              engine::Ref<engine::Behaviour>(controller->changingCell->GetBehaviour<ChangeStatusSlider>()->handle()));
}

TEST_F(MainControllerTest, WeatherChangesReachOnlyAShownDiorama) {
    Frames(1);
    // No diorama: the change is forgotten, not applied when a page comes.
    controller->weather = weatherStatus::dust;
    Frames(1);
    // The previous value catches up even with nothing to show, so no difference is left over to be
    // applied when the next page opens.
    EXPECT_EQ(controller->weatherPrev, weatherStatus::dust);

    controller->page = pageStatus::park;
    Frames(1);
    // With the slider off, the weather values that follow come from the test alone.
    DisableSlider();
    controller->weather = weatherStatus::dust;
    Frames(1);
    EXPECT_FALSE(Overlay().coverFull->activeSelf());
    EXPECT_FALSE(Effect().sunnyStencil->activeSelf());
    EXPECT_TRUE(Effect().dustStencil->activeSelf());

    // Changed and changed back between two frames: nothing happens.
    controller->weather = weatherStatus::sunny;
    // Changes are found by comparing values once per frame, so only the last write before a frame
    // counts. Here that equals the weather already shown.
    controller->weather = weatherStatus::dust;
    Frames(1);
    EXPECT_TRUE(Effect().dustStencil->activeSelf());

    controller->weather = weatherStatus::sunny;
    Frames(1);
    EXPECT_TRUE(Overlay().coverFull->activeSelf());
    EXPECT_TRUE(Effect().sunnyStencil->activeSelf());
    EXPECT_FALSE(Effect().dustStencil->activeSelf());
}

TEST_F(MainControllerTest, OffTargetShowsTheCloseButtonAndLowersTheClearSky) {
    Frames(1);
    controller->page = pageStatus::airport;
    Frames(1);
    controller->OffTarget();
    Frames(1);
    EXPECT_TRUE(controller->offTarget);
    EXPECT_TRUE(Shown("btn_CloseScan"));
    // The clear sky sits one unit lower in its parent's space while off target.
    EXPECT_EQ(Effect().sunnyStencil->transform().localPosition(), engine::Vec3(0.0f, -1.0f, 0.0f));

    Click("btn_CloseScan");
    Frames(2);
    EXPECT_FALSE(controller->offTarget);
    EXPECT_FALSE(Shown("btn_CloseScan"));
}

TEST_F(MainControllerTest, GravityPointsDownTheDiorama) {
    Frames(1);
    controller->page = pageStatus::field;
    Named("MakingCell").transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Frames(1);
    // The expected value is read from the page after the frame, so it follows whatever orientation
    // the page ended up with. An upright page would give (0, -981, 0). The length check below
    // holds independently of the direction.
    const engine::Vec3 expected = controller->pageCell->transform().up() * -981.0f;
    const engine::Vec3 gravity = scene.Service<engine::PhysicsWorld>().gravity();
    EXPECT_NEAR(gravity.x, expected.x, 1e-3f);
    EXPECT_NEAR(gravity.y, expected.y, 1e-3f);
    EXPECT_NEAR(gravity.z, expected.z, 1e-3f);
    EXPECT_NEAR(glm::length(gravity), 981.0f, 1e-2f);
}

TEST_F(MainControllerTest, ParticleLayersFaceTheCamera) {
    Frames(1);
    Named("ARCamera").transform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    controller->page = pageStatus::park;
    Frames(1);
    DisableSlider();
    // The dust layer is active only in dust.
    controller->weather = weatherStatus::dust;
    Frames(1);
    auto layers = controller->effectCell->GetBehavioursInChildren<ParticleLayer>(false);
    // Without this the loop below would pass on an empty list and check nothing.
    ASSERT_FALSE(layers.empty());
    const engine::Quat camera = Named("ARCamera").transform().rotation();
    // The dot product of two unit quaternions is the cosine of half the angle between them, so 1
    // means the same rotation. A layer 10 degrees off would give about 0.996, far outside the
    // tolerance.
    for (ParticleLayer* layer : layers) EXPECT_NEAR(glm::dot(layer->transform().rotation(), camera), 1.0f, 1e-5f);
}

TEST_F(MainControllerTest, CloseReturnsToTheBookOnlyForAPageOpenedFromTheMenu) {
    StartScanning();
    controller->page = pageStatus::airport;
    // This flag marks the page as opened from the menu, and it alone decides where the close
    // button leads. Closing must clear it again, or the scanned page further down would also
    // return to the book.
    controller->isPagePressed = true;
    Frames(1);
    controller->OffTarget();
    Frames(1);
    Click("btn_CloseScan");
    // The menu is switched on within the click itself, so no frame is needed before these checks.
    // The help cell is checked only after a further frame.
    EXPECT_TRUE(Shown("MainCell"));
    EXPECT_TRUE(Shown("BookPrevCell"));
    EXPECT_FALSE(controller->isPagePressed);
    Frames(1);
    EXPECT_FALSE(controller->baseExplaneCell);

    // A scanned page closes into scanning: the menu stays hidden, the help stays.
    Click("btn_Scan");
    controller->page = pageStatus::park;
    Frames(1);
    controller->OffTarget();
    Frames(1);
    Click("btn_CloseScan");
    Frames(1);
    EXPECT_FALSE(Shown("MainCell"));
    EXPECT_TRUE(controller->baseExplaneCell);
    EXPECT_EQ(controller->page, pageStatus::none);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(MainControllerTest, HomeTearsDownAndSwitchesTrackingOff) {
    StartScanning();
    See("brochure_c", 3);
    Click("btn_Home");
    Frames(2);
    EXPECT_FALSE(controller->pageCell);
    EXPECT_TRUE(Shown("MainCell"));
    EXPECT_FALSE(controller->baseExplaneCell);
    // Passing true takes in inactive targets as well; without them the switched-off ones would be
    // missing and the loop would have nothing to check.
    for (TrackableHandler* target : Named("DatasetLoader").GetBehavioursInChildren<TrackableHandler>(true)) {
        EXPECT_FALSE(target->object().activeSelf());
    }
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(MainControllerTest, ThePageChangeHidesTheBasicHelpAndItsButtonWhileAPageIsShown) {
    Frames(1);
    controller->CreateBaseBack(Named("ScanCell").handle());
    auto* help = controller->baseExplaneCell->GetBehaviour<ExplaneCellConfig>();
    // The two ways of creating the help differ in this flag: CreateBaseBack sets it, while
    // CreateBaseExplane, used at the end of the test, leaves it false.
    EXPECT_TRUE(help->deactivateImmadiate);
    controller->page = pageStatus::park;
    Frames(1);
    EXPECT_FALSE(help->explaneCell->activeSelf());
    EXPECT_FALSE(help->openButton->activeSelf());
    controller->page = pageStatus::none;
    Frames(1);
    EXPECT_TRUE(help->openButton->activeSelf());

    const engine::Ref<engine::GameObject> first = controller->baseExplaneCell;
    // Creating the help again while one exists replaces it, so the old handle must be empty after
    // the next frame and the controller must hold the new one.
    controller->CreateBaseExplane(Named("ScanCell").handle());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(controller->baseExplaneCell->GetBehaviour<ExplaneCellConfig>()->deactivateImmadiate);
}

}  // namespace
}  // namespace app::testing
