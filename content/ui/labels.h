#pragma once
// Texts of the menus and popups, and buttons that carry one, on top of the shared UI
// helpers, in the app's look (content/ui/theme.h). Labels never take touches: a press on
// one goes to the button beneath.

#include "content/ui/theme.h"
#include "content/ui_builder.h"
#include "engine/ui/text.h"

namespace content {

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                    const char* text, int fontSize, engine::Color color = theme::ink);

// White or ink, whichever reads better on `background`.
engine::Color TextColourOn(engine::Color background);

// A rounded button with a soft shadow, its text (icons may lead it) in ink or white,
// whichever reads on `face`.
engine::Button& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                               const char* text, engine::Color face = theme::paper);

// A round floating button that carries one icon.
engine::Button& IconButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                           const char* icon, engine::Color face = theme::paper);

}  // namespace content
