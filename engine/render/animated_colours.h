#pragma once
// Connects animation colour curves to renderers: a curve on "_Color" of an object
// reads and writes the colour of that object's renderer's own material instances,
// never the shared materials.

namespace engine {

class Scene;

void ConnectAnimatedColours(Scene& scene);

}  // namespace engine
