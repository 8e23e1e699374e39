/*
 * Takes the smaller of the full width and 9/16 of the height, then centres it: 1920 x 1080 gives
 * width 607 at x 656.
 */
#include "runner/windowed/portrait_view.h"

#include <algorithm>

namespace runner {

PortraitView FitPortrait(int drawableWidth, int drawableHeight) {
    const int width = std::max(1, std::min(drawableWidth, drawableHeight * 9 / 16));
    return {std::max(0, (drawableWidth - width) / 2), width};
}

}  // namespace runner
