#include "engine/ar/vision/target_model.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ar/vision/view_geometry.h"

namespace engine::vision {

namespace {

// Apparent picture widths, in frame pixels, that the views cover: from a page filling a
// 640-pixel frame down to one of a sixth of its width, and half that for the half-resolution
// search of blurred frames. Neighbours are a factor 1.4 apart, within what the descriptor
// tolerates.
constexpr std::array<double, 6> kViewWidths{600.0, 430.0, 305.0, 215.0, 150.0, 105.0};
// Tilts and the axes they turn about. A steep view changes fast with its axis, so the steep
// views come every 22.5 degrees of it.
struct Tilt {
    double degrees;
    double axis;
};
constexpr std::array<Tilt, 13> kTilts{{{0, 0}, {40, 0}, {40, 45}, {40, 90}, {40, 135}, {60, 0}, {60, 22.5}, {60, 45},
                                       {60, 67.5}, {60, 90}, {60, 112.5}, {60, 135}, {60, 157.5}}};

}  // namespace

std::vector<ModelFeature> ComputeModelFeatures(const cv::Mat& picture) {
    FeatureExtractor extractor;
    std::vector<ModelFeature> model;
    const int border = FeatureExtractor::kBorder + 4;
    for (double width : kViewWidths) {
        const double scale = width / picture.cols;
        cv::Mat scaled;
        cv::resize(picture, scaled, cv::Size(), scale, scale, cv::INTER_AREA);
        for (const Tilt& tilt : kTilts) {
            ViewPlacement placement;
            placement.tiltDegrees = tilt.degrees;
            placement.tiltAxisDegrees = tilt.axis;
            placement.areaFraction = 0.25;
            cv::Matx33d h = ViewHomography(scaled.size(), scaled.size() * 2, placement);
            // Rescale so the tilted view keeps the untilted view's extent along the axis
            // that is not foreshortened, then move it into its own canvas.
            const std::array<cv::Point2f, 4> quad = ProjectCorners(h, scaled.size());
            const double fit = std::sqrt(scaled.size().area() * std::cos(tilt.degrees * 3.14159265358979 / 180.0) /
                                         std::abs(QuadArea(quad)));
            h = cv::Matx33d(fit, 0, 0, 0, fit, 0, 0, 0, 1) * h;
            const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(quad.begin(), quad.end()));
            const cv::Rect2d fitted(box.x * fit, box.y * fit, box.width * fit, box.height * fit);
            h = cv::Matx33d(1, 0, border - fitted.x, 0, 1, border - fitted.y, 0, 0, 1) * h;
            const cv::Size canvas(static_cast<int>(fitted.width) + 2 * border, static_cast<int>(fitted.height) + 2 * border);
            cv::Mat view(canvas, CV_8U, cv::Scalar(128));
            cv::warpPerspective(scaled, view, h, canvas, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(128));
            const cv::Matx33d toPicture = (h * cv::Matx33d(scale, 0, 0, 0, scale, 0, 0, 0, 1)).inv();

            ExtractorSettings settings;
            // Small views need many features too: a far page still covers dozens of grid cells.
            settings.maxFeatures = std::clamp(static_cast<int>(canvas.area() / 400), 150, 300);
            settings.cellSize = 24;
            settings.perCell = 3;
            for (const Feature& f : extractor.Extract(view, settings)) {
                const cv::Point2f p = Apply(toPicture, f.point);
                // Corners on the picture's edge see the canvas fill; a camera sees something else.
                const float margin = static_cast<float>(picture.cols) * 0.01f;
                if (p.x < margin || p.y < margin || p.x > static_cast<float>(picture.cols) - margin ||
                    p.y > static_cast<float>(picture.rows) - margin) {
                    continue;
                }
                model.push_back({p, f.orientationBin, f.descriptor});
            }
        }
    }
    return model;
}

}  // namespace engine::vision
