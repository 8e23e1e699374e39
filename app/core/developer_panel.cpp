// The hidden developer panel of the main controller: quick taps on an inconspicuous button
// unlock it, and its mode button then toggles a stored slider mode, flashing the panel in
// the mode's colour.

#include <algorithm>
#include <string>

#include "app/core/main_controller.h"
#include "engine/platform/settings_service.h"

namespace app {

using engine::Color;
using engine::Image;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Text;

namespace {

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Frame times overshoot, so the ratio can pass 1: 1.02 s of a 1 s fade counts as 1 and lands on
// `to`.
Color LerpClamped(const Color& from, const Color& to, float t) { return engine::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)); }

// Puts the whole number in place of each '#', not one digit per sign: with 12, "# left" becomes
// "12 left" and "##" becomes "1212".
std::string ReplaceHashes(const std::string& message, int count) {
    std::string out;
    for (char c : message) {
        if (c == '#') {
            out += std::to_string(count);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void MainController::ReflectDeveloperPanel(engine::TypeBuilder<MainController>& t) {
    t.Field("tempDevUnlock", &MainController::tempDevUnlock);
    t.Field("tempSliderChangable", &MainController::tempSliderChangable);
    t.Field("tempSliderTextInfo", &MainController::tempSliderTextInfo);
    t.Field("tempSliderChangableParent", &MainController::tempSliderChangableParent);
    t.Field("tempUnlockDev", &MainController::tempUnlockDev);
    t.Field("tempInfoZero", &MainController::tempInfoZero);
    t.Field("tempInfoOne", &MainController::tempInfoOne);
    t.Field("tempColorZero", &MainController::tempColorZero);
    t.Field("tempColorOne", &MainController::tempColorOne);
    t.Field("tempColorTwo", &MainController::tempColorTwo);
    t.Field("tempColorZeroOpaque", &MainController::tempColorZeroOpaque);
    t.Field("tempColorOneOpaque", &MainController::tempColorOneOpaque);
    t.Field("tempColorTwoOpaque", &MainController::tempColorTwoOpaque);
    t.Field("tempTextOpaque", &MainController::tempTextOpaque);
    t.Field("tempColorZeroTrans", &MainController::tempColorZeroTrans);
    t.Field("tempColorOneTrans", &MainController::tempColorOneTrans);
    t.Field("tempColorTwoTrans", &MainController::tempColorTwoTrans);
    t.Field("tempTextTrans", &MainController::tempTextTrans);
    t.ReadOnly("devCount", &MainController::devCount);
    t.Field("devCountProg", &MainController::devCountProg);
    t.ReadOnly("unlockDevProgress", &MainController::unlockDevProgress);
    t.ReadOnly("tempChangeCor", &MainController::tempChangeCor);
    t.Field("sliderStatus", &MainController::sliderStatus);
    t.Field("tempDevWait", &MainController::tempDevWait);
    t.Field("tempTimeWait", &MainController::tempTimeWait);
    t.Field("tempTimeFade", &MainController::tempTimeFade);
    t.Op("UnlockDeveloper", &MainController::UnlockDeveloper);
    t.Op("Temp_SetSliderBtn", &MainController::Temp_SetSliderBtn);
    t.Op("Temp_ChangableSlider", &MainController::Temp_ChangableSlider);
}

// Counts taps that follow each other quickly. Each tap stops the running wait, which would
// otherwise reset the count. With `devCount` 5, four taps bring `devCountProg` to 4, and the fifth
// finds 5 == 4 + 1 and unlocks.
void MainController::UnlockDeveloper() {
    StopRoutine(unlockDevProgress);
    if (devCount == devCountProg + 1) {
        // The wait just stopped may have left its hint half faded, so the text is hidden here.
        tempSliderTextInfo->color = tempTextTrans;
        tempDevUnlock->onClick.RemoveAllListeners();
        scene().Service<engine::SettingsService>().store().SetInt("UnlockDev", 1);
        // Hands touches over: the unlock button stops receiving them and the mode button starts.
        tempDevUnlock->object().GetBehaviour<Image>()->raycastTarget = false;
        tempSliderChangable->object().GetBehaviour<Image>()->raycastTarget = true;
        return;
    }
    ++devCountProg;
    unlockDevProgress = StartRoutine(UnlockDevCor());
}

Routine MainController::UnlockDevCor() {
    float elapsed = 0.0f;
    // The hint stays hidden for the first half of the taps. With `devCount` 5 it appears from the
    // third tap, which shows 2 left.
    const bool counting = devCountProg > devCount / 2;
    if (counting) {
        tempSliderTextInfo->color = tempTextOpaque;
        tempSliderTextInfo->text = ReplaceHashes(tempUnlockDev, devCount - devCountProg);
    }
    // Runs without a hint too, since this wait is also the time limit for the next tap.
    while (elapsed < tempDevWait) {
        elapsed += scene().time().deltaTime;
        if (counting) tempSliderTextInfo->color = LerpClamped(tempTextOpaque, tempTextTrans, elapsed / tempDevWait);
        co_await NextFrame();
    }
    tempSliderTextInfo->color = tempTextTrans;
    // Reached only when no further tap stopped the routine in time; the next tap then counts as
    // the first.
    devCountProg = 0;
    unlockDevProgress = {};
}

// Has to run once before the panel is used: the fades take their colours from here, and a second
// call would add the click listener again.
void MainController::Temp_SetSliderBtn() {
    const Ref<MainController> self = handle();
    tempSliderChangable->onClick.AddListener([self] { self->Temp_ChangableSlider(); });
    // Each mode colour gets a visible and a fully transparent form with equal RGB, so a fade
    // between them changes only the alpha.
    tempColorZeroOpaque = WithAlpha(tempColorZero, 0.75f);
    tempColorOneOpaque = WithAlpha(tempColorOne, 0.75f);
    tempColorTwoOpaque = WithAlpha(tempColorTwo, 0.75f);
    tempTextOpaque = {0.0f, 0.0f, 0.0f, 0.75f};
    tempColorZeroTrans = WithAlpha(tempColorZero, 0.0f);
    tempColorOneTrans = WithAlpha(tempColorOne, 0.0f);
    tempColorTwoTrans = WithAlpha(tempColorTwo, 0.0f);
    tempTextTrans = {0.0f, 0.0f, 0.0f, 0.0f};
    sliderStatus = scene().Service<engine::SettingsService>().store().GetInt("TempSlider");
}

void MainController::Temp_ChangableSlider() {
    std::vector<Ref<Image>> images;
    // Kept as handles because the fade lasts several frames, in which a control may be destroyed.
    for (Image* image : tempSliderChangableParent->GetBehavioursInChildren<Image>()) images.push_back(image->handle());
    std::vector<Ref<Text>> texts;
    for (Text* text : tempSliderChangableParent->GetBehavioursInChildren<Text>()) texts.push_back(text->handle());
    if (sliderStatus == 0) {
        sliderStatus = 1;
        tempSliderTextInfo->text = tempInfoOne;
    } else if (sliderStatus == 1 || sliderStatus == 2) {
        // Mode 2 is left but never entered by this button: 0 goes to 1, and both 1 and 2 go to 0.
        // Any other value stays as it is, with the text unchanged.
        sliderStatus = 0;
        tempSliderTextInfo->text = tempInfoZero;
    }
    scene().Service<engine::SettingsService>().store().SetInt("TempSlider", sliderStatus);
    // A fade still running would paint the same controls in the old mode's colour.
    StopRoutine(tempChangeCor);
    tempChangeCor = StartRoutine(Temp_ChangableFade(std::move(images), std::move(texts)));
}

// The lists are taken by value so that they live in the routine itself across its waits. The mode
// is read once at the start, so the colours hold for the whole fade.
Routine MainController::Temp_ChangableFade(std::vector<Ref<Image>> imgs, std::vector<Ref<Text>> txts) {
    const Color none{0.0f, 0.0f, 0.0f, 0.0f};
    Color opaque = none;
    Color trans = none;
    switch (sliderStatus) {
        case 0: opaque = tempColorZeroOpaque, trans = tempColorZeroTrans; break;
        case 1: opaque = tempColorOneOpaque, trans = tempColorOneTrans; break;
        case 2: opaque = tempColorTwoOpaque, trans = tempColorTwoTrans; break;
        // An unknown mode keeps both colours transparent, so only the texts flash.
        default: break;
    }
    // Controls removed meanwhile are skipped: the panel belongs to the scene, not to this routine.
    auto paint = [&](Color image, Color text) {
        for (const Ref<Image>& i : imgs) {
            if (i) i->color = image;
        }
        for (const Ref<Text>& t : txts) {
            if (t) t->color = text;
        }
    };
    paint(opaque, tempTextOpaque);
    for (float held = 0.0f; held < tempTimeWait;) {
        held += scene().time().deltaTime;
        co_await NextFrame();
    }
    // Halfway through, an alpha of 0.75 has dropped to 0.375. A fade time of zero skips the loop
    // and with it the division.
    for (float f = 0.0f; f < tempTimeFade;) {
        paint(LerpClamped(opaque, trans, f / tempTimeFade), LerpClamped(tempTextOpaque, tempTextTrans, f / tempTimeFade));
        f += scene().time().deltaTime;
        co_await NextFrame();
    }
    // The loop's last paint comes before the end of the fade, so this one makes the controls fully
    // transparent.
    paint(trans, tempTextTrans);
    tempChangeCor = {};
}

}  // namespace app
