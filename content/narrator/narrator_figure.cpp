/*
 * Assembles the narrator from three drawn pieces, a hand, a body and a mouth, under one root rect
 * on the overlay, starting out of view. NarratorPose gets handles to the root and the moving
 * pieces with the two ends of each path, and the clips of NarratorController drive its fields
 * through the returned Animator.
 */
#include "content/narrator/narrator_figure.h"

#include "app/core/narrator_pose.h"
#include "content/narrator/narrator_art.h"
#include "content/narrator/narrator_motion.h"
#include "content/ui_builder.h"
#include "engine/ui/image.h"

namespace content {

namespace {

using engine::Vec2;

constexpr Vec2 figureSize{200.0f, 250.0f};
// Anchored at the lower left corner, just above the caption strip and below where a
// diorama shown off the page ends.
constexpr Vec2 shownAt{24.0f + figureSize.x / 2.0f, 404.0f + figureSize.y / 2.0f};
// A full figure width left of the edge at the height of shownAt, so the centre runs level from x =
// -200 to x = 124 at y = 529.
constexpr Vec2 hiddenAt{-figureSize.x, shownAt.y};
constexpr Vec2 handDown{80.0f, -34.0f};
constexpr Vec2 handUp{98.0f, 34.0f};

constexpr engine::Color plain{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

engine::Animator& BuildNarrator(engine::Scene& scene, engine::GameObject& overlay) {
    const NarratorArt art = DrawNarratorArt();
    engine::GameObject& narrator =
        UIObject(scene, overlay, "Narrator", {{0.0f, 0.0f}, {0.0f, 0.0f}, hiddenAt, figureSize});
    engine::Image& hand = ImageObject(scene, narrator, "NarratorHand", Centred(handDown.x, handDown.y, 54.0f, 54.0f),
                                      plain, false);
    hand.sprite = art.hand;
    engine::Image& body = ImageObject(scene, narrator, "NarratorBody", fullScreen, plain, false);
    body.sprite = art.body;
    engine::Image& mouth = ImageObject(scene, narrator, "NarratorMouth", Centred(0.0f, -38.0f, 54.0f, 32.0f), plain, false);
    mouth.sprite = art.mouth;

    auto& pose = narrator.AddBehaviour<app::NarratorPose>();
    pose.figure = narrator.GetBehaviour<engine::UIRect>()->handle();
    pose.mouthRect = mouth.object().GetBehaviour<engine::UIRect>()->handle();
    pose.handRect = hand.object().GetBehaviour<engine::UIRect>()->handle();
    pose.hiddenPosition = hiddenAt;
    pose.shownPosition = shownAt;
    pose.handDown = handDown;
    pose.handUp = handUp;
    // The Animator joins NarratorPose on the root, the behaviour whose enter, mouth and wave the
    // clips set.
    return narrator.AddBehaviour<engine::Animator>(NarratorController());
}

}  // namespace content
