#include "content/ui/menu_builder.h"

#include <array>
#include <utility>

#include "app/ui/check_which_page.h"
#include "content/ui/brochure_address.h"
#include "content/ui/labels.h"
#include "content/ui/pictures.h"
#include "content/ui/sound_setup.h"
#include "engine/ui/book_view.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

constexpr Color menuBlue{0.12f, 0.3f, 0.45f, 1.0f};
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};

// The brochure's pages as the preview book shows them, a front and a back per paper.
std::vector<engine::Paper> BrochurePapers() {
    const Color sky{0.55f, 0.78f, 0.95f, 1.0f};
    const Color paper{0.96f, 0.95f, 0.9f, 1.0f};
    const std::array<std::pair<PictureSpec, PictureSpec>, narratedPapers> pages{{
        {{"brochure_cover", sky, {0.3f, 0.6f, 0.35f, 1.0f}}, {"brochure_inside_cover", paper, paper}},
        {{"brochure_airport", sky, {0.5f, 0.5f, 0.52f, 1.0f}}, {"brochure_airport_dust", sky, {0.5f, 0.5f, 0.52f, 1.0f}, 0.8f}},
        {{"brochure_park", sky, {0.35f, 0.7f, 0.3f, 1.0f}}, {"brochure_park_dust", sky, {0.35f, 0.7f, 0.3f, 1.0f}, 0.8f}},
        {{"brochure_field", sky, {0.55f, 0.42f, 0.25f, 1.0f}}, {"brochure_field_dust", sky, {0.55f, 0.42f, 0.25f, 1.0f}, 0.8f}},
        {{"brochure_facts", paper, {0.85f, 0.8f, 0.7f, 1.0f}, 0.3f}, {"brochure_back", menuBlue, menuBlue}},
    }};
    std::vector<engine::Paper> papers;
    for (const auto& [front, back] : pages) papers.push_back({Picture(front), Picture(back)});
    return papers;
}

// A page button with its lock mark, which the menu keeps hidden: every page is open.
std::pair<engine::Button*, GameObject*> PageButton(Scene& scene, GameObject& parent, const char* name,
                                                   const char* lockName, float x, const char* label) {
    engine::Button& button = LabelledButton(scene, parent, name, Centred(x, -430.0f, 300.0f, 160.0f), label);
    GameObject& lock = ImageObject(scene, button.object(), lockName, fullScreen, {0.2f, 0.2f, 0.2f, 0.6f}, false)
                           .object();
    return {&button, &lock};
}

}  // namespace

app::UIController& BuildMenus(Scene& scene, GameObject& uiCell, GameObject& scanCell) {
    auto& menu = uiCell.AddBehaviour<app::UIController>();
    menu.scanCell = scanCell.handle();
    menu.brochureUrl = BrochureAddress(scene);

    GameObject& mainCell = ImageObject(scene, uiCell, "MainCell", fullScreen, menuBlue).object();
    Label(scene, mainCell, "Title", Centred(0.0f, 650.0f, 900.0f, 200.0f), "Kelvaro AR", 110, white);
    Label(scene, mainCell, "Subtitle", Centred(0.0f, 520.0f, 900.0f, 80.0f), "Air quality, brought to life", 48,
          white);
    menu.scanBtn = LabelledButton(scene, mainCell, "btn_Scan", Centred(0.0f, 250.0f, 600.0f, 160.0f), "Scan the brochure")
                       .handle();
    menu.howtoBtn =
        LabelledButton(scene, mainCell, "btn_HowTo", Centred(0.0f, 50.0f, 600.0f, 160.0f), "How to use").handle();
    menu.previewBtn =
        LabelledButton(scene, mainCell, "btn_Preview", Centred(0.0f, -150.0f, 600.0f, 160.0f), "Leaf through it")
            .handle();
    const auto [page1, lock1] = PageButton(scene, mainCell, "btn_Page1", "Page1Lock", -340.0f, "Airport");
    const auto [page2, lock2] = PageButton(scene, mainCell, "btn_Page2", "Page2Lock", 0.0f, "Park");
    const auto [page3, lock3] = PageButton(scene, mainCell, "btn_Page3", "Page3Lock", 340.0f, "Field");
    menu.page1Btn = page1->handle();
    menu.page2Btn = page2->handle();
    menu.page3Btn = page3->handle();
    menu.page1Lock = lock1->handle();
    menu.page2Lock = lock2->handle();
    menu.page3Lock = lock3->handle();
    menu.downloadBtn = LabelledButton(scene, mainCell, "btn_Download", Centred(0.0f, -700.0f, 600.0f, 140.0f),
                                      "The brochure as PDF")
                           .handle();
    menu.mainCell = mainCell.handle();

    GameObject& bookPrevCell = ImageObject(scene, uiCell, "BookPrevCell", fullScreen, {0.2f, 0.2f, 0.2f, 1.0f}).object();
    GameObject& book = UIObject(scene, bookPrevCell, "Book", Centred(0.0f, 150.0f, 1000.0f, 700.0f));
    auto& bookView = book.AddBehaviour<engine::BookView>();
    bookView.leftPage = ImageObject(scene, book, "LeftPage", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    white, false)
                            .handle();
    bookView.rightPage = ImageObject(scene, book, "RightPage", {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                     white, false)
                             .handle();
    bookView.SetPapers(BrochurePapers());
    book.AddBehaviour<app::CheckWhichPage>();
    menu.bController = bookView.handle();
    menu.prePrevBtn =
        LabelledButton(scene, bookPrevCell, "btn_PrePrev", Centred(-350.0f, -350.0f, 220.0f, 160.0f), "<").handle();
    menu.preNextBtn =
        LabelledButton(scene, bookPrevCell, "btn_PreNext", Centred(350.0f, -350.0f, 220.0f, 160.0f), ">").handle();
    menu.preScanBtn = LabelledButton(scene, bookPrevCell, "btn_PreScan", Centred(0.0f, -600.0f, 600.0f, 160.0f),
                                     "Scan the brochure")
                          .handle();
    menu.preview_closeBtn = LabelledButton(scene, bookPrevCell, "btn_PreviewClose",
                                           {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f}}, "X")
                                .handle();
    menu.bookPrevCell = bookPrevCell.handle();

    GameObject& howtoCell = ImageObject(scene, uiCell, "HowtoCell", fullScreen, {0.95f, 0.95f, 0.92f, 1.0f}).object();
    Label(scene, howtoCell, "HowtoTitle", Centred(0.0f, 650.0f, 900.0f, 150.0f), "How to use", 90);
    Label(scene, howtoCell, "HowtoSteps", Centred(0.0f, 0.0f, 900.0f, 900.0f),
          "1. Press \"Scan the brochure\".\n2. Hold the camera over a page of the brochure.\n"
          "3. Move the slider between a clear day and a day of fine dust.\n"
          "4. Lost the page? Turn, tilt and pinch the scene on screen.\n5. No brochure? Open a page from the menu.",
          48);
    menu.howto_closeBtn = LabelledButton(scene, howtoCell, "btn_HowtoClose",
                                         {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f}}, "X")
                              .handle();
    menu.howtoCell = howtoCell.handle();

    // The screen shown while the app loads; the menu takes its place at start.
    GameObject& previewCell = ImageObject(scene, uiCell, "PreviewCell", fullScreen, menuBlue).object();
    Label(scene, previewCell, "Loading", fullScreen, "Kelvaro AR", 110, white);
    menu.previewCell = previewCell.handle();
    return menu;
}

}  // namespace content
