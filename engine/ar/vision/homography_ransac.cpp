/*
 * Finds the homography most matches agree on by drawing four pairs at a time, dropping impossible
 * samples before solving, and scoring each solved mapping by its inliers over all pairs. A better
 * consensus shortens the sampling still to come; the winner's inliers are then refitted together
 * and counted again under the refit. `from` and `to` are parallel, index i in both being one
 * match, so `to` must be at least as long as `from`. No state outlives a call, and the same inputs
 * and seed draw the same samples.
 */
#include "engine/ar/vision/homography_ransac.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "engine/ar/vision/view_geometry.h"

namespace engine::vision {

namespace {

// The exact homography through four point pairs (the 8x8 linear system with h33 = 1).
bool FourPointHomography(const cv::Point2f* src, const cv::Point2f* dst, cv::Matx33d& h) {
    cv::Matx<double, 8, 8> a;
    cv::Vec<double, 8> b;
    for (int i = 0; i < 4; ++i) {
        const double x = src[i].x;
        const double y = src[i].y;
        const double u = dst[i].x;
        const double v = dst[i].y;
        // Multiplying u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1) by its denominator leaves a row
        // linear in the eight unknowns; v gives the second row.
        const double r0[8] = {x, y, 1, 0, 0, 0, -u * x, -u * y};
        const double r1[8] = {0, 0, 0, x, y, 1, -v * x, -v * y};
        for (int c = 0; c < 8; ++c) {
            a(2 * i, c) = r0[c];
            a(2 * i + 1, c) = r1[c];
        }
        b[2 * i] = u;
        b[2 * i + 1] = v;
    }
    cv::Vec<double, 8> sol;
    if (!cv::solve(a, b, sol, cv::DECOMP_LU)) return false;
    h = cv::Matx33d(sol[0], sol[1], sol[2], sol[3], sol[4], sol[5], sol[6], sol[7], 1.0);
    return std::isfinite(sol[0]);
}

// Four points that keep their winding under the mapping, with no three nearly collinear;
// anything else cannot come from a view of a flat page.
bool UsableSample(const cv::Point2f* s, const cv::Point2f* d) {
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const int k = (i + 2) % 4;
        const double cs = Cross(s[i], s[j], s[k]);
        const double cd = Cross(d[i], d[j], d[k]);
        // The wrap-around makes i, j, k run through all four triples. A degenerate pick, such as
        // two matches sharing a point, is dropped here before it costs a solve.
        if (std::abs(cs) < 4.0 || std::abs(cd) < 1.0 || (cs > 0) != (cd > 0)) return false;
    }
    return true;
}

int CountInliers(const cv::Matx33d& h, const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                 double threshold2, std::vector<int>* inliers) {
    int count = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const double x = from[i].x;
        const double y = from[i].y;
        const double w = h(2, 0) * x + h(2, 1) * y + h(2, 2);
        // At w = 0 the division has no result, and with w negative the point lies beyond the
        // mapping's horizon and could land near its match by accident.
        if (w <= 0) continue;
        const double du = (h(0, 0) * x + h(0, 1) * y + h(0, 2)) / w - static_cast<double>(to[i].x);
        const double dv = (h(1, 0) * x + h(1, 1) * y + h(1, 2)) / w - static_cast<double>(to[i].y);
        if (du * du + dv * dv < threshold2) {
            ++count;
            if (inliers != nullptr) inliers->push_back(static_cast<int>(i));
        }
    }
    return count;
}

}  // namespace

std::optional<HomographyFit> FitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                           double threshold, int minInliers, int maxIterations, std::uint64_t seed) {
    const int n = static_cast<int>(from.size());
    if (n < std::max(minInliers, 4)) return std::nullopt;
    const double threshold2 = threshold * threshold;
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    auto pick = [&state, n]() {
        // The low bits of such a generator repeat with short periods, so the index is taken from
        // the top 31.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
    };

    cv::Matx33d best;
    int bestCount = 0;
    int needed = maxIterations;
    for (int iteration = 0; iteration < needed; ++iteration) {
        int idx[4];
        for (int k = 0; k < 4; ++k) {
            bool repeat = true;
            while (repeat) {
                idx[k] = pick();
                repeat = std::find(idx, idx + k, idx[k]) != idx + k;
            }
        }
        const cv::Point2f s[4] = {from[static_cast<std::size_t>(idx[0])], from[static_cast<std::size_t>(idx[1])],
                                  from[static_cast<std::size_t>(idx[2])], from[static_cast<std::size_t>(idx[3])]};
        const cv::Point2f d[4] = {to[static_cast<std::size_t>(idx[0])], to[static_cast<std::size_t>(idx[1])],
                                  to[static_cast<std::size_t>(idx[2])], to[static_cast<std::size_t>(idx[3])]};
        if (!UsableSample(s, d)) continue;
        cv::Matx33d h;
        if (!FourPointHomography(s, d, h)) continue;
        const int count = CountInliers(h, from, to, threshold2, nullptr);
        if (count > bestCount) {
            bestCount = count;
            best = h;
            // Enough samples that an all-inlier one was drawn with 99.5% confidence.
            const double w = static_cast<double>(count) / n;
            const double p4 = std::pow(w, 4.0);
            // A full consensus cannot be beaten, and log(1 - p4) below would be log(0).
            if (p4 >= 1.0) break;
            // With half the matches agreeing, w = 0.5 and p4 = 0.0625, so log(0.005) / log(0.9375)
            // = 82.1 gives 83 samples. Each new best has a higher count, so the limit can only
            // shrink.
            needed = std::min(maxIterations, static_cast<int>(std::ceil(std::log(0.005) / std::log(1.0 - p4))));
        }
    }
    if (bestCount < minInliers) return std::nullopt;

    HomographyFit fit;
    CountInliers(best, from, to, threshold2, &fit.inliers);
    std::vector<cv::Point2f> f;
    std::vector<cv::Point2f> t;
    for (int i : fit.inliers) {
        f.push_back(from[static_cast<std::size_t>(i)]);
        t.push_back(to[static_cast<std::size_t>(i)]);
    }
    // Method 0 is plain least squares over all points given, which suits a set already cleared of
    // outliers.
    const cv::Mat refined = cv::findHomography(f, t, 0);
    fit.homography = refined.empty() ? best : cv::Matx33d(refined);
    // The polished fit may gather a few more inliers than the sample did.
    fit.inliers.clear();
    CountInliers(fit.homography, from, to, threshold2, &fit.inliers);
    // The refit can lose inliers as well as gain them, so the minimum is checked again.
    if (static_cast<int>(fit.inliers.size()) < minInliers) return std::nullopt;
    return fit;
}

}  // namespace engine::vision
