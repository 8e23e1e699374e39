/*
 * Builds the 3x3 homographies that carry a flat picture into a pinhole camera's frame, and
 * measures the quads that result. ViewHomography turns a placement into a rotation and a wanted
 * area, then repeats PlacedHomography, ProjectCorners and QuadArea to find the depth that gives
 * that area. The functions keep no state between calls.
 */
#include "engine/ar/vision/view_geometry.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace engine::vision {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

cv::Matx33d AxisRotation(const cv::Vec3d& axis, double angle) {
    cv::Matx33d r;
    cv::Rodrigues(axis * angle, r);
    return r;
}

cv::Matx33d PlacedHomography(cv::Size pictureSize, const cv::Matx33d& k, const cv::Matx33d& rotation, double depth,
                             cv::Point2d centrePixel) {
    // Picture pixels -> metric plane with the picture centred at the origin, one unit per pixel.
    const cv::Matx33d centring(1, 0, -pictureSize.width / 2.0, 0, 1, -pictureSize.height / 2.0, 0, 0, 1);
    // The plane's centre sits on the ray through `centrePixel` at `depth`.
    const cv::Vec3d ray = k.inv() * cv::Vec3d(centrePixel.x, centrePixel.y, 1.0);
    // Dividing by ray[2] makes `depth` a distance along the camera axis rather than along the
    // slanted ray.
    const cv::Vec3d t = ray * (depth / ray[2]);
    // Picture points have z = 0, so the rotation's third column would only multiply zero; the
    // translation takes its place and keeps the matrix 3x3.
    const cv::Matx33d rt(rotation(0, 0), rotation(0, 1), t[0], rotation(1, 0), rotation(1, 1), t[1], rotation(2, 0),
                         rotation(2, 1), t[2]);
    return k * rt * centring;
}

}  // namespace

cv::Matx33d DefaultIntrinsics(cv::Size frameSize, double horizontalFovDegrees) {
    // Half the width spans half the angle: a 640-pixel frame at 60 degrees gives 320 / tan(30) =
    // about 554 pixels.
    const double f = frameSize.width / 2.0 / std::tan(Radians(horizontalFovDegrees) / 2.0);
    return {f, 0, frameSize.width / 2.0, 0, f, frameSize.height / 2.0, 0, 0, 1};
}

cv::Matx33d ViewHomography(cv::Size pictureSize, cv::Size frameSize, const ViewPlacement& placement) {
    const cv::Matx33d k = DefaultIntrinsics(frameSize);
    const double axisAngle = Radians(placement.tiltAxisDegrees);
    const cv::Matx33d tilt =
        AxisRotation(cv::Vec3d(std::cos(axisAngle), std::sin(axisAngle), 0.0), Radians(placement.tiltDegrees));
    const cv::Matx33d roll = AxisRotation(cv::Vec3d(0, 0, 1), Radians(placement.rollDegrees));
    // The tilt acts first, so its axis stays fixed in the picture's plane; swapping the factors
    // would fix it in the image instead.
    const cv::Matx33d rotation = roll * tilt;
    const cv::Point2d centre(placement.centre.x * frameSize.width, placement.centre.y * frameSize.height);
    const double wanted = placement.areaFraction * frameSize.area();
    // Projected area falls with the square of depth; a few fixed-point steps settle the
    // perspective's share.
    double depth = k(0, 0);
    for (int i = 0; i < 6; ++i) {
        const double area = std::abs(QuadArea(ProjectCorners(PlacedHomography(pictureSize, k, rotation, depth, centre),
                                                             pictureSize)));
        // A picture covering four times the wanted area has its depth doubled. `areaFraction` must
        // be above zero, as `wanted` divides here.
        depth *= std::sqrt(area / wanted);
    }
    return PlacedHomography(pictureSize, k, rotation, depth, centre);
}

cv::Point2f Apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
    // A point behind the camera still yields finite, mirrored coordinates, so IsPlausibleView
    // checks the third row's sign separately.
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

std::array<cv::Point2f, 4> ProjectCorners(const cv::Matx33d& h, cv::Size pictureSize) {
    const auto w = static_cast<float>(pictureSize.width);
    const auto ht = static_cast<float>(pictureSize.height);
    return {Apply(h, {0, 0}), Apply(h, {w, 0}), Apply(h, {w, ht}), Apply(h, {0, ht})};
}

double Cross(cv::Point2f o, cv::Point2f a, cv::Point2f b) {
    return static_cast<double>(a.x - o.x) * static_cast<double>(b.y - o.y) -
           static_cast<double>(a.y - o.y) * static_cast<double>(b.x - o.x);
}

double QuadArea(const std::array<cv::Point2f, 4>& quad) {
    // Shoelace sum: corners (0,0), (4,0), (4,3), (0,3) add 0 + 12 + 12 + 0 = 24, an area of 12.
    double twice = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f& a = quad[i];
        const cv::Point2f& b = quad[(i + 1) % 4];
        twice += static_cast<double>(a.x) * static_cast<double>(b.y) - static_cast<double>(b.x) * static_cast<double>(a.y);
    }
    return twice / 2.0;
}

}  // namespace engine::vision
