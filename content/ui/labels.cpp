/*
 * Builds the text labels and text-carrying buttons on top of the shared UI helpers. Both button
 * builders start from ButtonObject, swap its image for a rounded sprite of the same size, set the
 * state tints, then add a stretched child made by Label. TextColourOn picks that child's colour
 * from the face colour, so a new face needs no matching text colour.
 */
#include "content/ui/labels.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Undoes the sRGB curve of one channel, because the luminance weights hold for linear light only.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

// The WCAG contrast ratio, from 1 for equal luminances to 21 for black on white; the argument
// order does not matter.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Pressed darkens by a tenth; disabled fades to 40%.
void ThemeStates(engine::Button& button) {
    button.pressedColor = {0.9f, 0.9f, 0.9f, 1.0f};
    button.disabledColor = {1.0f, 1.0f, 1.0f, 0.4f};
}

}  // namespace

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                    const char* text, int fontSize, engine::Color color) {
    auto& label = UIObject(scene, parent, name, rect).AddBehaviour<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::middleCenter;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

engine::Color TextColourOn(engine::Color background) {
    const float l = Luminance(background);
    // White wins a tie.
    return Contrast(l, 1.0f) >= Contrast(l, Luminance(theme::ink)) ? theme::white : theme::ink;
}

engine::Button& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                               const char* text, engine::Color face) {
    engine::Button& button = ButtonObject(scene, parent, name, rect, face);
    // Half the height is the largest radius that fits, so buttons lower than 48 become pills.
    const float radius = std::min(24.0f, rect.size.y * 0.5f);
    button.object().GetBehaviour<engine::Image>()->sprite = theme::RoundedSprite(rect.size.x, rect.size.y, radius, true);
    ThemeStates(button);
    // The text grows with the button up to the theme's size: a height of 120 asks for 36.
    const int fontSize = static_cast<int>(std::min(rect.size.y * 0.3f, static_cast<float>(theme::buttonSize)));
    Label(scene, button.object(), "Label", fullScreen, text, fontSize, TextColourOn(face));
    return button;
}

engine::Button& IconButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                           const char* icon, engine::Color face) {
    engine::Button& button = ButtonObject(scene, parent, name, rect, face);
    const float side = std::min(rect.size.x, rect.size.y);
    // Half the shorter side makes a square rect a full circle: 150 by 150 gets radius 75 and an
    // icon of size 54.
    button.object().GetBehaviour<engine::Image>()->sprite = theme::RoundedSprite(rect.size.x, rect.size.y, side * 0.5f, true);
    ThemeStates(button);
    Label(scene, button.object(), "Label", fullScreen, icon, static_cast<int>(side * 0.36f), TextColourOn(face));
    return button;
}

}  // namespace content
