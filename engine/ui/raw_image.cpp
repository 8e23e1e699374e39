/*
 * Registers the texture and its shown part as named fields.
 */
#include "engine/ui/raw_image.h"


namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
