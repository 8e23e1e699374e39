/*
 * Composes each demo frame from the desk background, up to two pages on sheets of paper, and a
 * final pass of light, blur and noise. ShowPage and Advance change just the page numbers, slide
 * positions and tick count; Render derives the picture from these and reads the files on its first
 * call. Since time comes from tick_ and not from a clock, the same calls give the same film. Page
 * numbers start at 1, and 0 means no page.
 */
#include "engine/ar/camera/demo_film.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/ar/vision/png_picture.h"
#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr double kSlideSeconds = 0.6;
// Paper around the printed picture, as a share of the picture's size.
constexpr double kPaperMargin = 0.08;

// A phone held over a printed page on a desk, seen three-quarter from beyond the page's
// bottom edge: the whole page in view with a margin, a little turned, and the small quick
// sway of a hand.
vision::ViewPlacement Drift(double t, double slide) {
    vision::ViewPlacement p;
    // The sines run at unrelated speeds so that the sway does not visibly repeat. Their sizes
    // bound the view: the tilt, for instance, stays between 35 and 41 degrees.
    p.tiltDegrees = 38.0 + 3.0 * std::sin(0.50 * t);
    p.tiltAxisDegrees = 180.0 + 10.0 * std::sin(0.31 * t);
    p.rollDegrees = 3.0 + 2.0 * std::sin(0.43 * t);
    p.areaFraction = 0.13 + 0.008 * std::sin(0.37 * t);
    const double shakeX = 0.006 * std::sin(5.3 * t) + 0.004 * std::sin(8.9 * t + 1.0);
    const double shakeY = 0.006 * std::cos(6.1 * t) + 0.004 * std::sin(9.7 * t + 2.0);
    // Eased slide in from the right. The picture sits a little above the centre: its paper
    // reaches further below it than above.
    const double eased = slide * slide * (3.0 - 2.0 * slide);
    // At slide 0 the last term moves the centre a full 1.0 to the right, from about 0.53 to 1.53,
    // and at slide 1 it vanishes.
    p.centre = {0.53 + 0.015 * std::sin(0.7 * t) + shakeX + (1.0 - eased) * 1.0,
                0.46 + 0.012 * std::cos(0.53 * t) + shakeY};
    return p;
}

cv::Mat ReadPicture(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return vision::DecodePngPicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                    vision::PictureChannels::bgr, problem);
}

}  // namespace

DemoFilm::DemoFilm(std::vector<std::filesystem::path> pictureFiles, cv::Size size)
    : files_(std::move(pictureFiles)), size_(size) {}

void DemoFilm::ShowPage(int page) {
    if (page == page_) return;
    if (page_ != 0) {
        // The old page leaves from where it is now, so one that was half in starts back from 0.5
        // without a jump. There is room for one leaving page, so another quick change drops a page
        // still on its way out.
        leavingPage_ = page_;
        leavingSlide_ = slide_;
    }
    page_ = page;
    slide_ = 0.0;
}

void DemoFilm::Advance(int frames) {
    tick_ += frames;
    // One frame moves a slide by (1/30) / 0.6, about 0.056, so a full slide takes about 18 frames.
    const double step = frames * kFrameSeconds / kSlideSeconds;
    if (page_ != 0) slide_ = std::min(1.0, slide_ + step);
    if (leavingPage_ != 0) {
        leavingSlide_ -= step;
        if (leavingSlide_ <= 0.0) leavingPage_ = 0;
    }
}

void DemoFilm::ReadPictures(std::vector<std::string>& problems) {
    read_ = true;
    desk_ = vision::MakeClutter(size_, 0xDE5C);
    for (const std::filesystem::path& file : files_) {
        std::string problem;
        cv::Mat picture = ReadPicture(file, problem);
        if (picture.empty()) {
            problems.push_back("the demo camera cannot read " + file.string() + " (" + problem +
                               "); that page stays blank");
            // A blank sheet takes the place of the missing picture, because Render finds page N at
            // index N - 1 and a gap would shift the pages after it.
            picture = cv::Mat(900, 1200, CV_8UC3, cv::Scalar(235, 235, 235));
        }
        // Shrunk once to about the largest size it is shown at.
        const double shrink = std::min(1.0, size_.width * 1.2 / picture.cols);
        cv::resize(picture, picture, cv::Size(), shrink, shrink, cv::INTER_AREA);
        pictures_.push_back(picture);
    }
}

void DemoFilm::Render(cv::Mat& image, std::vector<std::string>& problems) {
    if (!read_) ReadPictures(problems);
    // The desk is copied, not shared, since the drawing below would otherwise stay on it for later
    // frames.
    desk_.copyTo(image);
    const double t = static_cast<double>(tick_) * kFrameSeconds;
    // The leaving page is drawn first, so the arriving one lies on top where they overlap.
    for (const auto& [page, slide] : {std::pair{leavingPage_, leavingSlide_}, std::pair{page_, slide_}}) {
        if (page == 0 || slide <= 0.0) continue;
        const cv::Mat& picture = pictures_[static_cast<std::size_t>(page - 1)];
        const cv::Matx33d h = vision::ViewHomography(picture.size(), size_, Drift(t, slide));
        const auto mx = static_cast<float>(picture.cols * kPaperMargin);
        const auto my = static_cast<float>(picture.rows * kPaperMargin);
        const auto w = static_cast<float>(picture.cols);
        const auto ht = static_cast<float>(picture.rows);
        std::vector<cv::Point> paper;
        // The corners are in the picture's own pixels, so the paper begins at negative
        // coordinates, and its lower margin is three times the upper one. For a picture 389 high
        // the margin is about 31 above and 93 below.
        for (const cv::Point2f& c : {cv::Point2f(-mx, -my), cv::Point2f(w + mx, -my), cv::Point2f(w + mx, ht + my * 3),
                                     cv::Point2f(-mx, ht + my * 3)}) {
            const cv::Point2f p = vision::Apply(h, c);
            paper.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        }
        cv::fillConvexPoly(image, paper, cv::Scalar(238, 240, 242), cv::LINE_AA);
        vision::DrawPicture(image, picture, h);
    }
    vision::CameraLook look;
    look.gain = 0.95;
    look.gradient = 0.25 + 0.1 * std::sin(0.2 * t);
    look.gradientAngleDegrees = 40.0 + 30.0 * std::sin(0.13 * t);
    look.blurSigma = 0.8;
    look.noiseSigma = 2.5;
    // The seed follows the tick, so the grain changes from frame to frame yet is the same on each
    // run.
    vision::ApplyLook(image, look, static_cast<std::uint64_t>(tick_) + 1);
}

}  // namespace engine
