/*
 * Makes synthetic 640 x 480 camera frames whose page corners are known, and loads the photographs
 * used behind them. A placement becomes a homography that draws the paper and the picture and also
 * gives the true corners; the camera look goes over the finished image last. Grid frames,
 * sequences and frames with another page share this rendering path. Random choices come from
 * generators seeded by frame index, caller's seed or sequence number, so adding or moving one draw
 * changes the draws after it. Targets and photographs are picked by index, so both lists must hold
 * at least one picture.
 */
#include "bench/tracker_eval_set.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/view_geometry.h"

namespace bench {

namespace {

using engine::vision::CameraLook;
using engine::vision::ViewPlacement;

const cv::Size kFrame(640, 480);

// Corners must lie at least a pixel inside the frame: x from 1 to 638, y from 1 to 478. The four
// corners are enough because a page seen in perspective stays convex. They are the picture's
// corners, so the white paper around it may still run off the frame.
bool InView(const std::array<cv::Point2f, 4>& q) {
    for (const cv::Point2f& c : q) {
        if (c.x < 1 || c.y < 1 || c.x > static_cast<float>(kFrame.width - 2) || c.y > static_cast<float>(kFrame.height - 2)) {
            return false;
        }
    }
    return true;
}

// A frame-sized view of one of the photographs: a random part of it at a random zoom,
// sometimes mirrored.
cv::Mat Background(const EvalPictures& pictures, cv::RNG& rng) {
    const cv::Mat& photo = pictures.photos[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(pictures.photos.size())))];
    // The larger ratio makes the photograph cover the frame both ways. A 1600 x 1000 photo gives
    // 0.4 and 0.48, so 0.48 is taken and at zoom 1 the crop is about 1333 x 1000.
    const double fit = std::max(static_cast<double>(kFrame.width) / photo.cols, static_cast<double>(kFrame.height) / photo.rows);
    const double scale = fit * rng.uniform(1.0, 2.2);
    const double w = kFrame.width / scale;
    const double h = kFrame.height / scale;
    // At zoom 1 one side of the crop equals the photo's, and rounding could make the difference
    // slightly negative; the clamp keeps the range valid.
    const double x = rng.uniform(0.0, std::max(0.0, photo.cols - w));
    const double y = rng.uniform(0.0, std::max(0.0, photo.rows - h));
    // Maps photo to frame, sending (x, y) to the frame's origin; warpAffine inverts it itself.
    const cv::Matx23d crop(scale, 0, -x * scale, 0, scale, -y * scale);
    cv::Mat frame;
    cv::warpAffine(photo, frame, crop, kFrame, cv::INTER_AREA, cv::BORDER_REFLECT);
    if (rng.uniform(0, 2) == 1) cv::flip(frame, frame, 1);
    return frame;
}

// A hand reaching over the page from one of its edges: a skin-coloured palm with soft,
// shaded edges, about a fifth of the frame wide whatever the page's size.
void DrawHand(cv::Mat& image, const std::array<cv::Point2f, 4>& quad, cv::RNG& rng) {
    const auto side = static_cast<std::size_t>(rng.uniform(0, 4));
    const float along = rng.uniform(0.25f, 0.75f);
    // Picks a point in the middle half of one page edge; the modulus joins corner 3 back to corner
    // 0.
    const cv::Point2f edge = quad[side] + (quad[(side + 1) % 4] - quad[side]) * along;
    const cv::Point2f centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
    const cv::Point2f inward = centre - edge;
    const float reach = rng.uniform(0.15f, 0.35f);
    const cv::Point2f palm = edge + inward * reach;
    const float width = static_cast<float>(kFrame.width) * rng.uniform(0.16f, 0.24f);
    const auto angle = static_cast<float>(std::atan2(static_cast<double>(inward.y), static_cast<double>(inward.x)) * 180.0 /
                                          3.14159265358979);
    cv::Mat mask = cv::Mat::zeros(image.size(), CV_32F);
    // The ellipse's centre is pulled back from the palm by 0.4 of the way to the page's centre.
    // With a reach of 0.15 to 0.35 it falls just outside the edge, so the arm runs off the page
    // and only the front part covers it.
    cv::ellipse(mask, cv::RotatedRect(palm - inward * 0.4f, cv::Size2f(width * 2.2f, width), angle), cv::Scalar(1.0),
                cv::FILLED, cv::LINE_AA);
    // With a zero size the kernel follows from the sigma. The blurred mask then serves as opacity,
    // fading over a few pixels at the rim.
    cv::GaussianBlur(mask, mask, cv::Size(0, 0), 3.0);
    // In BGR order, so red is the strongest channel.
    const cv::Scalar skin(rng.uniform(90.0, 150.0), rng.uniform(120.0, 170.0), rng.uniform(170.0, 225.0));
    // Blends the skin over the image by the mask's value. The shade follows the diagonal distance
    // from the palm in hand widths: 1.0 at the palm, about 0.91 one width away, and never below
    // 0.6.
    for (int y = 0; y < image.rows; ++y) {
        const float* m = mask.ptr<float>(y);
        auto* px = image.ptr<cv::Vec3b>(y);
        for (int x = 0; x < image.cols; ++x) {
            if (m[x] <= 0.0f) continue;
            // Light falls off across the palm.
            const double shade = 0.8 + 0.2 * std::cos((static_cast<double>(x) - static_cast<double>(palm.x) + static_cast<double>(y) - static_cast<double>(palm.y)) /
                                                      static_cast<double>(width));
            const double cover = static_cast<double>(m[x]);
            for (int c = 0; c < 3; ++c) {
                px[x][c] = cv::saturate_cast<std::uint8_t>((1.0 - cover) * px[x][c] + cover * skin[c] * shade);
            }
        }
    }
}

struct Shot {
    ViewPlacement placement;
    CameraLook look;
    bool hand = false;
};

// Draws from back to front: paper, picture, hand, look. The background must already have the
// frame's size; it is cloned because a sequence reuses one for many frames. The generator here
// starts afresh from the seed, so the caller's earlier draws do not shift the paper's shade or the
// hand.
EvalFrame Render(const cv::Mat& background, const cv::Mat& picture, int target,
                 const Shot& shot, std::uint64_t seed) {
    cv::RNG rng(seed);
    EvalFrame frame;
    frame.image = background.clone();
    const cv::Matx33d h = engine::vision::ViewHomography(picture.size(), kFrame, shot.placement);
    // The picture is printed on a page: white paper around it, a little off-white.
    const auto w = static_cast<float>(picture.cols);
    const auto ht = static_cast<float>(picture.rows);
    // Margins are fractions of the picture: 6% at each side, 8% above, 25% below. A 1000 x 800
    // picture gets paper from (-60, -64) to (1060, 1000), projected by the same homography.
    std::vector<cv::Point> paper;
    for (const cv::Point2f& c : {cv::Point2f(-0.06f * w, -0.08f * ht), cv::Point2f(1.06f * w, -0.08f * ht),
                                 cv::Point2f(1.06f * w, 1.25f * ht), cv::Point2f(-0.06f * w, 1.25f * ht)}) {
        const cv::Point2f p = engine::vision::Apply(h, c);
        paper.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    cv::fillConvexPoly(frame.image, paper, cv::Scalar(rng.uniform(215, 240), rng.uniform(225, 242), 240), cv::LINE_AA);
    engine::vision::DrawPicture(frame.image, picture, h);
    // Taken from the homography and not from the rounded paper outline, so the truth keeps its
    // subpixel precision. A hand drawn later changes neither the corners nor the in-view flag.
    frame.corners = engine::vision::ProjectCorners(h, picture.size());
    frame.target = target;
    frame.fullyInView = InView(frame.corners);
    if (shot.hand) DrawHand(frame.image, frame.corners, rng);
    // Comes after the hand so that page, hand and background share the same light, blur and grain.
    engine::vision::ApplyLook(frame.image, shot.look, seed);
    // The order must match the fields of FrameConditions. The area is measured from the projected
    // corners, not copied from the request, because fitting may have shrunk the page; parts
    // outside the frame count too.
    frame.conditions = {shot.placement.tiltDegrees,
                        std::abs(engine::vision::QuadArea(frame.corners)) / kFrame.area(),
                        shot.look.blurSigma,
                        shot.look.noiseSigma,
                        shot.look.gain,
                        shot.hand};
    return frame;
}

// Places the page wholly in view where it can be: moves it about, turns it nearer to upright
// (or on its side) when that is not enough, and shrinks it only when nothing else helps.
void FitInView(const cv::Mat& picture, ViewPlacement& p, cv::RNG& rng) {
    // Each try draws a new centre. Every tenth failure reduces the roll to its offset from the
    // nearest quarter turn, times 0.7, so 130 degrees becomes 40 and then 28. From attempt 69 it
    // also takes 3% off the area, at most 14 times, down to about 65%. If all tries fail, the last
    // placement stays, so success is not guaranteed.
    for (int attempt = 0; attempt < 200; ++attempt) {
        p.centre = {rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7)};
        if (InView(engine::vision::ProjectCorners(engine::vision::ViewHomography(picture.size(), kFrame, p),
                                                  picture.size()))) {
            return;
        }
        // A large page held up to the camera is held upright; a small one may be turned any way.
        if (attempt % 10 == 9) p.rollDegrees = std::remainder(p.rollDegrees, 90.0) * 0.7;
        if (attempt >= 60 && attempt % 10 == 9) p.areaFraction *= 0.97;
    }
}

}  // namespace

std::vector<cv::Mat> LoadPhotos(std::vector<std::filesystem::path>& searched) {
    const std::vector<std::filesystem::path> folders{"/usr/share/backgrounds/mate/nature",
                                                     "/usr/lib/python3/dist-packages/skimage/data"};
    const std::vector<std::filesystem::path> files{"/usr/share/backgrounds/gnome/wood-l.webp",
                                                   "/usr/share/backgrounds/gnome/wood-d.webp"};
    // scikit-image's pictures that are photographs of scenes, not diagrams or micrographs.
    const std::vector<std::string> sceneNames{"astronaut.png", "coffee.png", "chelsea.png", "motorcycle_left.png",
                                              "rocket.jpg", "camera.png"};
    std::vector<std::filesystem::path> paths;
    for (const std::filesystem::path& folder : folders) {
        // Recorded before the lookup, so a folder that does not exist is listed as well. Entries
        // are appended to what the caller passed in.
        searched.push_back(folder);
        std::error_code error;
        // With the error code a missing folder yields an empty range instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            const bool skimage = folder.string().find("skimage") != std::string::npos;
            if (skimage ? std::find(sceneNames.begin(), sceneNames.end(), name) != sceneNames.end()
                        : entry.path().extension() == ".jpg") {
                paths.push_back(entry.path());
            }
        }
    }
    for (const std::filesystem::path& file : files) {
        searched.push_back(file);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) paths.push_back(file);
    }
    // Directory order is unspecified, and backgrounds are chosen by index, so sorting keeps the
    // choice the same for the same installed files.
    std::sort(paths.begin(), paths.end());
    std::vector<cv::Mat> photos;
    for (const std::filesystem::path& path : paths) {
        // Forces three channels even for a grey file, as the per-pixel hand blending expects.
        cv::Mat photo = cv::imread(path.string(), cv::IMREAD_COLOR);
        if (photo.empty()) continue;
        // One factor for both sides keeps the proportions: 2560 x 1600 becomes 1600 x 1000.
        if (photo.cols > 1600) cv::resize(photo, photo, cv::Size(), 1600.0 / photo.cols, 1600.0 / photo.cols, cv::INTER_AREA);
        photos.push_back(photo);
    }
    return photos;
}

// Returns 5 x 5 x 3 x 3 x 3 = 675 frames, all held in memory at once, roughly 620 MB of pixels.
// Gain changes fastest and tilt slowest.
std::vector<EvalFrame> MakeGridFrames(const EvalPictures& pictures) {
    const std::array<double, 5> tilts{0, 15, 30, 45, 60};
    const std::array<double, 5> areas{0.15, 0.25, 0.45, 0.65, 0.85};
    const std::array<double, 3> blurs{0.0, 0.8, 1.6};
    const std::array<double, 3> noises{0.0, 4.0, 8.0};
    const std::array<double, 3> gains{0.6, 1.0, 1.3};
    std::vector<EvalFrame> frames;
    std::uint64_t index = 0;
    const auto targets = pictures.targets.size();
    for (double tilt : tilts) {
        for (double area : areas) {
            for (double blur : blurs) {
                for (double noise : noises) {
                    for (double gain : gains) {
                        // The seed follows the cell's position, so inserting a value into one of
                        // the lists renumbers later cells and changes their random parts.
                        const std::uint64_t seed = 10'000 + index;
                        cv::RNG rng(seed);
                        Shot shot;
                        shot.placement.tiltDegrees = tilt;
                        shot.placement.tiltAxisDegrees = rng.uniform(0.0, 360.0);
                        shot.placement.rollDegrees = rng.uniform(-180.0, 180.0);
                        shot.placement.areaFraction = area;
                        const int target = static_cast<int>(index % targets);
                        const cv::Mat& picture = pictures.targets[static_cast<std::size_t>(target)];
                        // May lower the area and change the roll set above, so it has to run
                        // before rendering.
                        FitInView(picture, shot.placement, rng);
                        shot.look.blurSigma = blur;
                        shot.look.noiseSigma = noise;
                        shot.look.gain = gain;
                        shot.look.gradient = rng.uniform(0.0, 0.3);
                        shot.look.gradientAngleDegrees = rng.uniform(0.0, 360.0);
                        shot.hand = rng.uniform(0, 3) == 0;
                        const cv::Mat background = Background(pictures, rng);
                        frames.push_back(Render(background, picture, target, shot, seed));
                        ++index;
                    }
                }
            }
        }
    }
    return frames;
}

// The look is drawn from the span of the grid's values, so blur, noise or light alone does not
// mark a frame as pageless.
EvalFrame MakePagelessFrame(const EvalPictures& pictures, std::uint64_t seed) {
    cv::RNG rng(seed);
    const cv::Mat background = Background(pictures, rng);
    Shot shot;
    shot.look.blurSigma = rng.uniform(0.0, 1.6);
    shot.look.noiseSigma = rng.uniform(0.0, 8.0);
    shot.look.gain = rng.uniform(0.6, 1.3);
    shot.look.gradient = rng.uniform(0.0, 0.3);
    shot.look.gradientAngleDegrees = rng.uniform(0.0, 360.0);
    if (!pictures.otherPages.empty() && seed % 4 == 3) {
        // One of the brochure's pages that carry no target, held up in front of the camera.
        shot.placement.tiltDegrees = rng.uniform(0.0, 50.0);
        shot.placement.tiltAxisDegrees = rng.uniform(0.0, 360.0);
        shot.placement.rollDegrees = rng.uniform(-180.0, 180.0);
        shot.placement.areaFraction = rng.uniform(0.15, 0.7);
        // Only seeds 3, 7, 11 and so on get here; dividing by 4 turns them into pages 0, 1, 2, so
        // successive seeds go through the pages in turn.
        const cv::Mat& page = pictures.otherPages[static_cast<std::size_t>(seed / 4) % pictures.otherPages.size()];
        EvalFrame f = Render(background, page, -1, shot, seed);
        f.target = -1;
        // Rendering may have set this for the other page; cleared, the frame does not count as
        // showing a target. The corners and conditions stay filled in.
        f.fullyInView = false;
        return f;
    }
    EvalFrame f;
    f.image = background;
    engine::vision::ApplyLook(f.image, shot.look, seed);
    return f;
}

// Frames 0 to 23 slide in, 24 to 69 drift, 70 to 81 show the background alone, and 82 to 119 show
// the page in its second place.
std::vector<EvalSequence> MakeSequences(const EvalPictures& pictures, int count) {
    constexpr int kLength = 120;
    constexpr int kSlideIn = 24;
    constexpr int kGoneFrom = 70;
    constexpr int kBackFrom = 82;
    std::vector<EvalSequence> sequences;
    for (int s = 0; s < count; ++s) {
        cv::RNG rng(static_cast<std::uint64_t>(5000 + s));
        const int target = s % static_cast<int>(pictures.targets.size());
        const cv::Mat& picture = pictures.targets[static_cast<std::size_t>(target)];
        const cv::Mat background = Background(pictures, rng);
        const double tilt0 = rng.uniform(0.0, 40.0);
        const double axis0 = rng.uniform(0.0, 360.0);
        const double roll0 = rng.uniform(-180.0, 180.0);
        ViewPlacement settled;
        settled.tiltDegrees = tilt0;
        settled.tiltAxisDegrees = axis0;
        settled.rollDegrees = roll0;
        settled.areaFraction = rng.uniform(0.15, 0.35);
        FitInView(picture, settled, rng);
        // Read after fitting, which may have shrunk the page, so the return is sized from what was
        // really shown.
        const double area0 = settled.areaFraction;
        const double fromLeft = rng.uniform(0, 2) == 0 ? -1.0 : 1.0;
        // Where the page comes back: somewhere else, turned and nearer or further.
        ViewPlacement back = settled;
        back.rollDegrees = settled.rollDegrees + rng.uniform(60.0, 120.0);
        back.areaFraction = area0 * rng.uniform(0.8, 1.2);
        // Finds a new centre for the return, and may also reduce the extra turn just added.
        FitInView(picture, back, rng);
        // One look for the whole sequence keeps the light and blur steady; only the seed differs
        // between frames.
        CameraLook look;
        look.blurSigma = rng.uniform(0.4, 1.2);
        look.noiseSigma = rng.uniform(1.0, 5.0);
        look.gain = rng.uniform(0.7, 1.2);
        look.gradient = 0.2;
        EvalSequence sequence;
        sequence.reappears = kBackFrom;
        for (int f = 0; f < kLength; ++f) {
            const double t = f / 30.0;
            // Steps of 1000 exceed the 120 frames, so no two sequences share a frame seed:
            // sequence 1, frame 5 gets 71005.
            const auto seed = static_cast<std::uint64_t>(70000 + s * 1000 + f);
            if (f >= kGoneFrom && f < kBackFrom) {
                EvalFrame empty;
                empty.image = background.clone();
                engine::vision::ApplyLook(empty.image, look, seed);
                sequence.frames.push_back(std::move(empty));
                continue;
            }
            Shot shot;
            shot.look = look;
            ViewPlacement& p = shot.placement;
            // Time runs at 30 frames a second. The sway is 6 degrees each way, and the clamp stops
            // a small starting tilt from going negative.
            p.tiltDegrees = std::max(0.0, tilt0 + 6.0 * std::sin(1.1 * t));
            p.tiltAxisDegrees = axis0 + 8.0 * t;
            const ViewPlacement& base = f < kGoneFrom ? settled : back;
            p.rollDegrees = base.rollDegrees + 6.0 * std::sin(0.9 * t);
            p.areaFraction = base.areaFraction * (1.0 + 0.1 * std::sin(1.3 * t));
            // The drift is added after fitting, so a page may cross the frame's edge; the in-view
            // flag is worked out anew for each frame. The slide below adds 0.9 sideways at frame
            // 0, 0.45 at frame 12 and nothing from frame 24.
            p.centre = {base.centre.x + 0.03 * std::sin(1.7 * t), base.centre.y + 0.03 * std::cos(1.4 * t)};
            // At first it slides in from the side.
            if (f < kSlideIn) p.centre.x += fromLeft * (1.0 - static_cast<double>(f) / kSlideIn) * 0.9;
            sequence.frames.push_back(Render(background, picture, target, shot, seed));
        }
        sequences.push_back(std::move(sequence));
    }
    return sequences;
}

}  // namespace bench
