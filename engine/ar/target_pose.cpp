#include "engine/ar/target_pose.h"

#include <opencv2/calib3d.hpp>

#include <cmath>
#include <vector>

namespace engine {

std::optional<TrackablePose> PoseFromCorners(const std::array<cv::Point2f, 4>& corners, cv::Size pictureSize,
                                             double printedWidthMetres, const cv::Matx33d& intrinsics) {
    const double w = printedWidthMetres;
    const double h = printedWidthMetres * pictureSize.height / pictureSize.width;
    // The page in OpenCV's object axes: x right, y down the picture, z into the page.
    const std::vector<cv::Point3d> object{{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}};
    const std::vector<cv::Point2d> image(corners.begin(), corners.end());
    cv::Vec3d rvec;
    cv::Vec3d tvec;
    if (!cv::solvePnP(object, image, intrinsics, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) {
        return std::nullopt;
    }
    if (!std::isfinite(tvec[2]) || tvec[2] <= 0.0) return std::nullopt;
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    // OpenCV's camera looks down +z with y down; ours has y up. The target's own axes map to
    // object axes as x -> x, y (out of the page) -> -z, z (towards the top) -> -y.
    const cv::Matx33d cameraFlip(1, 0, 0, 0, -1, 0, 0, 0, 1);
    const cv::Matx33d targetAxes(1, 0, 0, 0, 0, -1, 0, -1, 0);
    const cv::Matx33d m = cameraFlip * r * targetAxes;
    glm::mat3 rotation;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            rotation[c][row] = static_cast<float>(m(row, c));
        }
    }
    TrackablePose pose;
    pose.position = Vec3(static_cast<float>(tvec[0]), static_cast<float>(-tvec[1]), static_cast<float>(tvec[2]));
    pose.rotation = glm::normalize(glm::quat_cast(rotation));
    return pose;
}

}  // namespace engine
