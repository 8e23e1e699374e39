#pragma once
// The page-curl book view: a book of papers, each with a front and a back page. At
// rest it lies open at `currentPaper` (0 .. paperCount): the back of the paper before
// on the left, the front of the current paper on the right. Flipping turns one paper
// over `time` seconds, counted in frame time: forward (right to left) to the next
// position, backward (left to right) to the previous one. The index changes when the
// flip completes; then the flip notification `onFlip` runs, then the flip's own
// completion callback, once.
//
//   book.FlipForward(0.75f, [&] { arrows->SetInteractable(true); });

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct Paper {
    std::shared_ptr<Sprite> front;
    std::shared_ptr<Sprite> back;
};

class BookView : public BehaviourOf<BookView> {
public:
    // Optional images that show the open pages; the renderer draws the curl between them.
    Ref<Image> leftPage;
    Ref<Image> rightPage;
    UIEvent onFlip;

    static void Reflect(TypeBuilder<BookView>& t);

    const std::vector<Paper>& papers() const { return papers_; }
    void SetPapers(std::vector<Paper> papers);
    int paperCount() const { return paperCount_; }
    int currentPaper() const { return currentPaper_; }
    // Opens the book at another paper at once, without a flip or a notification; clamped
    // to 0 .. paperCount. Ignored during a flip.
    void SetCurrentPaper(int paper);

    bool flipping() const { return flipping_; }
    // How far the running flip has got, 0 to 1; 0 at rest.
    float flipProgress() const;

    // Start a flip; refused (false, logged, callback never run) during another flip or at
    // the end of the book. A time of 0 or less completes at the next frame.
    bool FlipForward(float time, std::function<void()> onComplete = {});
    bool FlipBackward(float time, std::function<void()> onComplete = {});

    void Awake() override;
    void Update() override;

private:
    bool Flip(int direction, float time, std::function<void()> onComplete);
    void PaperWritten();
    void ShowPages();

    std::vector<Paper> papers_;
    int paperCount_ = 0;
    int currentPaper_ = 0;
    bool flipping_ = false;
    int flipDirection_ = 0;
    float flipTime_ = 0.0f;
    float flipElapsed_ = 0.0f;
    std::function<void()> onComplete_;
};

}  // namespace engine
