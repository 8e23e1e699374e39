#pragma once
// One colour variation of a park person: a colour per material slot of its body. An entry
// whose alpha is exactly 1 replaces that slot's colour; any other entry leaves it alone.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace app {

struct Colors {
    std::vector<engine::Color> colors = std::vector<engine::Color>(7, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});

    static void Reflect(engine::TypeBuilder<Colors>& t) { t.Field("colors", &Colors::colors); }
};

}  // namespace app
