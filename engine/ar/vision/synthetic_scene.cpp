/*
 * Builds test frames in three stages meant to run in order: a cluttered background, a picture
 * warped onto it, then the camera's blur, light and grain over the whole. Images are 8-bit with
 * three channels throughout, and the last two stages change the frame in place. Randomness comes
 * from generators seeded by the caller, with no state kept between calls.
 */
#include "engine/ar/vision/synthetic_scene.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace engine::vision {

namespace {

// The upper bound of an integer range is excluded, so one call in three gives a free colour and
// the rest a gray from 10 to 80.
cv::Scalar InkColour(cv::RNG& rng) {
    // Mostly dark ink with some coloured print, as on flyers and newspapers.
    if (rng.uniform(0, 3) == 0) return {rng.uniform(0.0, 255.0), rng.uniform(0.0, 255.0), rng.uniform(0.0, 255.0)};
    const double v = rng.uniform(10.0, 80.0);
    return {v, v, v};
}

}  // namespace

cv::Mat MakeClutter(cv::Size size, std::uint64_t seed) {
    // One generator serves the whole desk, so adding, removing or moving a draw changes everything
    // drawn after it for the same seed.
    cv::RNG rng(seed);
    const double paper = rng.uniform(150.0, 235.0);
    cv::Mat desk(size, CV_8UC3, cv::Scalar(paper * 0.95, paper, paper * 1.02));
    // Sizes below are given for a 640-pixel-wide frame; at 1280 wide they double.
    const double scale = size.width / 640.0;
    // Sheets at different angles, each with its own print.
    const int sheets = rng.uniform(3, 7);
    for (int s = 0; s < sheets; ++s) {
        const cv::Point2f centre(rng.uniform(0.0f, static_cast<float>(size.width)),
                                 rng.uniform(0.0f, static_cast<float>(size.height)));
        const cv::RotatedRect sheet(centre, cv::Size2f(rng.uniform(150.0f, 400.0f), rng.uniform(150.0f, 400.0f)) *
                                                static_cast<float>(scale),
                                    rng.uniform(0.0f, 180.0f));
        cv::Point2f c[4];
        sheet.points(c);
        std::vector<cv::Point> poly(c, c + 4);
        const double tone = rng.uniform(170.0, 255.0);
        cv::fillConvexPoly(desk, poly, cv::Scalar(tone, tone, tone * rng.uniform(0.9, 1.0)), cv::LINE_AA);
        const cv::Rect box = cv::boundingRect(poly) & cv::Rect(0, 0, size.width, size.height);
        // The positions drawn below need a range that is not empty.
        if (box.empty()) continue;
        cv::Mat mask = cv::Mat::zeros(size, CV_8U);
        cv::fillConvexPoly(mask, poly, 255);
        // Ink goes onto a copy and only the pixels under the mask come back, which cuts the print
        // off at the sheet's edge.
        cv::Mat print = desk.clone();
        const int kind = rng.uniform(0, 3);
        const int items = rng.uniform(20, 70);
        for (int i = 0; i < items; ++i) {
            const cv::Point p(rng.uniform(box.x, box.x + box.width), rng.uniform(box.y, box.y + box.height));
            if (kind == 0) {
                // Lines of "text": runs of short bars.
                const int len = static_cast<int>(rng.uniform(30.0, 160.0) * scale);
                for (int x = 0; x < len; x += static_cast<int>(rng.uniform(4.0, 11.0) * scale)) {
                    cv::rectangle(print, cv::Rect(p.x + x, p.y, static_cast<int>(rng.uniform(2.0, 8.0) * scale),
                                                  static_cast<int>(rng.uniform(3.0, 7.0) * scale)),
                                  InkColour(rng), cv::FILLED);
                }
            } else if (kind == 1) {
                cv::circle(print, p, static_cast<int>(rng.uniform(3.0, 40.0) * scale), InkColour(rng),
                           rng.uniform(0, 2) == 0 ? cv::FILLED : 2, cv::LINE_AA);
                cv::line(print, p,
                         p + cv::Point(static_cast<int>(rng.uniform(-80.0, 80.0) * scale),
                                       static_cast<int>(rng.uniform(-80.0, 80.0) * scale)),
                         InkColour(rng), rng.uniform(1, 4), cv::LINE_AA);
            } else {
                cv::rectangle(print, cv::Rect(p.x, p.y, static_cast<int>(rng.uniform(5.0, 70.0) * scale),
                                              static_cast<int>(rng.uniform(5.0, 50.0) * scale)),
                              InkColour(rng), rng.uniform(0, 2) == 0 ? cv::FILLED : 1);
            }
        }
        if (kind == 2) cv::GaussianBlur(print, print, cv::Size(0, 0), 1.5);
        print.copyTo(desk, mask);
    }
    return desk;
}

void DrawPicture(cv::Mat& frame, const cv::Mat& picture, const cv::Matx33d& homography) {
    // Warping a large picture straight down to a small view aliases into patterns a camera
    // never shows; shrink it first to about the size it will have.
    const cv::Vec3d c = homography * cv::Vec3d(picture.cols / 2.0, picture.rows / 2.0, 1.0);
    const cv::Vec3d dx = homography * cv::Vec3d(picture.cols / 2.0 + 1.0, picture.rows / 2.0, 1.0);
    // Frame pixels covered by one picture pixel, measured sideways at the picture's centre.
    const double step = std::hypot(dx[0] / dx[2] - c[0] / c[2], dx[1] / dx[2] - c[1] / c[2]);
    cv::Mat source = picture;
    cv::Matx33d h = homography;
    if (step < 0.7) {
        // The factor 1.4 leaves some detail for the warp to reduce: at step 0.25, shrink is 0.35,
        // so a 1000-pixel-wide picture becomes 350 wide and covers about 250. As step is below
        // 0.7, shrink stays below 0.98 and never enlarges.
        const double shrink = std::max(step * 1.4, 0.05);
        cv::resize(picture, source, cv::Size(), shrink, shrink, cv::INTER_AREA);
        // Shrunk pixels are first scaled back to picture pixels, so x = 35 at shrink 0.35 becomes
        // 100 before the original mapping applies.
        h = homography * cv::Matx33d(1.0 / shrink, 0, 0, 0, 1.0 / shrink, 0, 0, 0, 1);
    }
    // The transparent border leaves frame pixels outside the picture as they were, which keeps the
    // desk visible.
    cv::warpPerspective(source, frame, h, frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

void ApplyLook(cv::Mat& frame, const CameraLook& look, std::uint64_t noiseSeed) {
    // Blur comes before the noise, as it does in a lens, or the grain would be smoothed away.
    if (look.blurSigma > 0.0) cv::GaussianBlur(frame, frame, cv::Size(0, 0), look.blurSigma);
    cv::Mat light(frame.size(), CV_32F);
    const double a = look.gradientAngleDegrees * 3.14159265358979323846 / 180.0;
    const double ux = std::cos(a) / frame.cols;
    const double uy = std::sin(a) / frame.rows;
    for (int y = 0; y < frame.rows; ++y) {
        auto* row = light.ptr<float>(y);
        for (int x = 0; x < frame.cols; ++x) {
            // At angle 0 this runs from 0 at the left edge to almost 1 at the right, so gain 1 and
            // gradient 0.4 give factors from 1.0 down to about 0.6. At slanted angles the corners
            // would pass 0 or 1, hence the clamp.
            const double along = std::clamp(0.5 + (x - frame.cols / 2.0) * ux + (y - frame.rows / 2.0) * uy, 0.0, 1.0);
            row[x] = static_cast<float>(look.gain * (1.0 - look.gradient * along));
        }
    }
    cv::Mat f;
    frame.convertTo(f, CV_32FC3);
    cv::Mat light3;
    cv::merge(std::vector<cv::Mat>{light, light, light}, light3);
    f = f.mul(light3) + cv::Scalar::all(look.offset);
    if (look.noiseSigma > 0.0) {
        cv::Mat noise(frame.size(), CV_32FC3);
        cv::RNG rng(noiseSeed);
        rng.fill(noise, cv::RNG::NORMAL, 0.0, look.noiseSigma);
        f += noise;
    }
    // Working in float until here lets light, offset and noise add up unclipped; this conversion
    // rounds and saturates to 0..255 once.
    f.convertTo(frame, CV_8UC3);
}

}  // namespace engine::vision
