#pragma once
// The help popups: the basic help template that the main controller copies over the scan
// screen, and the slider help that each page's slider template carries. Both are a panel
// with up to three pictures, the buttons "btn_Confirm", "btn_DontShow", "btn_Close" and
// the show-help button "btn_ShowHelp", run by an ExplaneCellConfig on the panel.

#include "engine/core/scene.h"

namespace content {

engine::GameObject& BasicHelpTemplate(engine::Scene& scene);

// The slider help as the last child of a slider template's root, showing `picture` (a
// generated help picture's file name): each page's help shows that page's diorama.
engine::GameObject& SliderHelp(engine::Scene& scene, engine::GameObject& sliderRoot, const char* picture);

}  // namespace content
