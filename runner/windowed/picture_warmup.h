#pragma once
// Pictures are decoded or painted when first drawn, and the first screen draws many at once.
// This makes their pixels on a few workers while the window opens and its first frame is stepped,
// so drawing waits less for them: first the pictures of the active images (the first screen
// shows those), then every other picture a behaviour holds, in the scene's order (screens
// not shown yet, the preview's pictures, help pictures), so later screens open without a
// wait either. A picture the worker has not reached yet is made by whoever draws it first.

#include <atomic>
#include <cstddef>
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
    // Looks at the scene now; the workers hold the pictures they make.
    explicit PictureWarmup(const engine::Scene& scene);
    ~PictureWarmup();
    PictureWarmup(const PictureWarmup&) = delete;
    PictureWarmup& operator=(const PictureWarmup&) = delete;

private:
    std::vector<std::shared_ptr<const engine::Texture>> pictures_;
    std::atomic<std::size_t> next_{0};  // the next picture a worker takes
    std::vector<std::thread> workers_;
};

}  // namespace runner
