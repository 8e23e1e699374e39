#include "bench/tracker_eval_set.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>

#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/view_geometry.h"

namespace bench {

namespace {

using engine::vision::CameraLook;
using engine::vision::ViewPlacement;

const cv::Size kFrame(640, 480);

struct Variation {
    double maxTilt = 45.0;
    double minArea = 0.25;
    double maxArea = 0.9;
    double maxRoll = 30.0;
    double minBlur = 0.3;
    double maxBlur = 1.0;
    double minNoise = 1.0;
    double maxNoise = 4.0;
    double minGain = 0.8;
    double maxGain = 1.1;
    double maxGradient = 0.3;
    double maxOcclusion = 0.0;
};

bool InView(const std::array<cv::Point2f, 4>& q) {
    for (const cv::Point2f& c : q) {
        if (c.x < 1 || c.y < 1 || c.x > static_cast<float>(kFrame.width - 2) || c.y > static_cast<float>(kFrame.height - 2)) {
            return false;
        }
    }
    return true;
}

// A patch of other print laid over part of the page, as a hand or a pen would.
void Occlude(cv::Mat& image, const std::array<cv::Point2f, 4>& quad, double fraction, cv::RNG& rng) {
    const double area = std::abs(engine::vision::QuadArea(quad)) * fraction;
    const double aspect = rng.uniform(0.5, 2.0);
    const cv::Size2f size(static_cast<float>(std::sqrt(area * aspect)), static_cast<float>(std::sqrt(area / aspect)));
    const float u = rng.uniform(0.15f, 0.85f);
    const float v = rng.uniform(0.15f, 0.85f);
    const cv::Point2f top = quad[0] + (quad[1] - quad[0]) * u;
    const cv::Point2f bottom = quad[3] + (quad[2] - quad[3]) * u;
    const cv::Point2f centre = top + (bottom - top) * v;
    const cv::RotatedRect patch(centre, size, rng.uniform(0.0f, 180.0f));
    cv::Point2f c[4];
    patch.points(c);
    std::vector<cv::Point> poly;
    for (const cv::Point2f& p : c) poly.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    cv::Mat mask = cv::Mat::zeros(image.size(), CV_8U);
    cv::fillConvexPoly(mask, poly, 255);
    engine::vision::MakeClutter(image.size(), rng.next()).copyTo(image, mask);
}

EvalFrame Render(const cv::Mat& picture, int target, const ViewPlacement& placement, const CameraLook& look,
                 double occlusion, std::uint64_t seed, std::uint64_t deskSeed) {
    cv::RNG rng(seed);
    EvalFrame frame;
    frame.image = engine::vision::MakeClutter(kFrame, deskSeed);
    const cv::Matx33d h = engine::vision::ViewHomography(picture.size(), kFrame, placement);
    // The picture is printed on a page: white paper around it.
    const auto w = static_cast<float>(picture.cols);
    const auto ht = static_cast<float>(picture.rows);
    std::vector<cv::Point> paper;
    for (const cv::Point2f& c : {cv::Point2f(-0.08f * w, -0.1f * ht), cv::Point2f(1.08f * w, -0.1f * ht),
                                 cv::Point2f(1.08f * w, 1.3f * ht), cv::Point2f(-0.08f * w, 1.3f * ht)}) {
        const cv::Point2f p = engine::vision::Apply(h, c);
        paper.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    cv::fillConvexPoly(frame.image, paper, cv::Scalar(236, 238, 240), cv::LINE_AA);
    engine::vision::DrawPicture(frame.image, picture, h);
    frame.corners = engine::vision::ProjectCorners(h, picture.size());
    frame.target = target;
    frame.fullyInView = InView(frame.corners);
    if (occlusion > 0.0) Occlude(frame.image, frame.corners, occlusion, rng);
    engine::vision::ApplyLook(frame.image, look, seed);
    return frame;
}

EvalFrame RandomFrame(const EvalPictures& pictures, int target, const Variation& v, std::uint64_t seed) {
    cv::RNG rng(seed);
    ViewPlacement p;
    p.tiltDegrees = rng.uniform(0.0, v.maxTilt);
    p.tiltAxisDegrees = rng.uniform(0.0, 360.0);
    p.rollDegrees = rng.uniform(-v.maxRoll, v.maxRoll);
    p.areaFraction = rng.uniform(v.minArea, v.maxArea);
    const cv::Mat& picture = pictures.targets[static_cast<std::size_t>(target)];
    // Keep the whole picture in view: move it about, and shrink it only when nothing else helps.
    for (int attempt = 0; attempt < 200; ++attempt) {
        p.centre = {rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7)};
        if (InView(engine::vision::ProjectCorners(engine::vision::ViewHomography(picture.size(), kFrame, p),
                                                  picture.size()))) {
            break;
        }
        if (attempt % 10 == 9) p.areaFraction = std::max(v.minArea, p.areaFraction * 0.97);
        if (attempt % 40 == 39) p.rollDegrees *= 0.5;
    }
    CameraLook look;
    look.blurSigma = rng.uniform(v.minBlur, v.maxBlur);
    look.noiseSigma = rng.uniform(v.minNoise, v.maxNoise);
    look.gain = rng.uniform(v.minGain, v.maxGain);
    look.gradient = rng.uniform(0.0, v.maxGradient);
    look.gradientAngleDegrees = rng.uniform(0.0, 360.0);
    const double occlusion = v.maxOcclusion > 0.0 ? rng.uniform(0.1, v.maxOcclusion) : 0.0;
    return Render(picture, target, p, look, occlusion, seed, seed * 7 + 3);
}

}  // namespace

std::vector<EvalCondition> MakePositiveConditions(const EvalPictures& pictures, int framesPerCondition) {
    struct Named {
        const char* name;
        Variation v;
    };
    std::vector<Named> conditions;
    Variation frontal;
    frontal.maxTilt = 10.0;
    frontal.minArea = 0.25;
    conditions.push_back({"frontal, 25-90% of frame", frontal});
    conditions.push_back({"tilt <= 45, >= 25% of frame", Variation{}});
    Variation steep;
    steep.maxTilt = 60.0;
    steep.minArea = 0.15;
    conditions.push_back({"tilt <= 60, >= 15% of frame", steep});
    Variation close;
    close.minArea = 0.85;
    close.maxArea = 1.0;
    close.maxTilt = 15.0;
    conditions.push_back({"page fills 85-100% of frame", close});
    Variation roll;
    roll.maxRoll = 180.0;
    roll.maxTilt = 30.0;
    conditions.push_back({"any rotation in the image plane", roll});
    Variation blur;
    blur.minBlur = 1.5;
    blur.maxBlur = 2.5;
    conditions.push_back({"blur sigma 1.5-2.5 px", blur});
    Variation noise;
    noise.minNoise = 6.0;
    noise.maxNoise = 12.0;
    conditions.push_back({"noise sigma 6-12 levels", noise});
    Variation light;
    light.minGain = 0.4;
    light.maxGain = 1.6;
    light.maxGradient = 0.6;
    conditions.push_back({"lighting gain 0.4-1.6, gradient 60%", light});
    Variation occluded;
    occluded.maxOcclusion = 0.3;
    conditions.push_back({"occlusion 10-30%", occluded});

    std::vector<EvalCondition> out;
    std::uint64_t seed = 1;
    const int targets = static_cast<int>(pictures.targets.size());
    for (const Named& c : conditions) {
        EvalCondition condition{c.name, {}};
        for (int i = 0; i < framesPerCondition; ++i) {
            condition.frames.push_back(RandomFrame(pictures, i % targets, c.v, 1000 * seed + static_cast<std::uint64_t>(i)));
        }
        ++seed;
        out.push_back(std::move(condition));
    }
    return out;
}

EvalCondition MakeNegatives(const EvalPictures& pictures, int count) {
    EvalCondition negatives{"negatives: other print, other pages", {}};
    for (int i = 0; i < count; ++i) {
        const auto seed = static_cast<std::uint64_t>(900000 + i);
        if (!pictures.otherPages.empty() && i % 4 == 3) {
            // One of the brochure's pages that carry no target, in perspective over the desk.
            cv::RNG rng(seed);
            ViewPlacement p;
            p.tiltDegrees = rng.uniform(0.0, 50.0);
            p.tiltAxisDegrees = rng.uniform(0.0, 360.0);
            p.rollDegrees = rng.uniform(-40.0, 40.0);
            p.areaFraction = rng.uniform(0.2, 0.8);
            CameraLook look;
            look.blurSigma = rng.uniform(0.3, 1.2);
            look.noiseSigma = rng.uniform(1.0, 4.0);
            const cv::Mat& page = pictures.otherPages[static_cast<std::size_t>(i / 4) % pictures.otherPages.size()];
            EvalFrame f = Render(page, -1, p, look, 0.0, seed, seed * 7 + 3);
            f.target = -1;
            negatives.frames.push_back(std::move(f));
        } else {
            EvalFrame f;
            f.image = engine::vision::MakeClutter(kFrame, seed);
            CameraLook look;
            look.blurSigma = 0.6;
            look.noiseSigma = 2.0;
            engine::vision::ApplyLook(f.image, look, seed);
            negatives.frames.push_back(std::move(f));
        }
    }
    return negatives;
}

std::vector<EvalSequence> MakeSequences(const EvalPictures& pictures, int count, int length) {
    std::vector<EvalSequence> sequences;
    for (int s = 0; s < count; ++s) {
        cv::RNG rng(static_cast<std::uint64_t>(5000 + s));
        const int target = s % static_cast<int>(pictures.targets.size());
        const double tilt0 = rng.uniform(0.0, 35.0);
        const double axis0 = rng.uniform(0.0, 360.0);
        const double roll0 = rng.uniform(-30.0, 30.0);
        const double area0 = rng.uniform(0.25, 0.45);
        const double fromLeft = rng.uniform(0, 2) == 0 ? -1.0 : 1.0;
        const int settle = length / 4;
        EvalSequence sequence;
        for (int f = 0; f < length; ++f) {
            const double t = f / 30.0;
            ViewPlacement p;
            p.tiltDegrees = tilt0 + 8.0 * std::sin(1.1 * t);
            p.tiltAxisDegrees = axis0 + 20.0 * t;
            p.rollDegrees = roll0 + 15.0 * std::sin(0.9 * t);
            p.areaFraction = area0 + 0.08 * std::sin(1.3 * t);
            // Slides in from the side over the first quarter, then drifts.
            const double in = std::min(1.0, static_cast<double>(f) / settle);
            p.centre = {0.5 + fromLeft * (1.0 - in) * 0.9 + 0.06 * std::sin(1.7 * t), 0.5 + 0.05 * std::cos(1.4 * t)};
            CameraLook look;
            look.blurSigma = 0.7;
            look.noiseSigma = 2.5;
            look.gradient = 0.2;
            sequence.frames.push_back(Render(pictures.targets[static_cast<std::size_t>(target)], target, p, look, 0.0,
                                             static_cast<std::uint64_t>(70000 + s * 1000 + f),
                                             static_cast<std::uint64_t>(70000 + s)));
        }
        sequences.push_back(std::move(sequence));
    }
    return sequences;
}

}  // namespace bench
