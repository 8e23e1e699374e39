#pragma once
// Pictures are decoded or painted when first drawn, and the first screen draws many at once.
// This makes the pixels of the pictures on the active images on a worker while the first
// frame is stepped, so drawing that frame waits less for them; a picture the worker has not
// reached yet is made by whoever draws it first.

#include <memory>
#include <thread>
#include <vector>

namespace engine {
class Scene;
class Texture;
}

namespace runner {

class PictureWarmup {
public:
    // Looks at the scene now; the worker holds the pictures it makes.
    explicit PictureWarmup(const engine::Scene& scene);
    ~PictureWarmup();
    PictureWarmup(const PictureWarmup&) = delete;
    PictureWarmup& operator=(const PictureWarmup&) = delete;

private:
    std::vector<std::shared_ptr<const engine::Texture>> pictures_;
    std::thread worker_;
};

}  // namespace runner
