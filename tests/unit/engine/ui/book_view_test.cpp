/*
 * Checks a book whose papers turn over time. A flip is started, scene steps advance it, and on
 * completion the index changes before the event and the callback run. The two page images show the
 * open spread, or what lies beneath the turning paper. Listeners and callbacks write into the
 * shared journal, which records their order.
 */
#include <gtest/gtest.h>

#include "engine/ui/book_view.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

std::shared_ptr<Sprite> Page(const std::string& name) {
    return Sprite::FromTexture(std::make_shared<Texture>(4, 4, TextureFormat::rgba32, name));
}

class BookViewTest : public ::testing::Test, public UiFixture {
protected:
    BookViewTest() {
        GameObject& o = Rect("Book", nullptr, {500, 1000}, {800, 600});
        left = Panel("Left", &o, {200, 300}, {400, 600}).GetBehaviour<Image>();
        right = Panel("Right", &o, {600, 300}, {400, 600}).GetBehaviour<Image>();
        book = &o.AddBehaviour<BookView>();
        book->leftPage = left->handle();
        book->rightPage = right->handle();
        // Each paper is a front and a back: the front shows on the right until the paper is
        // turned, then its back shows on the left.
        book->SetPapers({{Page("p1"), Page("p2")}, {Page("p3"), Page("p4")}, {Page("p5"), Page("p6")}});
        // Records the index as the listener sees it, which proves it has already changed by then.
        book->onFlip.AddListener([this] { journal.push_back("flip at " + std::to_string(book->currentPaper())); });
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
    static std::string Name(const Image* img) { return img->sprite ? img->sprite->name() : "none"; }

    BookView* book = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
};

TEST_F(BookViewTest, FlipCompletesOnceAfterItsTimeAndThenChangesTheIndex) {
    int done = 0;
    ASSERT_TRUE(book->FlipForward(0.75f, [&] {
        ++done;
        journal.push_back("done at " + std::to_string(book->currentPaper()));
    }));
    EXPECT_TRUE(book->flipping());
    Frames(2, 0.25f);
    EXPECT_EQ(book->currentPaper(), 0);
    EXPECT_EQ(done, 0);
    // Two steps of 0.25 out of 0.75.
    EXPECT_NEAR(book->flipProgress(), 2.0f / 3.0f, 1e-5f);
    Frames(1, 0.25f);
    EXPECT_EQ(book->currentPaper(), 1);
    EXPECT_FALSE(book->flipping());
    // Further steps after the end must not complete the flip again.
    Frames(5, 0.25f);
    EXPECT_EQ(done, 1);
    // The event comes before the callback given to the flip.
    EXPECT_EQ(journal, (std::vector<std::string>{"flip at 1", "done at 1"}));
}

TEST_F(BookViewTest, PagesShowTheOpenSpreadAndWhatAFlipUncovers) {
    // At index 0 no paper has been turned, so the left side is empty.
    EXPECT_EQ(Name(left), "none");
    EXPECT_EQ(Name(right), "p1");
    book->FlipForward(0.1f);
    EXPECT_EQ(Name(right), "p3");  // beneath the turning paper
    Frames(1, 0.1f);
    EXPECT_EQ(Name(left), "p2");
    EXPECT_EQ(Name(right), "p3");
    book->FlipBackward(0.1f);
    // Turning the first paper back uncovers nothing on the left, and this shows as soon as the
    // flip starts.
    EXPECT_EQ(Name(left), "none");
    Frames(1, 0.1f);
    EXPECT_EQ(book->currentPaper(), 0);
    EXPECT_EQ(Name(right), "p1");
}

TEST_F(BookViewTest, FlipsPastTheEndsOrDuringAFlipAreRefused) {
    int callbacks = 0;
    EXPECT_FALSE(book->FlipBackward(0.1f, [&] { ++callbacks; }));
    book->SetCurrentPaper(9);
    // The index counts turned papers, so it runs from 0 to 3 for three papers, and 9 is clamped to
    // 3.
    EXPECT_EQ(book->currentPaper(), 3);
    EXPECT_FALSE(book->FlipForward(0.1f, [&] { ++callbacks; }));
    EXPECT_TRUE(book->FlipBackward(0.5f));
    EXPECT_FALSE(book->FlipBackward(0.5f, [&] { ++callbacks; }));
    Frames(3, 0.25f);
    EXPECT_EQ(book->currentPaper(), 2);
    // A refused flip drops its callback without calling it.
    EXPECT_EQ(callbacks, 0);
    // One line for each of the three refused flips: before the start, past the end and during
    // another flip.
    EXPECT_EQ(scene.log().lines().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
