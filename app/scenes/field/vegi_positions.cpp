/*
 * Puts the holder's first child back at a set local position and rotation on each update,
 * overriding other movement; a holder without children does nothing.
 */
#include "app/scenes/field/vegi_positions.h"

namespace app {

void VegiPositions::Reflect(engine::TypeBuilder<VegiPositions>& t) {
    t.Field("childPosition", &VegiPositions::childPosition);
    t.Field("childRotation", &VegiPositions::childRotation);
}

void VegiPositions::Update() {
    if (object().childCount() == 0) return;
    engine::Transform& child = object().child(0).transform();
    child.SetLocalPosition(childPosition);
    child.SetLocalEulerAngles(childRotation);
}

}  // namespace app
