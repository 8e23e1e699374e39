/*
 * Finds corners in a grey image and gives each a 256-bit descriptor that stays comparable when the
 * image turns in its plane. The constructor rotates one fixed point pattern into a table per
 * orientation bin. Extract picks corners with FAST and a grid, has Prepare smooth the image and
 * match the sampling offsets to its row stride, then calls DescribeAt for each chosen corner.
 * Prepare writes members that DescribeAt reads, so it must have run for the same image, and one
 * extractor cannot serve two Extract calls at once.
 */
#include "engine/ar/vision/binary_feature.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::vision {

namespace {

constexpr int kBins = kOrientationBins;
// This radius and the next must not exceed kBorder (18): DescribeAt checks only the corner against
// the border, not each pixel it reads.
constexpr int kPatternRadius = 13;
constexpr int kOrientationRadius = 15;
constexpr double kPi = 3.14159265358979323846;

// The sampling pattern: 256 point pairs, Gaussian around the corner and cut to a disc so any
// rotation stays inside the border. Drawn from a fixed sequence so every build agrees.
std::array<cv::Point2f, 512> BasePattern() {
    std::array<cv::Point2f, 512> pattern{};
    // Another seed, or another order of draws, changes every descriptor, so descriptors made
    // before and after such a change cannot be matched.
    std::uint64_t state = 0x6B0A'77E1'2F3Cull;
    auto uniform = [&state]() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fill a double's precision; the added half keeps the result above zero,
        // where the logarithm below would be infinite.
        return (static_cast<double>(state >> 11) + 0.5) * 0x1.0p-53;
    };
    const double sigma = kPatternRadius / 2.2;
    for (cv::Point2f& p : pattern) {
        // Points outside the disc are drawn again rather than clamped, which would pile samples up
        // on its rim. With sigma at radius / 2.2, about 9% of draws are rejected.
        for (;;) {
            // Box-Muller pair.
            const double r = std::sqrt(-2.0 * std::log(uniform())) * sigma;
            const double a = 2.0 * kPi * uniform();
            const double x = r * std::cos(a);
            const double y = r * std::sin(a);
            if (x * x + y * y <= kPatternRadius * kPatternRadius) {
                p = {static_cast<float>(x), static_cast<float>(y)};
                break;
            }
        }
    }
    return pattern;
}

}  // namespace

// Counts differing bits: 0 for equal descriptors, 256 for complementary ones.
int HammingDistance(const Descriptor& a, const Descriptor& b) {
    return std::popcount(a.words[0] ^ b.words[0]) + std::popcount(a.words[1] ^ b.words[1]) +
           std::popcount(a.words[2] ^ b.words[2]) + std::popcount(a.words[3] ^ b.words[3]);
}

FeatureExtractor::FeatureExtractor() {
    const std::array<cv::Point2f, 512> base = BasePattern();
    rotatedPattern_.resize(kBins);
    for (int bin = 0; bin < kBins; ++bin) {
        const double angle = 2.0 * kPi * bin / kBins;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        for (std::size_t i = 0; i < base.size(); ++i) {
            const double x = base[i].x;
            const double y = base[i].y;
            // Index i is the same pattern point in every bin, so a descriptor bit keeps its
            // meaning across orientations. Bin 8 is a quarter turn: (5, 0) becomes (0, 5).
            rotatedPattern_[static_cast<std::size_t>(bin)][i] =
                cv::Point(static_cast<int>(std::lround(c * x - s * y)), static_cast<int>(std::lround(s * x + c * y)));
        }
    }
    // Half-width of the disc at each row, stored at dy + 15: 0 at dy = -15, 12 at dy = 9, 15 at dy
    // = 0.
    for (int dy = -kOrientationRadius; dy <= kOrientationRadius; ++dy) {
        circleRowExtent_.push_back(
            static_cast<int>(std::sqrt(static_cast<double>(kOrientationRadius * kOrientationRadius - dy * dy))));
    }
}

void FeatureExtractor::Prepare(const cv::Mat& gray) {
    // Comparing single pixels would make every bit hostage to noise; a small box average is
    // the cheapest smoothing that keeps the descriptor stable.
    cv::blur(gray, smoothed_, cv::Size(5, 5));
    const std::size_t stride = smoothed_.step[0];
    // Offsets are relative to the corner, so they depend on the stride alone and survive a new
    // image or buffer. The initial stride of 0 makes the first call build them.
    if (stride == offsetsStride_) return;
    offsetsStride_ = stride;
    offsets_.resize(kBins);
    const int s = static_cast<int>(stride);
    for (std::size_t bin = 0; bin < static_cast<std::size_t>(kBins); ++bin) {
        for (std::size_t i = 0; i < 512; ++i) {
            // One byte per pixel, so x adds directly: with a stride of 640, (3, -2) becomes -1277.
            offsets_[bin][i] = rotatedPattern_[bin][i].y * s + rotatedPattern_[bin][i].x;
        }
    }
}

// Returns false, leaving the feature untouched, when the corner is too near the border.
// Orientation comes from the raw image, the bits from the smoothed one.
bool FeatureExtractor::DescribeAt(const cv::Mat& gray, Feature& feature) const {
    const cv::Point2f point = feature.point;
    const int x = static_cast<int>(std::lround(point.x));
    const int y = static_cast<int>(std::lround(point.y));
    if (x < kBorder || y < kBorder || x >= gray.cols - kBorder || y >= gray.rows - kBorder) return false;
    // Orientation from the intensity centroid of a disc around the corner.
    long m01 = 0;
    long m10 = 0;
    for (int dy = -kOrientationRadius; dy <= kOrientationRadius; ++dy) {
        const std::uint8_t* row = gray.ptr<std::uint8_t>(y + dy);
        const int extent = circleRowExtent_[static_cast<std::size_t>(dy + kOrientationRadius)];
        long rowSum = 0;
        for (int dx = -extent; dx <= extent; ++dx) {
            const int v = row[x + dx];
            m10 += dx * v;
            rowSum += v;
        }
        m01 += dy * rowSum;
    }
    // The disc is symmetric, so a constant added to all its pixels cancels out of both moments. A
    // flat disc gives atan2(0, 0), which is 0 and so bin 0.
    double angle = std::atan2(static_cast<double>(m01), static_cast<double>(m10));
    if (angle < 0) angle += 2.0 * kPi;
    // The modulo closes the circle: 6.2 radians is 31.58 bins, which rounds to 32 and wraps to bin
    // 0.
    const auto bin = static_cast<std::size_t>(static_cast<int>(std::lround(angle * kBins / (2.0 * kPi))) % kBins);
    feature.orientationBin = static_cast<int>(bin);
    const std::uint8_t* centre = smoothed_.ptr<std::uint8_t>(y) + x;
    const std::array<int, 512>& offsets = offsets_[bin];
    for (std::size_t word = 0; word < 4; ++word) {
        std::uint64_t bits = 0;
        for (std::size_t b = 0; b < 64; ++b) {
            const std::size_t pair = (word * 64 + b) * 2;
            // Equal samples give a 0 bit. Bit 0 of word 1 compares pattern points 128 and 129.
            const bool less = centre[offsets[pair]] < centre[offsets[pair + 1]];
            bits |= static_cast<std::uint64_t>(less) << b;
        }
        feature.descriptor.words[word] = bits;
    }
    return true;
}

std::vector<Feature> FeatureExtractor::Extract(const cv::Mat& gray, const ExtractorSettings& settings) {
    std::vector<cv::KeyPoint> corners;
    cv::FAST(gray, corners, settings.fastThreshold, true);

    // Best corners per grid cell first, then the strongest of those overall.
    const int cols = (gray.cols + settings.cellSize - 1) / settings.cellSize;
    const int rows = (gray.rows + settings.cellSize - 1) / settings.cellSize;
    std::vector<std::vector<const cv::KeyPoint*>> cells(static_cast<std::size_t>(cols * rows));
    for (const cv::KeyPoint& k : corners) {
        if (k.pt.x < kBorder || k.pt.y < kBorder || k.pt.x >= static_cast<float>(gray.cols - kBorder) ||
            k.pt.y >= static_cast<float>(gray.rows - kBorder)) {
            continue;
        }
        // A corner at (70, 40) with 32-pixel cells and 20 columns falls in row 1, column 2: cell
        // 22. The cells hold pointers into `corners`, which must not change from here on.
        const int cell = static_cast<int>(k.pt.y) / settings.cellSize * cols + static_cast<int>(k.pt.x) / settings.cellSize;
        cells[static_cast<std::size_t>(cell)].push_back(&k);
    }
    // Round by round, each cell gives its next best corner, so low-contrast parts of the
    // image keep their share against high-contrast clutter.
    for (auto& cell : cells) {
        std::sort(cell.begin(), cell.end(),
                  [](const cv::KeyPoint* a, const cv::KeyPoint* b) { return a->response > b->response; });
    }
    std::vector<const cv::KeyPoint*> chosen;
    const auto limit = static_cast<std::size_t>(settings.maxFeatures);
    for (std::size_t round = 0; round < static_cast<std::size_t>(settings.perCell) && chosen.size() < limit; ++round) {
        std::vector<const cv::KeyPoint*> layer;
        for (const auto& cell : cells) {
            if (round < cell.size()) layer.push_back(cell[round]);
        }
        // The last round may not fit whole, so only its strongest corners enter. With a limit of
        // 400 and 300 cells that all have two corners, round 0 takes 300 and round 1 keeps 100.
        // nth_element does not sort them, so the result is not ordered by strength.
        if (chosen.size() + layer.size() > limit) {
            std::nth_element(layer.begin(), layer.begin() + static_cast<std::ptrdiff_t>(limit - chosen.size()),
                             layer.end(),
                             [](const cv::KeyPoint* a, const cv::KeyPoint* b) { return a->response > b->response; });
            layer.resize(limit - chosen.size());
        }
        chosen.insert(chosen.end(), layer.begin(), layer.end());
    }

    Prepare(gray);
    std::vector<Feature> features;
    features.reserve(chosen.size());
    for (const cv::KeyPoint* k : chosen) {
        Feature f;
        f.point = k->pt;
        f.response = k->response;
        if (DescribeAt(gray, f)) features.push_back(f);
    }
    return features;
}

}  // namespace engine::vision
