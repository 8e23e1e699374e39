#pragma once
// Shared fixtures of the tracker tests: three small target pictures, their models (computed
// once per test program, as that is the slow part), a dataset folder on disk, and camera
// frames that show a picture in a given placement.

#include <opencv2/core.hpp>

#include <filesystem>
#include <vector>

#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/target_model.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine::testing {

// BGR pictures of 480 x 360, the same every run.
const std::vector<cv::Mat>& TestPictures();

const std::vector<vision::TargetModel>& TestModels();

// A fresh folder under the system's temporary folder, removed at exit.
std::filesystem::path FreshFolder(const std::string& name);

// Writes a dataset of the test pictures ("target_a", "target_b", "target_c", 0.2 m wide) into
// `folder`, which is created.
void WriteTestDataset(const std::filesystem::path& folder);

// A 640 x 480 BGR frame: picture `target` placed by `placement` over a desk of other print,
// slightly blurred and grainy, or as `look` has it. `target` -1 shows the desk alone.
cv::Mat FrameOf(int target, const vision::ViewPlacement& placement, std::uint64_t seed);
cv::Mat FrameOf(int target, const vision::ViewPlacement& placement, std::uint64_t seed, const vision::CameraLook& look);

// Largest distance between true and found corners.
double CornerError(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b);

}  // namespace engine::testing
