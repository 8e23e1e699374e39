#pragma once
// The paper a book view is turning, as strips of quads: it swings about the spine and its
// free edge lags behind the part near the spine, so the paper visibly bends while it turns.
// Strips still facing the viewer show the paper's front, those turned past upright its back.

#include <vector>

#include "engine/core/math.h"
#include "engine/gl/sprite_batch.h"
#include "engine/ui/screen_rect.h"

namespace engine::gl {

struct CurlPaper {
    ScreenRect page;  // the right-hand page the paper lies on before a forward turn
    float progress;   // 0 at the start of the turn, 1 at its end
    bool forward;     // right to left
    Vec4 frontUv;     // the front sprite's lower left (xy) and upper right (zw)
    Vec4 backUv;
    Color color;
};

// Appends the strips, shaded darker where the paper stands up, to `front` and `back`.
void AppendCurl(const CurlPaper& paper, std::vector<SpriteVertex>& front, std::vector<SpriteVertex>& back);

}  // namespace engine::gl
