// Accuracy and speed of the image-target tracker on the generated evaluation set, beside the
// textbook pipeline (ORB with 1000 features, brute-force Hamming matching with the ratio
// test, RANSAC homography) on the same frames. Single thread, 640 x 480.
//   tracker_bench [POSITIVES_PER_CONDITION [NEGATIVES [SEQUENCES]]]

#include <opencv2/calib3d.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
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

// A frame counts as recalled when the right target is named with corners this close.
constexpr double kRecallPixels = 10.0;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double CornerError(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < 4; ++i) sum += cv::norm(a[i] - b[i]);
    return sum / 4.0;
}

struct Outcome {
    int target = -1;
    std::array<cv::Point2f, 4> corners{};
};

// The textbook pipeline, with each target's reference features computed once.
class TextbookTracker {
public:
    explicit TextbookTracker(const std::vector<cv::Mat>& pictures) : orb_(cv::ORB::create(1000)) {
        for (const cv::Mat& p : pictures) {
            Reference r;
            cv::Mat gray;
            cv::cvtColor(p, gray, cv::COLOR_BGR2GRAY);
            // Reference at about the size pages are seen at; ORB's pyramid covers the rest.
            r.scale = 640.0 / gray.cols;
            cv::resize(gray, gray, cv::Size(), r.scale, r.scale, cv::INTER_AREA);
            orb_->detectAndCompute(gray, cv::noArray(), r.keypoints, r.descriptors);
            r.size = p.size();
            references_.push_back(std::move(r));
        }
    }

    Outcome Detect(const cv::Mat& gray) {
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        orb_->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
        Outcome best;
        int bestInliers = 0;
        for (std::size_t t = 0; t < references_.size() && !descriptors.empty(); ++t) {
            const Reference& r = references_[t];
            std::vector<std::vector<cv::DMatch>> knn;
            matcher_.knnMatch(descriptors, r.descriptors, knn, 2);
            std::vector<cv::Point2f> from;
            std::vector<cv::Point2f> to;
            for (const auto& m : knn) {
                if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
                    from.push_back(r.keypoints[static_cast<std::size_t>(m[0].trainIdx)].pt * (1.0 / r.scale));
                    to.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
                }
            }
            if (from.size() < 15) continue;
            std::vector<unsigned char> mask;
            const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 3.0, mask);
            const int inliers = h.empty() ? 0 : cv::countNonZero(mask);
            if (inliers >= 15 && inliers > bestInliers) {
                bestInliers = inliers;
                best.target = static_cast<int>(t);
                best.corners = engine::vision::ProjectCorners(cv::Matx33d(h), r.size);
            }
        }
        return best;
    }

private:
    struct Reference {
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        cv::Size size;
        double scale = 1.0;
    };
    cv::Ptr<cv::ORB> orb_;
    cv::BFMatcher matcher_{cv::NORM_HAMMING};
    std::vector<Reference> references_;
};

struct Row {
    int frames = 0;
    int recalled = 0;
    int falsePositives = 0;
    std::vector<double> errors;
    std::vector<double> detectMs;
    std::vector<double> trackMs;
};

void Score(Row& row, const bench::EvalFrame& frame, const Outcome& outcome) {
    ++row.frames;
    if (outcome.target < 0) return;
    if (outcome.target != frame.target) {
        ++row.falsePositives;
        return;
    }
    const double error = CornerError(outcome.corners, frame.corners);
    row.errors.push_back(error);
    if (error < kRecallPixels) ++row.recalled;
}

void Print(const std::string& name, const Row& ours, const Row& textbook, bool positives) {
    auto ms = [](const std::vector<double>& v) { return v.empty() ? std::string("   -") : cv::format("%5.2f", Median(v)); };
    std::printf("%-38s %5d | ", name.c_str(), ours.frames);
    if (positives) {
        std::printf("%6.1f%% %3d %5.2f %s %s | ", 100.0 * ours.recalled / std::max(1, ours.frames), ours.falsePositives,
                    Median(ours.errors), ms(ours.detectMs).c_str(), ms(ours.trackMs).c_str());
        std::printf("%6.1f%% %3d %5.2f %s\n", 100.0 * textbook.recalled / std::max(1, textbook.frames),
                    textbook.falsePositives, Median(textbook.errors), ms(textbook.detectMs).c_str());
    } else {
        std::printf("%7s %3d %5s %s %s | %7s %3d %5s %s\n", "-", ours.falsePositives, "-", ms(ours.detectMs).c_str(), "   -",
                    "-", textbook.falsePositives, "-", ms(textbook.detectMs).c_str());
    }
}

Outcome FromResult(const engine::vision::TrackingResult& r) {
    return {r.target, r.corners};
}

}  // namespace

int main(int argc, char** argv) {
    const int perCondition = argc > 1 ? std::atoi(argv[1]) : 150;
    const int negatives = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int sequences = argc > 3 ? std::atoi(argv[3]) : 24;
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
    for (const engine::vision::TargetModel& m : *models) {
        pictures.targets.push_back(cv::imread((dataset / (m.name + ".png")).string(), cv::IMREAD_COLOR));
    }
    for (const char* page : {"brochure_page_1.png", "brochure_page_5.png"}) {
        cv::Mat image = cv::imread((*content / "pages" / page).string(), cv::IMREAD_COLOR);
        if (!image.empty()) pictures.otherPages.push_back(image);
    }

    engine::vision::PlanarTracker tracker(*models);
    TextbookTracker textbook(pictures.targets);

    std::printf("%-38s %5s | %-35s | %s\n", "", "", "ours", "textbook (ORB 1000 + BF + ratio + RANSAC)");
    std::printf("%-38s %5s | %7s %3s %5s %5s %5s | %7s %3s %5s %5s\n", "condition", "frames", "recall", "FP", "err", "det",
                "trk", "recall", "FP", "err", "det");
    auto evaluate = [&](const bench::EvalCondition& condition, bool positives) {
        Row ours;
        Row book;
        for (const bench::EvalFrame& frame : condition.frames) {
            cv::Mat gray;
            cv::cvtColor(frame.image, gray, cv::COLOR_BGR2GRAY);
            tracker.Reset();
            auto start = Clock::now();
            const engine::vision::TrackingResult r = tracker.Process(gray);
            ours.detectMs.push_back(Since(start));
            Score(ours, frame, FromResult(r));
            start = Clock::now();
            const Outcome o = textbook.Detect(gray);
            book.detectMs.push_back(Since(start));
            Score(book, frame, o);
        }
        Print(condition.name, ours, book, positives);
    };
    for (const bench::EvalCondition& condition : bench::MakePositiveConditions(pictures, perCondition)) {
        evaluate(condition, true);
    }
    evaluate(bench::MakeNegatives(pictures, negatives), false);

    // Sequences: the page comes into view and moves; detection, then tracking.
    Row ours;
    Row book;
    std::vector<double> framesToFind;
    int neverFound = 0;
    int neverInView = 0;
    for (const bench::EvalSequence& s : bench::MakeSequences(pictures, sequences, 90)) {
        tracker.Reset();
        int firstInView = -1;
        int firstFound = -1;
        for (std::size_t i = 0; i < s.frames.size(); ++i) {
            const bench::EvalFrame& frame = s.frames[i];
            cv::Mat gray;
            cv::cvtColor(frame.image, gray, cv::COLOR_BGR2GRAY);
            const auto start = Clock::now();
            const engine::vision::TrackingResult r = tracker.Process(gray);
            const double ms = Since(start);
            (r.ranDetection ? ours.detectMs : ours.trackMs).push_back(ms);
            if (frame.fullyInView && firstInView < 0) firstInView = static_cast<int>(i);
            // Found: the right target, placed within the recall distance, once the whole page
            // is in view (a find of a page partly out of view does not count until then).
            if (frame.fullyInView && firstFound < 0 && r.target == frame.target &&
                CornerError(r.corners, frame.corners) < kRecallPixels) {
                firstFound = static_cast<int>(i);
            }
            if (frame.fullyInView) {
                Score(ours, frame, FromResult(r));
                const auto bookStart = Clock::now();
                const Outcome o = textbook.Detect(gray);
                book.detectMs.push_back(Since(bookStart));
                Score(book, frame, o);
            }
        }
        if (firstInView < 0) {
            ++neverInView;
        } else if (firstFound < 0) {
            ++neverFound;
        } else {
            framesToFind.push_back(firstFound - firstInView);
        }
    }
    Print("sequences: in view, moving (tracking)", ours, book, true);
    std::sort(framesToFind.begin(), framesToFind.end());
    std::printf("frames from first full view to first detection within %.0f px: median %.0f, max %.0f, never found %d of %d"
                " (%d never fully in view)\n",
                kRecallPixels, Median(framesToFind), framesToFind.empty() ? -1.0 : framesToFind.back(), neverFound,
                sequences - neverInView, neverInView);
    std::printf("columns: recall = right target within %.0f px; FP = frames naming a target that is not shown;\n"
                "err = median mean-corner error (px); det/trk = median ms per frame of detection/tracking\n",
                kRecallPixels);
    return 0;
}
