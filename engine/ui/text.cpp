#include "engine/ui/text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

Vec2 Text::alignmentPoint() const {
    const int i = static_cast<int>(alignment);
    // Enumerators run left to right within a row, rows from the top down.
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
