#pragma once
// The touch-area test the front ends install in the gesture service: a screen point lies on
// a gesture's touch area when the ray through it, from the topmost screen camera that draws
// the area's layer, first meets a collider of the area object or of an object below it (a
// diorama standing on the area is part of what the finger touches).
//
//   scene.Service<GestureSystem>().SetTouchAreaTest(CameraRayTouchAreaTest(scene));

#include "engine/input/gesture_system.h"

namespace engine {

// The scene must outlive the test.
TouchAreaTest CameraRayTouchAreaTest(Scene& scene);

}  // namespace engine
