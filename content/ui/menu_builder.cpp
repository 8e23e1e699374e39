/*
 * Builds the start menu's four screens under one UI object and fills a UIController with handles
 * to the screens and buttons it works with. BuildMenus creates the controller first, then the
 * main, book, how-to and loading screens in that order, storing each handle as the object appears.
 * Three of the screens share SkyScreen's background, while the how-to screen has a plain one. The
 * book gets its papers from BrochurePapers, which uses either the generated page images or a
 * complete set of drawn substitutes.
 */
#include "content/ui/menu_builder.h"

#include <array>
#include <string>
#include <utility>

#include "app/ui/check_which_page.h"
#include "content/ui/brochure_address.h"
#include "content/ui/generated_picture.h"
#include "content/ui/labels.h"
#include "content/ui/pictures.h"
#include "content/ui/sound_setup.h"
#include "engine/ui/book_view.h"
#include "engine/ui/screen_fade.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;


// The back of a printed sheet: the brochure is printed on one side.
std::shared_ptr<engine::Sprite> BlankPage() {
    return theme::GradientSprite("brochure_blank", {0.93f, 0.92f, 0.89f, 1.0f}, theme::paper);
}

// The brochure's own pages (the pictures of "ARBrochure.pdf", drawn at build time), one
// per paper's front. Without them (a build without cairo) the book shows simple pictures
// of the same themes, and the log says why.
std::vector<engine::Paper> BrochurePapers(Scene& scene) {
    // All or nothing: the first missing page ends the loop, the size check then fails, and the
    // whole set is replaced, so the book never mixes real pages with substitutes.
    std::vector<engine::Paper> papers;
    for (int page = 1; page <= narratedPapers; ++page) {
        std::shared_ptr<engine::Sprite> front = GeneratedPicture("pages/brochure_page_" + std::to_string(page) + ".png");
        if (front == nullptr) break;
        papers.push_back({std::move(front), BlankPage()});
    }
    if (static_cast<int>(papers.size()) == narratedPapers) return papers;
    scene.log().Write("ui: the preview book shows stand-in pictures: the brochure's page images were not found");
    const Color sky{0.55f, 0.78f, 0.95f, 1.0f};
    // Keep one row for each of the narratedPapers. With more rows than that the array does not
    // compile; with fewer, the remaining entries are silently value-initialised and reach Picture
    // with a null name.
    const std::array<PictureSpec, narratedPapers> pages{{
        {"brochure_cover", sky, {0.3f, 0.6f, 0.35f, 1.0f}},
        {"brochure_airport", sky, {0.5f, 0.5f, 0.52f, 1.0f}},
        {"brochure_park", sky, {0.35f, 0.7f, 0.3f, 1.0f}},
        {"brochure_field", sky, {0.55f, 0.42f, 0.25f, 1.0f}},
        {"brochure_back", theme::deepSky, theme::deepSky},
    }};
    // Drops the pages that did load before the gap, which would otherwise stand in front of the
    // substitutes and make the book too long.
    papers.clear();
    for (const PictureSpec& front : pages) papers.push_back({Picture(front), BlankPage()});
    return papers;
}

// A page tile with its icon and name, and its lock mark, which the menu keeps hidden:
// every page is open.
std::pair<engine::Button*, GameObject*> PageButton(Scene& scene, GameObject& parent, const char* name,
                                                   const char* lockName, float x, const char* icon, const char* label) {
    // The button's own label stays empty, because the tile shows two texts of its own: the icon in
    // the upper 55% of the face and the name in the lower 45%. The offsets of -14 and 18 draw the
    // two towards each other.
    engine::Button& button = LabelledButton(scene, parent, name, Centred(x, -470.0f, 296.0f, 240.0f), "");
    GameObject& face = button.object();
    Label(scene, face, "Icon", {{0.0f, 0.45f}, {1.0f, 1.0f}, {0.0f, -14.0f}, {0.0f, 0.0f}}, icon, 72, theme::midSky);
    Label(scene, face, "Name", {{0.0f, 0.0f}, {1.0f, 0.45f}, {0.0f, 18.0f}, {0.0f, 0.0f}}, label, theme::buttonSize);
    // Added after the icon and the name, so that it covers both when shown. Its sprite repeats the
    // tile's size and its corner radius of 24; change them together with the rect above.
    engine::Image& lock = ImageObject(scene, face, lockName, fullScreen, theme::WithAlpha(theme::ink, 0.6f), false);
    lock.sprite = theme::RoundedSprite(296.0f, 240.0f, 24.0f, true);
    // Both pointers come from references to scene objects, so neither is null, and the caller does
    // not own them.
    return {&button, &lock.object()};
}

// A screen's background: the deep sky's gradient, lighter at the top, with the morning
// sun's glow in the upper corner.
GameObject& SkyScreen(Scene& scene, GameObject& parent, const char* name) {
    engine::Image& background = ImageObject(scene, parent, name, fullScreen, theme::white);
    background.sprite = theme::GradientSprite("MenuSky", theme::deepSky, theme::midSky);
    // Anchored to the top right corner, so the glow keeps its place there whatever the screen's
    // shape. It is a child of the background and therefore lies under all that callers add to the
    // screen later.
    engine::Image& glow = ImageObject(scene, background.object(), "SunGlow",
                                      {{1.0f, 1.0f}, {1.0f, 1.0f}, {-120.0f, -160.0f}, {900.0f, 900.0f}},
                                      {1.0f, 0.96f, 0.82f, 0.45f}, false);
    glow.sprite = theme::GlowSprite("SunGlow");
    // Full-screen: it fades without rising, which would bare a strip at the bottom.
    background.object().AddBehaviour<engine::ScreenFade>().rise = 0.0f;
    // Callers use the background itself as the screen: its children are the screen's content, and
    // the fade sits on this same object.
    return background.object();
}

// Returns an owning string. Callers that need a const char* keep it in a local, so that the
// pointer stays valid during the call that builds the button.
std::string WithIcon(const char* icon, const char* text) { return std::string(icon) + "   " + text; }

// The how-to's steps, each a card with its picture (an icon on a coloured disc) and a line
// or two of text.
void HowtoSteps(Scene& scene, GameObject& howtoCell) {
    struct Step {
        const char* icon;
        Color disc;
        const char* text;
    };
    const std::array<Step, 5> steps{{
        {theme::icon::scan, theme::sun, "Press \"Scan the brochure\" on the menu."},
        {theme::icon::camera, theme::sky, "Hold the camera over a page of the brochure, the whole picture in view."},
        {theme::icon::sun, theme::dust, "Move the slider between a clear day and a day of fine dust."},
        {theme::icon::move, theme::leaf, "Lost the page? Turn, tilt and pinch the scene on the screen."},
        {theme::icon::book, theme::midSky, "No brochure at hand? Open a page from the menu."},
    }};
    constexpr float cardHeight = 200.0f;
    constexpr float gap = 24.0f;
    // The centre of the topmost card. Each step goes down by 200 + 24 = 224, so the five cards sit
    // at 560, 336, 112, -112 and -336, and the last one ends at -436. A sixth would be centred at
    // -560.
    float y = 560.0f;
    int number = 1;
    for (const Step& step : steps) {
        const std::string name = "HowtoStep" + std::to_string(number);
        engine::Image& card = ImageObject(scene, howtoCell, name.c_str(), Centred(0.0f, y, 960.0f, cardHeight),
                                          theme::white, false);
        card.sprite = theme::RoundedSprite(960.0f, cardHeight, 24.0f, true);
        // Anchored to the middle of the card's left edge. The radius of 85 is half the side of
        // 170, which turns the square into a disc.
        engine::Image& disc = ImageObject(scene, card.object(), "Picture",
                                          {{0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, 0.0f}, {170.0f, 170.0f}}, step.disc, false);
        disc.sprite = theme::RoundedSprite(170.0f, 170.0f, 85.0f, false);
        // The discs differ in brightness, so each icon gets white or ink to suit its own disc.
        Label(scene, disc.object(), "Icon", fullScreen, step.icon, 76, TextColourOn(step.disc));
        const std::string numbered = std::to_string(number) + ".  " + step.text;
        // Stretched over the card, then narrowed by 330 and moved right by 110: the text is 630
        // wide and starts 275 from the card's left edge, 60 clear of the disc, which ends at 130 +
        // 85 = 215.
        engine::Text& text = Label(scene, card.object(), "Text", {{0.0f, 0.0f}, {1.0f, 1.0f}, {110.0f, 0.0f}, {-330.0f, -40.0f}},
                                   numbered.c_str(), theme::bodySize);
        // Label centres its text; lines that wrap beside a picture need a common left edge
        // instead.
        text.alignment = engine::TextAnchor::middleLeft;
        y -= cardHeight + gap;
        ++number;
    }
}


}  // namespace

// The order of the calls is also the stacking order, since later children of `uiCell` are drawn
// over earlier ones. Moving a screen's block therefore changes what covers what. The returned
// reference is to the behaviour on `uiCell`, which the scene owns.
app::UIController& BuildMenus(Scene& scene, GameObject& uiCell, GameObject& scanCell) {
    auto& menu = uiCell.AddBehaviour<app::UIController>();
    menu.scanCell = scanCell.handle();
    menu.brochureUrl = BrochureAddress(scene);

    GameObject& mainCell = SkyScreen(scene, uiCell, "MainCell");
    Label(scene, mainCell, "Title", Centred(0.0f, 640.0f, 900.0f, 160.0f), "Kelvaro AR", 104, theme::white);
    Label(scene, mainCell, "Subtitle", Centred(0.0f, 530.0f, 900.0f, 70.0f), "Air quality, brought to life",
          theme::headingSize, theme::white);
    const std::string scanText = WithIcon(theme::icon::scan, "Scan the brochure");
    menu.scanBtn = LabelledButton(scene, mainCell, "btn_Scan", Centred(0.0f, 260.0f, 720.0f, 150.0f), scanText.c_str(),
                                  theme::sun)
                       .handle();
    const std::string howtoText = WithIcon(theme::icon::info, "How to use");
    menu.howtoBtn =
        LabelledButton(scene, mainCell, "btn_HowTo", Centred(0.0f, 70.0f, 720.0f, 140.0f), howtoText.c_str()).handle();
    const std::string previewText = WithIcon(theme::icon::book, "Leaf through it");
    menu.previewBtn =
        LabelledButton(scene, mainCell, "btn_Preview", Centred(0.0f, -100.0f, 720.0f, 140.0f), previewText.c_str())
            .handle();
    Label(scene, mainCell, "PagesCaption", Centred(0.0f, -290.0f, 960.0f, 60.0f), "No brochure at hand? Open a page:",
          theme::bodySize, theme::white);
    // The tiles are 296 wide and 320 apart, which leaves gaps of 24 and makes the row 936 wide in
    // all, within the caption's 960.
    const auto [page1, lock1] =
        PageButton(scene, mainCell, "btn_Page1", "Page1Lock", -320.0f, theme::icon::plane, "Airport");
    const auto [page2, lock2] = PageButton(scene, mainCell, "btn_Page2", "Page2Lock", 0.0f, theme::icon::tree, "Park");
    const auto [page3, lock3] = PageButton(scene, mainCell, "btn_Page3", "Page3Lock", 320.0f, theme::icon::leaf, "Field");
    // The page buttons and the locks are matched by number alone, so a swapped pair here would
    // still compile.
    menu.page1Btn = page1->handle();
    menu.page2Btn = page2->handle();
    menu.page3Btn = page3->handle();
    menu.page1Lock = lock1->handle();
    menu.page2Lock = lock2->handle();
    menu.page3Lock = lock3->handle();
    const std::string pdfText = WithIcon(theme::icon::pdf, "The brochure as PDF");
    menu.downloadBtn = LabelledButton(scene, mainCell, "btn_Download", Centred(0.0f, -730.0f, 720.0f, 120.0f),
                                      pdfText.c_str(), theme::midSky)
                           .handle();
    menu.mainCell = mainCell.handle();

    // The preview: the brochure lies open on the sky, its A4 pages side by side.
    GameObject& bookPrevCell = SkyScreen(scene, uiCell, "BookPrevCell");
    Label(scene, bookPrevCell, "BookTitle", Centred(0.0f, 700.0f, 900.0f, 100.0f), "The brochure", theme::titleSize,
          theme::white);
    constexpr float pageWidth = 500.0f;
    // 794 by 1123 is A4 in pixels at 96 to the inch, so a page 500 wide is about 707 high.
    constexpr float pageHeight = pageWidth * 1123.0f / 794.0f;  // A4
    // Created before the book so that it lies beneath it. It is larger than the open spread by
    // shadowPad + 8 on each side, which lets the soft edge show around the pages.
    engine::Image& shadow = ImageObject(scene, bookPrevCell, "BookShadow",
                                        Centred(0.0f, 120.0f, 2.0f * pageWidth + 2.0f * theme::shadowPad + 16.0f,
                                                pageHeight + 2.0f * theme::shadowPad + 16.0f),
                                        theme::white, false);
    shadow.sprite = theme::RoundedSprite(2.0f * pageWidth + 36.0f, pageHeight + 36.0f, 12.0f, true);
    // An object without a picture of its own, exactly two pages wide. The page images below are
    // anchored to its halves, so they meet at 0.5, where the fold is drawn.
    GameObject& book = UIObject(scene, bookPrevCell, "Book", Centred(0.0f, 120.0f, 2.0f * pageWidth, pageHeight));
    auto& bookView = book.AddBehaviour<engine::BookView>();
    bookView.leftPage = ImageObject(scene, book, "LeftPage", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    theme::white, false)
                            .handle();
    bookView.rightPage = ImageObject(scene, book, "RightPage", {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                     theme::white, false)
                             .handle();
    // The fold between the pages.
    ImageObject(scene, book, "Fold", {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {3.0f, 0.0f}},
                theme::WithAlpha(theme::ink, 0.25f), false);
    // The papers go in after both page images are assigned; keep that order unless SetPapers is
    // known not to need them.
    bookView.SetPapers(BrochurePapers(scene));
    // Sits on the same object as the BookView.
    book.AddBehaviour<app::CheckWhichPage>();
    menu.bController = bookView.handle();
    // The book's lower edge is at about 120 - 354 = -234 and the arrows begin at -365, so a taller
    // book has some 130 units to grow before it touches them.
    menu.prePrevBtn = IconButton(scene, bookPrevCell, "btn_PrePrev", Centred(-380.0f, -440.0f, 150.0f, 150.0f),
                                 theme::icon::left)
                          .handle();
    menu.preNextBtn = IconButton(scene, bookPrevCell, "btn_PreNext", Centred(380.0f, -440.0f, 150.0f, 150.0f),
                                 theme::icon::right)
                          .handle();
    const std::string preScanText = WithIcon(theme::icon::scan, "Scan the brochure");
    menu.preScanBtn = LabelledButton(scene, bookPrevCell, "btn_PreScan", Centred(0.0f, -660.0f, 720.0f, 150.0f),
                                     preScanText.c_str(), theme::sun)
                          .handle();
    // Anchored to the top right corner rather than placed from the centre, so it stays in the
    // corner on screens of other proportions.
    menu.preview_closeBtn = IconButton(scene, bookPrevCell, "btn_PreviewClose",
                                       {{1.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, -100.0f}, {128.0f, 128.0f}},
                                       theme::icon::close)
                                .handle();
    menu.bookPrevCell = bookPrevCell.handle();

    // Does not go through SkyScreen, so it needs its own fade, again without the rise that would
    // bare a strip at the bottom.
    GameObject& howtoCell = ImageObject(scene, uiCell, "HowtoCell", fullScreen, theme::paper).object();
    howtoCell.AddBehaviour<engine::ScreenFade>().rise = 0.0f;
    Label(scene, howtoCell, "HowtoTitle", Centred(0.0f, 760.0f, 900.0f, 120.0f), "How to use", theme::titleSize,
          theme::deepSky);
    HowtoSteps(scene, howtoCell);
    // Given a sky face because the default paper one would hardly stand out on this paper
    // background.
    menu.howto_closeBtn = IconButton(scene, howtoCell, "btn_HowtoClose",
                                     {{1.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, -100.0f}, {128.0f, 128.0f}},
                                     theme::icon::close, theme::sky)
                              .handle();
    menu.howtoCell = howtoCell.handle();

    // The screen shown while the app loads; the menu takes its place at start.
    GameObject& previewCell = SkyScreen(scene, uiCell, "PreviewCell");
    Label(scene, previewCell, "Loading", fullScreen, "Kelvaro AR", 104, theme::white);
    menu.previewCell = previewCell.handle();
    return menu;
}

}  // namespace content
