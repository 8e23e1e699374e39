/*
 * Registers the three object references under their field names, so reflection can reach them.
 */
#include "app/core/object_locator.h"

namespace app {

void ObjectLocator::Reflect(engine::TypeBuilder<ObjectLocator>& t) {
    t.Field("sunnyStencil", &ObjectLocator::sunnyStencil);
    t.Field("dustStencil", &ObjectLocator::dustStencil);
    t.Field("coverFull", &ObjectLocator::coverFull);
}

}  // namespace app
