#include "content/ui/labels.h"

#include <algorithm>

namespace content {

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

engine::Button& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                               const char* text, engine::Color face) {
    engine::Button& button = ButtonObject(scene, parent, name, rect, face);
    const int fontSize = static_cast<int>(std::min(rect.size.y * 0.35f, 56.0f));
    Label(scene, button.object(), "Label", fullScreen, text, fontSize);
    return button;
}

}  // namespace content
