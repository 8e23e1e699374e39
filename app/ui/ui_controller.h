#pragma once
// The start menu and its screens: the main menu, the how-to screen and the brochure
// preview book with its arrows, and the buttons that start scanning, open a page
// directly in off-target mode or open the brochure document in the browser.

#include <string>

#include "app/core/statuses.h"
#include "engine/core/scene.h"
#include "engine/ui/book_view.h"
#include "engine/ui/button.h"

namespace app {

class MainController;
class SoundController;

class UIController : public engine::BehaviourOf<UIController> {
public:
    engine::Ref<engine::Button> scanBtn;
    engine::Ref<engine::Button> howtoBtn;
    engine::Ref<engine::Button> previewBtn;
    engine::Ref<engine::Button> preScanBtn;
    engine::Ref<engine::Button> prePrevBtn;
    engine::Ref<engine::Button> preNextBtn;
    engine::Ref<engine::Button> page1Btn;
    engine::Ref<engine::Button> page2Btn;
    engine::Ref<engine::Button> page3Btn;
    engine::Ref<engine::Button> downloadBtn;
    engine::Ref<engine::Button> preview_closeBtn;
    engine::Ref<engine::Button> howto_closeBtn;
    engine::Ref<engine::GameObject> mainCell;
    engine::Ref<engine::GameObject> howtoCell;
    engine::Ref<engine::GameObject> scanCell;
    engine::Ref<engine::GameObject> previewCell;
    engine::Ref<engine::GameObject> bookPrevCell;
    engine::Ref<engine::GameObject> page1Lock;
    engine::Ref<engine::GameObject> page2Lock;
    engine::Ref<engine::GameObject> page3Lock;
    engine::Ref<engine::BookView> bController;
    // The brochure document's web address, from the app's settings.
    std::string brochureUrl;
    engine::Ref<MainController> controller;
    engine::Ref<SoundController> sController;

    static void Reflect(engine::TypeBuilder<UIController>& t);

    void Awake() override;

    // The main menu, with the page buttons made usable first.
    engine::Ref<engine::GameObject> MainCell();
    // The arrows follow the book: no way back at the first paper, none on at the end.
    void CheckArrow();
    // Every page is available: the page buttons work and their lock marks are hidden.
    void CheckUIUnlock();
    // Turns one paper; both arrows wait for the flip to end.
    void FlipPage(bool toNext);
    // Shows `page` without the printed brochure: built at the next frame, then taken off target.
    void PageOpen(pageStatus page);

private:
    void WireButtons();
    void StartScanning();
    void OpenPageButton(pageStatus page);
    void OpenPreview();
};

}  // namespace app
