/*
 * Keeps a book's open position and its one running flip, and derives the two page sprites from
 * them. Flip records direction, duration and callback; Update adds frame time until the duration
 * is reached, then steps currentPaper_ and reports the end. Until then the index still names the
 * position the flip started from. ShowPages reads these fields, so they are set before it is
 * called.
 */
#include "engine/ui/book_view.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"

namespace engine {

void BookView::Reflect(TypeBuilder<BookView>& t) {
    t.Field("paper", &BookView::currentPaper_, &BookView::PaperWritten);
    t.ReadOnly("papers", &BookView::paperCount_);
    t.ReadOnly("flipping", &BookView::flipping_);
    t.Field("leftPage", &BookView::leftPage);
    t.Field("rightPage", &BookView::rightPage);
    t.Field("onFlip", &BookView::onFlip);
}

void BookView::SetPapers(std::vector<Paper> papers) {
    papers_ = std::move(papers);
    paperCount_ = static_cast<int>(papers_.size());
    // A shorter list can leave the old index past its end; an empty list brings it to 0.
    currentPaper_ = std::clamp(currentPaper_, 0, paperCount_);
    ShowPages();
}

void BookView::SetCurrentPaper(int paper) {
    if (flipping_) {
        scene().log().Write("ui: BookView on '" + object().name() + "': cannot open at paper " + std::to_string(paper) +
                            " during a flip; ignored");
        return;
    }
    currentPaper_ = std::clamp(paper, 0, paperCount_);
    ShowPages();
}

// Works on the value already stored in currentPaper_. During a flip the pages stay as they are,
// and Update steps on from the written index.
void BookView::PaperWritten() {
    const int written = currentPaper_;
    currentPaper_ = std::clamp(written, 0, paperCount_);
    if (flipping_) return;
    ShowPages();
}

float BookView::flipProgress() const {
    if (!flipping_) return 0.0f;
    // The first test keeps a zero duration out of the division; 0.3 s into a 0.75 s flip gives
    // 0.4.
    return flipTime_ <= 0.0f ? 1.0f : std::min(1.0f, flipElapsed_ / flipTime_);
}

bool BookView::FlipForward(float time, std::function<void()> onComplete) {
    return Flip(+1, time, std::move(onComplete));
}

bool BookView::FlipBackward(float time, std::function<void()> onComplete) {
    return Flip(-1, time, std::move(onComplete));
}

bool BookView::Flip(int direction, float time, std::function<void()> onComplete) {
    const char* refusal = nullptr;
    if (flipping_) {
        refusal = "another flip is running";
    } else if (direction > 0 && currentPaper_ >= paperCount_) {
        refusal = "the book is at its last paper";
    } else if (direction < 0 && currentPaper_ <= 0) {
        refusal = "the book is at its first paper";
    }
    if (refusal != nullptr) {
        scene().log().Write("ui: BookView on '" + object().name() + "': flip " + (direction > 0 ? "forward" : "backward") +
                            " refused, " + refusal);
        return false;
    }
    flipping_ = true;
    flipDirection_ = direction;
    flipTime_ = time;
    flipElapsed_ = 0.0f;
    onComplete_ = std::move(onComplete);
    ShowPages();
    return true;
}

void BookView::Awake() { ShowPages(); }

void BookView::Update() {
    if (!flipping_) return;
    flipElapsed_ += Time().deltaTime;
    if (flipElapsed_ < flipTime_) return;
    currentPaper_ = std::clamp(currentPaper_ + flipDirection_, 0, paperCount_);
    // Cleared before the pages and the callbacks, so ShowPages draws the resting spread and a
    // callback can start the next flip.
    flipping_ = false;
    flipDirection_ = 0;
    ShowPages();
    // Moved to a local because an onFlip listener may start a new flip, which stores its own
    // callback in onComplete_.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    // A faulty listener of the notification must not keep the flip's own caller waiting.
    scene().Guard(*this, "onFlip", [&] { onFlip.Invoke(); });
    if (done) done();
}

// With three papers open at 1, rest shows the back of paper 0 and the front of 1. A forward flip
// puts the front of 2 on the right; a backward one looks up paper -1 for the left and gets no
// sprite.
void BookView::ShowPages() {
    // During a flip the pages beneath the turning paper show: the spread it uncovers.
    int left = currentPaper_;
    int right = currentPaper_;
    if (flipDirection_ > 0) right = currentPaper_ + 1;
    if (flipDirection_ < 0) left = currentPaper_ - 1;
    auto sprite = [&](int paper, bool front) -> std::shared_ptr<Sprite> {
        if (paper < 0 || paper >= paperCount_) return nullptr;
        return front ? papers_[static_cast<std::size_t>(paper)].front : papers_[static_cast<std::size_t>(paper)].back;
    };
    if (Image* l = leftPage.Get()) l->sprite = sprite(left - 1, false);
    if (Image* r = rightPage.Get()) r->sprite = sprite(right, true);
}

}  // namespace engine
