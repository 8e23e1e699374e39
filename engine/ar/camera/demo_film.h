#pragma once
// What the demo camera films: a desk of printed matter on which the dataset's target
// pictures, printed on their pages, slide in and out of view, seen in perspective, drifting
// as a hand-held phone does, unevenly lit, slightly blurred and grainy. One frame of film is
// rendered at a time; time moves on only by Advance, so the film is the same on every run.

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class DemoFilm {
public:
    // `pictureFiles` are the target pictures (PNG), page N the N-th; nothing is read before
    // the first Render.
    DemoFilm(std::vector<std::filesystem::path> pictureFiles, cv::Size size);

    int pageCount() const { return static_cast<int>(files_.size()); }
    // 1 .. pageCount() slides that page in (replacing one shown), 0 slides it out; the caller
    // checks the range.
    void ShowPage(int page);
    // Moves the film on by `frames` thirtieths of a second.
    void Advance(int frames);
    // The current frame, BGR. The first call decodes the pictures; a picture that cannot be
    // read is printed blank and named in `problems`.
    void Render(cv::Mat& image, std::vector<std::string>& problems);

private:
    void ReadPictures(std::vector<std::string>& problems);

    std::vector<std::filesystem::path> files_;
    cv::Size size_;
    bool read_ = false;
    cv::Mat desk_;
    std::vector<cv::Mat> pictures_;
    int page_ = 0;
    // The page sliding out while another slides in.
    int leavingPage_ = 0;
    double slide_ = 0.0;  // 0 out of view .. 1 in place
    double leavingSlide_ = 0.0;
    long tick_ = 0;
};

}  // namespace engine
