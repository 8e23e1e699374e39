#pragma once
// Texts of the menus and popups, and buttons that carry one, on top of the shared UI
// helpers. Labels never take touches: a press on one goes to the button beneath.

#include "content/ui_builder.h"
#include "engine/ui/text.h"

namespace content {

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                    const char* text, int fontSize, engine::Color color = {0.1f, 0.1f, 0.12f, 1.0f});

engine::Button& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                               const char* text, engine::Color face = {0.95f, 0.95f, 0.95f, 0.95f});

}  // namespace content
