// Accuracy and speed of the image-target tracker on the evaluation set (bench/tracker_eval_set.h),
// beside two reference pipelines run on the same frames: the textbook one (ORB with 1000
// features, brute-force Hamming matching with the ratio test, RANSAC homography) and SIFT with
// FLANN matching. Single thread, 640 x 480.
//   tracker_bench [--ours-only] [--every K] [--dump FOLDER] [--misses] [--timing]
// --ours-only skips the (slow) reference pipelines; --every K takes every K-th frame of the grid;
// --timing only times ours: detection from nothing tracked and cold caches on the grid's page
// frames and as many page-less frames, each frame's fastest of three passes;
// --dump writes a sample of the set's frames as PNG files into FOLDER, to look at; --misses
// lists the page frames that ours did not find correctly, with their conditions.

#include <opencv2/calib3d.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/flann.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/tracker_eval_set.h"
#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/ar/vision/view_geometry.h"
#include "engine/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;

// A find is correct when the right target is named with every corner within this share of
// the page's diagonal.
constexpr double kCorrectShareOfDiagonal = 0.03;
// The least number of page-less frames scored. The grid loop adds one per page frame it visits,
// and a loop after it makes up the rest.
constexpr int kPagelessFrames = 1000;
constexpr int kSequences = 24;

// Milliseconds as a double. The steady clock never steps back, so a difference cannot be negative.
double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so the caller's order stays as it was. With an even count it returns the upper of
// the two middle values: {1, 2, 3, 4} gives v[2] = 3. Empty input gives -1, which the report
// prints as it is.
double Median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Corners are compared by index, so both arrays must list them in the same order. Distances of 2,
// 2, 2 and 10 px give 4 px.
double MeanCornerError(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < 4; ++i) sum += cv::norm(a[i] - b[i]);
    return sum / 4.0;
}

// The limit scales with the page as seen: the two diagonals of the true outline differ under
// perspective, so their mean is used. A mean of 500 px allows each corner 15 px. One corner beyond
// that fails the find however good the other three are, which the mean error alone would hide.
bool Correct(const std::array<cv::Point2f, 4>& found, const std::array<cv::Point2f, 4>& truth) {
    const double diagonal = (cv::norm(truth[2] - truth[0]) + cv::norm(truth[3] - truth[1])) / 2.0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (cv::norm(found[i] - truth[i]) > kCorrectShareOfDiagonal * diagonal) return false;
    }
    return true;
}

// What a pipeline answers for one frame. The target is an index into the list of target pictures,
// -1 for none, and the corners mean something only when it is not negative.
struct Outcome {
    int target = -1;
    std::array<cv::Point2f, 4> corners{};
};

// A reference pipeline: features of each target computed once at about the size pages are
// seen at, the frame's matched to each target's with the ratio test, a RANSAC homography for
// the best supported target.
class ReferencePipeline {
public:
    // The matcher comes from a factory because each picture needs one of its own, trained on that
    // picture's descriptors alone. The detector is shared with Detect, so frame and target
    // descriptors are of the same kind and can be compared.
    ReferencePipeline(cv::Ptr<cv::Feature2D> features, std::function<cv::Ptr<cv::DescriptorMatcher>()> makeMatcher,
                      const std::vector<cv::Mat>& pictures)
        : features_(std::move(features)) {
        for (const cv::Mat& p : pictures) {
            Reference r;
            cv::Mat gray;
            cv::cvtColor(p, gray, cv::COLOR_BGR2GRAY);
            // Brings every picture to a width of 640, the height following: a picture 1280 wide
            // gets 0.5, one 320 wide gets 2. Detect divides by this to get back to picture pixels.
            r.scale = 640.0 / gray.cols;
            cv::resize(gray, gray, cv::Size(), r.scale, r.scale, cv::INTER_AREA);
            cv::Mat descriptors;
            features_->detectAndCompute(gray, cv::noArray(), r.keypoints, descriptors);
            r.matcher = makeMatcher();
            // One matrix is added per matcher, so a match's trainIdx is a row of it and thereby an
            // index into r.keypoints.
            r.matcher->add(std::vector<cv::Mat>{descriptors});
            r.matcher->train();
            // The size before scaling, since the homography in Detect is fitted in full picture
            // pixels.
            r.size = p.size();
            references_.push_back(std::move(r));
        }
    }

    // Keeps nothing between calls, so every frame is a detection from scratch. All targets are
    // tried and the one with the most inliers wins; the result has target -1 when none reaches 15.
    Outcome Detect(const cv::Mat& gray) {
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        features_->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
        Outcome best;
        int bestInliers = 0;
        // A frame with fewer than two descriptors, such as a blank one, skips the loop and returns
        // the empty outcome.
        for (std::size_t t = 0; t < references_.size() && descriptors.rows >= 2; ++t) {
            Reference& r = references_[t];
            std::vector<std::vector<cv::DMatch>> knn;
            // The frame is the query and the target the training set: each frame feature gets its
            // two nearest features of this target.
            r.matcher->knnMatch(descriptors, knn, 2);
            std::vector<cv::Point2f> from;
            std::vector<cv::Point2f> to;
            for (const auto& m : knn) {
                // Keeps a match only when it is clearly better than the runner-up: distances 30
                // and 50 pass (30 < 37.5), 40 and 50 do not. The size is checked first because a
                // matcher may return fewer than two neighbours.
                if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
                    // Undoes the scaling, so the homography maps picture pixels to frame pixels: x
                    // = 320 found at scale 0.5 becomes 640.
                    from.push_back(r.keypoints[static_cast<std::size_t>(m[0].trainIdx)].pt * (1.0 / r.scale));
                    to.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
                }
            }
            // Fewer pairs than this could never reach the 15 inliers asked for below, so the fit
            // is saved.
            if (from.size() < 15) continue;
            std::vector<unsigned char> mask;
            const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 3.0, mask);
            // findHomography returns an empty matrix when it finds no model; that counts as no
            // support, and the mask is not read.
            const int inliers = h.empty() ? 0 : cv::countNonZero(mask);
            // The comparison is strict, so on equal support the earlier target stays.
            if (inliers >= 15 && inliers > bestInliers) {
                bestInliers = inliers;
                best.target = static_cast<int>(t);
                best.corners = engine::vision::ProjectCorners(cv::Matx33d(h), r.size);
            }
        }
        return best;
    }

private:
    // One target as the frames are matched against it. The keypoints run parallel to the rows the
    // matcher was trained on; reordering or filtering one without the other would pair the wrong
    // points.
    struct Reference {
        std::vector<cv::KeyPoint> keypoints;
        cv::Ptr<cv::DescriptorMatcher> matcher;
        cv::Size size;
        double scale = 1.0;
    };
    cv::Ptr<cv::Feature2D> features_;
    std::vector<Reference> references_;
};

// Index 0 is ours and the reference pipelines follow. The names, the results of one frame and the
// tallies of a row all use this order, so it must agree with the order in which main adds the
// references.
constexpr std::size_t kPipelines = 3;
const std::array<const char*, kPipelines> kPipelineNames{"ours", "ORB-1000 + BF + RANSAC", "SIFT + FLANN + RANSAC"};

// Counts for one pipeline in one row. A frame with no target named is neither correct nor wrong,
// so those two need not add up to the frames.
struct Tally {
    int frames = 0;
    int correct = 0;
    int wrong = 0;  // a target named that is not shown, or shown elsewhere
    // Mean corner errors of the finds that named the right target, including those placed too far
    // off to be correct.
    std::vector<double> errors;
    std::vector<double> ms;
};

// Files one answer. If target 1 is shown, the answer -1 adds only the frame and its time, 0 counts
// as wrong, and 1 records its corner error before the corners decide between correct and wrong. On
// a frame whose target is negative, naming anything is wrong.
void Score(Tally& tally, const bench::EvalFrame& frame, const Outcome& outcome, double ms) {
    ++tally.frames;
    tally.ms.push_back(ms);
    if (outcome.target < 0) return;
    if (outcome.target != frame.target) {
        ++tally.wrong;
        return;
    }
    tally.errors.push_back(MeanCornerError(outcome.corners, frame.corners));
    if (Correct(outcome.corners, frame.corners)) {
        ++tally.correct;
    } else {
        ++tally.wrong;
    }
}

// Rows of the report in the order they were first named.
class Report {
public:
    // Finds the row or appends an empty one. The reference holds only until another new name is
    // added, since the vector may then move its rows; fetch it again rather than keep it across
    // calls.
    std::array<Tally, kPipelines>& Row(const std::string& name) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.first == name; });
        if (it != rows_.end()) return it->second;
        rows_.emplace_back(name, std::array<Tally, kPipelines>{});
        return rows_.back().second;
    }

    // Prints the columns of the first `pipelines` entries, so pipelines that were not run leave no
    // empty columns. The frame count comes from ours, as every pipeline that runs is scored on the
    // same frames.
    void Print(std::size_t pipelines) const {
        std::printf("%-30s %5s", "bucket", "frames");
        for (std::size_t p = 0; p < pipelines; ++p) std::printf(" | %-29s", kPipelineNames[p]);
        std::printf("\n%-30s %5s", "", "");
        for (std::size_t p = 0; p < pipelines; ++p) std::printf(" | %7s %4s %6s %8s", "found", "bad", "err", "ms");
        std::printf("\n");
        for (const auto& [name, tallies] : rows_) {
            std::printf("%-30s %5d", name.c_str(), tallies[0].frames);
            for (std::size_t p = 0; p < pipelines; ++p) {
                const Tally& t = tallies[p];
                // Rows are created before any frame is seen, so some can stay empty; a dash also
                // avoids dividing by zero.
                if (t.frames == 0) {
                    std::printf(" | %7s %4s %6s %8s", "-", "-", "-", "-");
                    continue;
                }
                // The error shows as -1.00 when the right target was never named in this row.
                std::printf(" | %6.1f%% %4d %6.2f %8.2f", 100.0 * t.correct / t.frames, t.wrong, Median(t.errors),
                            Median(t.ms));
            }
            std::printf("\n");
        }
    }

private:
    std::vector<std::pair<std::string, std::array<Tally, kPipelines>>> rows_;
};

// Labels the half-open range a value falls in. With the edges 0, 20, 35, 55, 75 the value 35 gives
// "35-55%" and 80 gives ">= 75%". The edges must ascend and not be empty.
std::string Bin(double value, const std::vector<double>& edges, const char* unit) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        if (value < edges[i + 1]) return cv::format("%g-%g%s", edges[i], edges[i + 1], unit);
    }
    return cv::format(">= %g%s", edges.back(), unit);
}

// Evicts the tracker's data from the caches, as the rest of a frame's work (drawing, the
// camera's decoding) does in the program, by writing a buffer larger than the last level.
void EvictCaches() {
    // Static, so the 64 MiB are allocated once and not for every timed frame.
    static std::vector<std::uint8_t> buffer(64u << 20);
    static std::uint8_t round = 0;
    ++round;
    // One write per 64 bytes, the usual size of a cache line, touches every line of the buffer:
    // 1,048,576 writes. The value changes from call to call and may wrap round.
    for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = round;
}

// Times detection from nothing tracked on the grid's page frames and as many page-less frames,
// alternately, each from cold caches. Every frame is timed in three passes over the whole set
// and its fastest time kept, so a busy machine disturbs the figures less.
int TimeDetection(engine::vision::PlanarTracker& tracker, const bench::EvalPictures& pictures, int every) {
    const std::vector<bench::EvalFrame> grid = bench::MakeGridFrames(pictures);
    std::vector<cv::Mat> frames;
    for (std::size_t i = 0; i < grid.size(); i += static_cast<std::size_t>(every)) {
        // Each grid frame is followed at once by its page-less partner, so even positions in
        // `frames` hold pages and odd ones none. The split at the end relies on this.
        for (const cv::Mat& image : {grid[i].image, bench::MakePagelessFrame(pictures, 900'000 + i).image}) {
            // Declared inside the loop so that each stored image has pixels of its own; a matrix
            // reused here would leave the entries sharing one buffer.
            cv::Mat gray;
            cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
            frames.push_back(gray);
        }
    }
    // Starts above any real time, so the first pass always replaces it.
    std::vector<double> fastest(frames.size(), 1e9);
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t f = 0; f < frames.size(); ++f) {
            // Both steps come before the clock starts. The reset is first, so whatever it touches
            // is evicted too, and without it a page found in the frame before could turn detection
            // into tracking.
            tracker.Reset();
            EvictCaches();
            const auto start = Clock::now();
            tracker.Process(frames[f]);
            fastest[f] = std::min(fastest[f], Since(start));
        }
    }
    std::vector<double> pageMs;
    std::vector<double> pagelessMs;
    for (std::size_t f = 0; f < frames.size(); ++f) (f % 2 == 0 ? pageMs : pagelessMs).push_back(fastest[f]);
    std::printf("detection, fastest of 3 passes per frame: median %.2f ms on %zu page frames, %.2f ms on as many "
                "page-less\n",
                Median(pageMs), pageMs.size(), Median(pagelessMs));
    return 0;
}

}  // namespace

// Loads the targets and backgrounds, then runs two stages with one tracker: the grid of
// independent frames mixed with page-less ones, scored for every pipeline, and the sequences,
// scored for ours alone. Nothing of the report is printed until both are done; only the misses
// appear as they occur. Returns 2 for bad options and 1 for missing input.
int main(int argc, char** argv) {
    bool oursOnly = false;
    bool listMisses = false;
    bool timingOnly = false;
    std::filesystem::path dump;
    int every = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ours-only") == 0) {
            oursOnly = true;
        } else if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is no number. The lower limit of 1 keeps the grid loops
            // moving, as a step of 0 would never end. An option that lacks its value falls through
            // to the usage text.
            every = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--timing") == 0) {
            timingOnly = true;
        } else if (std::strcmp(argv[i], "--misses") == 0) {
            listMisses = true;
        } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
            dump = argv[++i];
        } else {
            std::cerr << "usage: tracker_bench [--ours-only] [--every K] [--dump FOLDER] [--misses] [--timing]\n";
            return 2;
        }
    }
    // Holds OpenCV's own parallel loops to one thread, for ours and the references alike; it must
    // come before anything is timed.
    cv::setNumThreads(1);

    engine::Log log;
    const std::optional<std::filesystem::path> content = engine::FindContentFolder(content::brochureBuildFolder);
    if (!content) {
        std::cerr << "tracker_bench: no content folder; build the brochure target or set "
                  << engine::kContentFolderVariable << '\n';
        return 1;
    }
    const std::filesystem::path dataset = *content / "AR_Kelvaro";
    std::optional<std::vector<engine::vision::TargetModel>> models = engine::vision::LoadTargetModels(dataset, log);
    if (!models) return 1;
    bench::EvalPictures pictures;
    // The pictures are added in the order of the models, so that a target index means the same
    // page to the tracker, the frames and the reference pipelines.
    for (const engine::vision::TargetModel& m : *models) {
        pictures.targets.push_back(cv::imread((dataset / (m.name + ".png")).string(), cv::IMREAD_COLOR));
    }
    for (const char* page : {"brochure_page_1.png", "brochure_page_5.png"}) {
        cv::Mat image = cv::imread((*content / "pages" / page).string(), cv::IMREAD_COLOR);
        // imread returns an empty image for a file it cannot read; such a page is left out and the
        // run goes on.
        if (!image.empty()) pictures.otherPages.push_back(image);
    }
    std::vector<std::filesystem::path> searched;
    pictures.photos = bench::LoadPhotos(searched);
    if (!dump.empty()) {
        // With the error code passed, a folder that cannot be made does not throw here.
        std::error_code error;
        std::filesystem::create_directories(dump, error);
    }
    if (pictures.photos.empty()) {
        std::cerr << "tracker_bench: no photographs found (install mate-backgrounds and gnome-backgrounds: "
                     "scripts/setup); looked in:\n";
        for (const auto& p : searched) std::cerr << "  " << p.string() << '\n';
        return 1;
    }
    std::printf("%zu photographs as backgrounds\n", pictures.photos.size());

    engine::vision::PlanarTracker tracker(*models);
    // Leaves before the references are built, since timing concerns ours only.
    if (timingOnly) return TimeDetection(tracker, pictures, every);
    std::vector<ReferencePipeline> references;
    if (!oursOnly) {
        // ORB descriptors are bit strings and are compared by Hamming distance. SIFT's are
        // floating point, which the default FLANN matcher expects. Swapping the matchers would not
        // work.
        references.emplace_back(cv::ORB::create(1000), [] { return cv::makePtr<cv::BFMatcher>(cv::NORM_HAMMING); },
                                pictures.targets);
        references.emplace_back(cv::SIFT::create(), [] { return cv::makePtr<cv::FlannBasedMatcher>(); }, pictures.targets);
    }
    // 1 with --ours-only, otherwise 3. The loops over results stop here, so the unused entries are
    // never scored.
    const std::size_t pipelines = 1 + references.size();

    // Runs every pipeline on one frame; ours keeps its state from frame to frame.
    auto run = [&](const cv::Mat& gray, bool& ranDetection) {
        std::array<std::pair<Outcome, double>, kPipelines> out{};
        auto start = Clock::now();
        const engine::vision::TrackingResult r = tracker.Process(gray);
        // The time is taken after Process has returned and before any reference runs.
        out[0] = {{r.target, r.corners}, Since(start)};
        ranDetection = r.ranDetection;
        for (std::size_t p = 0; p < references.size(); ++p) {
            // The clock restarts for each reference, so none is charged for the one before it.
            start = Clock::now();
            const Outcome o = references[p].Detect(gray);
            out[p + 1] = {o, Since(start)};
        }
        return out;
    };

    Report report;
    // Ours only: the first index is the tilt, the second the area. The sizes must match the number
    // of edges in the two lists below.
    std::array<std::array<Tally, 5>, 5> tiltByArea{};
    const std::vector<double> tiltEdges{0, 15, 30, 45, 60};
    const std::vector<double> areaEdges{0, 20, 35, 55, 75};
    // Scores one frame without a page for every pipeline that runs. "Bad" in this row counts false
    // finds.
    auto tallyPageless = [&](const bench::EvalFrame& frame) {
        cv::Mat gray;
        cv::cvtColor(frame.image, gray, cv::COLOR_BGR2GRAY);
        bool ranDetection = false;
        const auto out = run(gray, ranDetection);
        auto& row = report.Row("frames without a page");
        for (std::size_t p = 0; p < pipelines; ++p) Score(row[p], frame, out[p].first, out[p].second);
    };

    // Rows in a fixed order: overall, the bucket of the strictest goal, then each condition.
    report.Row("all page frames");
    report.Row("area >= 25%, tilt <= 45");
    // The names here must come out letter for letter as those built in the grid loop. A difference
    // in format would leave this row empty and append a second one at the end.
    for (double tilt : tiltEdges) report.Row(cv::format("tilt %g", tilt));
    // The added 0.1 puts the value just inside the range that begins at this edge: 20.1 gives
    // "area 20-35%".
    for (double area : areaEdges) report.Row("area " + Bin(area + 0.1, areaEdges, "%"));
    for (double blur : {0.0, 0.8, 1.6}) report.Row(cv::format("blur %.1f px", blur));
    for (double noise : {0.0, 4.0, 8.0}) report.Row(cv::format("noise %g", noise));
    for (double gain : {0.6, 1.0, 1.3}) report.Row(cv::format("gain %.1f", gain));
    report.Row("page uncovered");
    report.Row("hand over the page");
    report.Row("frames without a page");

    // Independent frames: each positive frame is followed by one without a page, so the
    // tracker has lost it again before the next.
    const std::vector<bench::EvalFrame> grid = bench::MakeGridFrames(pictures);
    int pageless = 0;
    for (std::size_t i = 0; i < grid.size(); i += static_cast<std::size_t>(every)) {
        const bench::EvalFrame& frame = grid[i];
        // Writes frames 0, 1, 27, 28, 54, 55 and so on, as far as the step of --every visits them.
        if (!dump.empty() && i % 27 < 2) cv::imwrite((dump / cv::format("grid_%03zu.png", i)).string(), frame.image);
        cv::Mat gray;
        // Converted before the clocks start, so no pipeline is charged for it.
        cv::cvtColor(frame.image, gray, cv::COLOR_BGR2GRAY);
        bool ranDetection = false;
        const auto out = run(gray, ranDetection);
        const bench::FrameConditions& c = frame.conditions;
        // A miss is no target, the wrong one, or the right one badly placed. The number after the
        // arrow tells them apart: the shown target's own number means that its corners were off.
        if (listMisses && !(out[0].first.target == frame.target && Correct(out[0].first.corners, frame.corners))) {
            std::printf("missed frame %zu: target %d, tilt %g, area %.0f%%, blur %.1f, noise %g, gain %.1f%s -> %d\n", i,
                        frame.target, c.tiltDegrees, 100.0 * c.areaFraction, c.blurSigma, c.noiseSigma, c.gain,
                        c.handOver ? ", hand" : "", out[0].first.target);
        }
        const double areaPercent = 100.0 * c.areaFraction;
        // A frame enters one row of each condition, so the rows overlap. Those of a single
        // condition, such as all the tilts, together hold as many frames as "all page frames".
        std::vector<std::string> rows{"all page frames",
                                      cv::format("tilt %g", c.tiltDegrees),
                                      "area " + Bin(areaPercent, areaEdges, "%"),
                                      cv::format("blur %.1f px", c.blurSigma),
                                      cv::format("noise %g", c.noiseSigma),
                                      cv::format("gain %.1f", c.gain),
                                      c.handOver ? "hand over the page" : "page uncovered"};
        if (areaPercent >= 25.0 && c.tiltDegrees <= 45.0) rows.emplace_back("area >= 25%, tilt <= 45");
        for (const std::string& name : rows) {
            auto& row = report.Row(name);
            for (std::size_t p = 0; p < pipelines; ++p) Score(row[p], frame, out[p].first, out[p].second);
        }
        // An exact match against the list: 45 gives 3. A tilt that is not listed would give 5, one
        // past the end, and the limit below puts it in the last row.
        const auto tiltBin = static_cast<std::size_t>(std::find(tiltEdges.begin(), tiltEdges.end(), c.tiltDegrees) -
                                                      tiltEdges.begin());
        // Steps to the last range whose lower edge is reached, with the same bounds as Bin: 40
        // passes 20 and 35 but not 55, which gives 2.
        std::size_t areaBin = 0;
        while (areaBin + 1 < areaEdges.size() && areaPercent >= areaEdges[areaBin + 1]) ++areaBin;
        Score(tiltByArea[std::min<std::size_t>(tiltBin, 4)][areaBin], frame, out[0].first, out[0].second);
        // The counter goes up with each frame and carries on in the loop below, so no number is
        // used twice.
        const bench::EvalFrame empty = bench::MakePagelessFrame(pictures, static_cast<std::uint64_t>(900'000 + pageless++));
        if (!dump.empty() && i % 108 == 0) cv::imwrite((dump / cv::format("pageless_%03zu.png", i)).string(), empty.image);
        tallyPageless(empty);
    }
    // With 400 grid frames visited this adds 600 more; with 1000 or more it adds none. A coarse
    // --every thus does not leave the false finds resting on a handful of frames.
    while (pageless < kPagelessFrames) {
        tallyPageless(bench::MakePagelessFrame(pictures, static_cast<std::uint64_t>(900'000 + pageless++)));
    }

    // Sequences: detection, then tracking; the page leaves and comes back elsewhere.
    std::vector<double> toFirstFind;
    std::vector<double> toRefind;
    // Each sequence ends in exactly one of three places: its delay in toFirstFind, neverFound, or
    // neverInView. The return of the page is filed the same way. The medians therefore cover only
    // sequences with a find, and the counts must be read beside them.
    int neverFound = 0;
    int neverInView = 0;
    int neverRefound = 0;
    int neverBackInView = 0;
    Tally sequenceTally;
    Tally sequenceEmpty;
    std::vector<double> detectMs;
    std::vector<double> trackMs;
    const std::vector<bench::EvalSequence> sequences = bench::MakeSequences(pictures, kSequences);
    for (std::size_t n = 0; n < sequences.size(); ++n) {
        const bench::EvalSequence& s = sequences[n];
        // Each sequence starts with nothing tracked, so no find carries over from the grid or the
        // sequence before.
        tracker.Reset();
        // A sample of the first two sequences, every twelfth frame.
        for (std::size_t i = 0; !dump.empty() && n < 2 && i < s.frames.size(); i += 12) {
            cv::imwrite((dump / cv::format("sequence_%zu_%03zu.png", n, i)).string(), s.frames[i].image);
        }
        // Frame indices within the sequence; -1 means it has not happened.
        int firstInView = -1;
        int firstFound = -1;
        int refound = -1;
        int backInView = -1;
        for (std::size_t i = 0; i < s.frames.size(); ++i) {
            const bench::EvalFrame& frame = s.frames[i];
            cv::Mat gray;
            cv::cvtColor(frame.image, gray, cv::COLOR_BGR2GRAY);
            const auto start = Clock::now();
            // Every frame goes to the tracker, even those not scored below, because its state
            // builds on the frame before. Leaving some out would make the page jump.
            const engine::vision::TrackingResult r = tracker.Process(gray);
            const double ms = Since(start);
            (r.ranDetection ? detectMs : trackMs).push_back(ms);
            const Outcome o{r.target, r.corners};
            // The check for a negative target matters: without a page, -1 named and -1 shown would
            // otherwise be equal.
            const bool right = r.target == frame.target && frame.target >= 0 && Correct(r.corners, frame.corners);
            if (frame.target < 0) {
                Score(sequenceEmpty, frame, o, ms);
                continue;
            }
            // A page partly out of view is timed but neither scored nor counted as a find. A first
            // find thus cannot come before the first full view, and the delays below are never
            // negative.
            if (!frame.fullyInView) continue;
            Score(sequenceTally, frame, o, ms);
            const int index = static_cast<int>(i);
            // s.reappears is the index that splits the sequence into the first showing and the
            // return.
            if (index < s.reappears) {
                if (firstInView < 0) firstInView = index;
                if (firstFound < 0 && right) firstFound = index;
            } else {
                if (backInView < 0) backInView = index;
                if (refound < 0 && right) refound = index;
            }
        }
        if (firstInView < 0) {
            ++neverInView;
        } else if (firstFound < 0) {
            ++neverFound;
        } else {
            // A page wholly in view from frame 4 and found at frame 6 gives 2; found at once, it
            // gives 0.
            toFirstFind.push_back(firstFound - firstInView);
        }
        // Both are -1 when the page never came back wholly into view, so that case is not listed,
        // nor is a page found again at once.
        if (listMisses && refound != backInView) {
            std::printf("sequence %zu: back wholly in view at frame %d, found again at %d (-1: never)\n", n, backInView,
                        refound);
        }
        if (backInView < 0) {
            ++neverBackInView;
        } else if (refound < 0) {
            ++neverRefound;
        } else {
            toRefind.push_back(refound - backInView);
        }
    }

    report.Print(pipelines);
    std::printf("\nours, found per tilt (rows) and area of the frame (columns):\n%-8s", "tilt");
    for (std::size_t a = 0; a < areaEdges.size(); ++a) std::printf(" %12s", Bin(areaEdges[a] + 0.1, areaEdges, "%").c_str());
    std::printf("\n");
    for (std::size_t t = 0; t < tiltEdges.size(); ++t) {
        std::printf("%-8g", tiltEdges[t]);
        for (const Tally& cell : tiltByArea[t]) {
            if (cell.frames == 0) {
                std::printf(" %12s", "-");
            } else {
                // The count in brackets tells how many frames the share rests on.
                std::printf("  %5.1f%% (%2d)", 100.0 * cell.correct / cell.frames, cell.frames);
            }
        }
        std::printf("\n");
    }
    // The lower limit of 1 avoids dividing by zero when no frame was wholly in view; the share
    // then reads 0.0%.
    std::printf("\nsequences (%d, ours): found %.1f%% of %d frames wholly in view, bad %d, err %.2f px; "
                "%d false finds in %d frames without the page\n",
                kSequences, 100.0 * sequenceTally.correct / std::max(1, sequenceTally.frames), sequenceTally.frames,
                sequenceTally.wrong, Median(sequenceTally.errors), sequenceEmpty.wrong, sequenceEmpty.frames);
    std::printf("  median ms per frame: detection %.2f (%zu frames), tracking %.2f (%zu frames)\n", Median(detectMs),
                detectMs.size(), Median(trackMs), trackMs.size());
    // Sorted so that back() is the largest delay below. Median sorts a copy of its own and does
    // not need this.
    std::sort(toFirstFind.begin(), toFirstFind.end());
    std::sort(toRefind.begin(), toRefind.end());
    std::printf("  frames from first full view to a correct find: median %.0f, max %.0f, never %d (%d never wholly in view)\n",
                Median(toFirstFind), toFirstFind.empty() ? -1.0 : toFirstFind.back(), neverFound, neverInView);
    std::printf("  frames from wholly in view again elsewhere to a correct find: median %.0f, max %.0f, never %d"
                " (%d not wholly in view again)\n",
                Median(toRefind), toRefind.empty() ? -1.0 : toRefind.back(), neverRefound, neverBackInView);
    std::printf("columns: found = right target, every corner within %.0f%% of the page diagonal; bad = a target named\n"
                "that is not shown or not there; err = median mean-corner error of right-target finds (px);\n"
                "ms = median per frame (ours: detection on page frames, tracking or detection on the others)\n",
                100.0 * kCorrectShareOfDiagonal);
    // The figures do not affect the exit status: a run that finds nothing still returns 0.
    return 0;
}
