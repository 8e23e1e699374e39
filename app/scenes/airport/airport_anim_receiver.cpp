/*
 * Collects the renderers, materials and particle systems below its object once in Awake, then
 * fades the materials between two stored colour sets. FadeIn and FadeOut both go through
 * StartFade, which keeps the current Fade routine in fadeCor; the routine advances fadeEllap each
 * frame and switches the shadow object and the emission along with the fade. PartEnable and
 * PartDisable switch the emission alone.
 */
#include "app/scenes/airport/airport_anim_receiver.h"

#include <algorithm>

namespace app {

using engine::Color;

void AirportAnimReceiver::Reflect(engine::TypeBuilder<AirportAnimReceiver>& t) {
    t.Field("shadowMaker", &AirportAnimReceiver::shadowMaker);
    t.Field("mesh", &AirportAnimReceiver::mesh);
    t.Field("rend", &AirportAnimReceiver::rend);
    t.Field("part", &AirportAnimReceiver::part);
    t.Field("colorWhite", &AirportAnimReceiver::colorWhite);
    t.Field("colorClear", &AirportAnimReceiver::colorClear);
    t.ReadOnly("fadeTime", &AirportAnimReceiver::fadeTime);
    t.Field("fadeEllap", &AirportAnimReceiver::fadeEllap);
    t.ReadOnly("fadeCor", &AirportAnimReceiver::fadeCor);
    t.Op("FadeIn", &AirportAnimReceiver::FadeIn);
    t.Op("FadeOut", &AirportAnimReceiver::FadeOut);
    t.Op("PartEnable", &AirportAnimReceiver::PartEnable);
    t.Op("PartDisable", &AirportAnimReceiver::PartDisable);
}

void AirportAnimReceiver::Awake() {
    for (engine::MeshRenderer* r : object().GetBehavioursInChildren<engine::MeshRenderer>()) {
        mesh.push_back(r->handle());
        for (const auto& material : r->materials()) rend.push_back(material);
    }
    for (engine::ParticleSystem* p : object().GetBehavioursInChildren<engine::ParticleSystem>()) {
        part.push_back(p->handle());
    }
    // Read before this receiver's first fade changes the materials, since a half-faded alpha would
    // otherwise count as opaque. Both lists share rend's index order, which SetColours relies on.
    for (const auto& material : rend) {
        const Color white = material->GetColor(engine::mainColorProperty);
        colorWhite.push_back(white);
        colorClear.push_back({white.r, white.g, white.b, 0.0f});
    }
}

void AirportAnimReceiver::FadeIn() { StartFade(true); }
void AirportAnimReceiver::FadeOut() { StartFade(false); }
void AirportAnimReceiver::PartEnable() { SetEmission(true); }
void AirportAnimReceiver::PartDisable() { SetEmission(false); }

void AirportAnimReceiver::StartFade(bool isIn) {
    // Two fades running at once would write competing colours to the same materials every frame,
    // so the old one is stopped first.
    if (fadeCor) {
        StopRoutine(fadeCor);
        fadeCor = {};
    }
    fadeCor = StartRoutine(Fade(isIn));
}

void AirportAnimReceiver::SetEmission(bool on) {
    for (const auto& p : part) {
        if (p) p->emission.enabled = on;
    }
}

void AirportAnimReceiver::SetColours(const std::vector<Color>& from, const std::vector<Color>& to, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    for (std::size_t i = 0; i < rend.size(); ++i) {
        rend[i]->SetColor(engine::mainColorProperty, engine::Lerp(from[i], to[i], clamped));
    }
}

// Always starts from the full start colour, whatever the materials show now, so a
// fade-out that interrupts a fade-in first jumps to opaque.
engine::Routine AirportAnimReceiver::Fade(bool isIn) {
    fadeEllap = 0.0f;
    shadowMaker->SetActive(true);
    if (isIn) SetEmission(true);
    const auto& from = isIn ? colorClear : colorWhite;
    const auto& to = isIn ? colorWhite : colorClear;
    while (fadeEllap < fadeTime) {
        SetColours(from, to, fadeEllap / fadeTime);
        fadeEllap += Time().deltaTime;
        co_await engine::NextFrame();
    }
    // The loop ends without writing t = 1: with 0.25 s frames and a fadeTime of 1 it writes t = 0,
    // 0.25, 0.5 and 0.75. Writing the end colour itself brings a fade-out to alpha exactly 0,
    // which AirportScene::IsAway compares against.
    for (std::size_t i = 0; i < rend.size(); ++i) rend[i]->SetColor(engine::mainColorProperty, to[i]);
    if (!isIn) {
        // The shadow and the particles go only once the object is fully transparent.
        shadowMaker->SetActive(false);
        SetEmission(false);
    }
}

}  // namespace app
