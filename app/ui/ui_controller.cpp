/*
 * Moves between the start menu's screens by switching their root objects on and off, with the
 * button actions wired once in Awake. Actions that leave the menu also hide the book, turn
 * scanning on through the main controller and stop running talks before their own sound plays. The
 * arrows take their state from the book's current paper, when the preview opens and after a flip.
 */
#include "app/ui/ui_controller.h"

#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"
#include "engine/platform/browser_service.h"

namespace app {

using engine::Ref;

namespace {

constexpr float flipTime = 0.75f;

}  // namespace

void UIController::Reflect(engine::TypeBuilder<UIController>& t) {
    t.Field("scanBtn", &UIController::scanBtn);
    t.Field("howtoBtn", &UIController::howtoBtn);
    t.Field("previewBtn", &UIController::previewBtn);
    t.Field("preScanBtn", &UIController::preScanBtn);
    t.Field("prePrevBtn", &UIController::prePrevBtn);
    t.Field("preNextBtn", &UIController::preNextBtn);
    t.Field("page1Btn", &UIController::page1Btn);
    t.Field("page2Btn", &UIController::page2Btn);
    t.Field("page3Btn", &UIController::page3Btn);
    t.Field("downloadBtn", &UIController::downloadBtn);
    t.Field("preview_closeBtn", &UIController::preview_closeBtn);
    t.Field("howto_closeBtn", &UIController::howto_closeBtn);
    t.Field("mainCell", &UIController::mainCell);
    t.Field("howtoCell", &UIController::howtoCell);
    t.Field("scanCell", &UIController::scanCell);
    t.Field("previewCell", &UIController::previewCell);
    t.Field("bookPrevCell", &UIController::bookPrevCell);
    t.Field("page1Lock", &UIController::page1Lock);
    t.Field("page2Lock", &UIController::page2Lock);
    t.Field("page3Lock", &UIController::page3Lock);
    t.Field("bController", &UIController::bController);
    t.Field("brochureUrl", &UIController::brochureUrl);
    t.Field("controller", &UIController::controller);
    t.Field("sController", &UIController::sController);
    t.Op("CheckArrow", &UIController::CheckArrow);
    t.Op("CheckUIUnlock", &UIController::CheckUIUnlock);
    t.Op("FlipPage", &UIController::FlipPage);
    t.Op("PageOpen", &UIController::PageOpen);
}

void UIController::Awake() {
    // Both lookups replace the scene's value only when they find something. The button actions use
    // the two controllers without a check, so the scene must hold both.
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    CheckUIUnlock();
    mainCell->SetActive(true);
    howtoCell->SetActive(false);
    bookPrevCell->SetActive(false);
    // Destroyed, while the other screens are only hidden: nothing may use previewCell after this.
    // The book preview is bookPrevCell.
    scene().Destroy(*previewCell);
    WireButtons();
}

void UIController::WireButtons() {
    // Through a handle: a button that outlives the menu faults visibly instead of calling
    // into freed memory.
    const Ref<UIController> self = handle();
    scanBtn->onClick.AddListener([self] { self->StartScanning(); });
    preScanBtn->onClick.AddListener([self] { self->StartScanning(); });
    howtoBtn->onClick.AddListener([self] {
        // The main menu stays active behind the how-to screen, so closing it only has to hide
        // howtoCell again.
        self->howtoCell->SetActive(true);
        self->sController->PlayClick();
    });
    previewBtn->onClick.AddListener([self] { self->OpenPreview(); });
    prePrevBtn->onClick.AddListener([self] {
        self->FlipPage(false);
        self->sController->PlayClick();
    });
    preNextBtn->onClick.AddListener([self] {
        self->FlipPage(true);
        self->sController->PlayClick();
    });
    page1Btn->onClick.AddListener([self] { self->OpenPageButton(pageStatus::airport); });
    page2Btn->onClick.AddListener([self] { self->OpenPageButton(pageStatus::park); });
    page3Btn->onClick.AddListener([self] { self->OpenPageButton(pageStatus::field); });
    downloadBtn->onClick.AddListener([self] {
        self->scene().Service<engine::BrowserService>().browser().OpenUrl(self->brochureUrl);
        self->sController->PlayClick();
    });
    preview_closeBtn->onClick.AddListener([self] {
        self->bookPrevCell->SetActive(false);
        // Opening the book starts a page talk, so closing it has to silence the talks; the how-to
        // screen starts none and skips this.
        self->sController->StopPageTalk();
        self->sController->StopStatusTalk();
        self->sController->PlayClick();
    });
    howto_closeBtn->onClick.AddListener([self] {
        self->howtoCell->SetActive(false);
        self->sController->PlayClick();
    });
}

// Serves the scan buttons of both the menu and the book, so it hides both screens whichever was
// pressed. isPagePressed goes back to false here because an earlier page button may have left it
// true.
void UIController::StartScanning() {
    mainCell->SetActive(false);
    bookPrevCell->SetActive(false);
    controller->ARScanActivation(true);
    controller->CreateBaseExplane(scanCell);
    controller->isPagePressed = false;
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayClick();
}

void UIController::OpenPreview() {
    bookPrevCell->SetActive(true);
    // The book can stand at any paper when it is opened, so the arrows are set from its position
    // instead of being assumed.
    CheckArrow();
    // Old talks are stopped before the new one starts; in the other order StopPageTalk would end
    // the talk just begun.
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayPageTalk(bController->currentPaper());
    sController->PlayClick();
}

// Differs from StartScanning in that the page is chosen before scanning is turned on, the back
// cell takes the place of the explanation, and isPagePressed tells the controller that a button
// chose the page.
void UIController::OpenPageButton(pageStatus page) {
    PageOpen(page);
    bookPrevCell->SetActive(false);
    controller->ARScanActivation(true);
    controller->CreateBaseBack(scanCell);
    controller->isPagePressed = true;
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayScan();
}

Ref<engine::GameObject> UIController::MainCell() {
    CheckUIUnlock();
    return mainCell;
}

// Positions run from 0 to paperCount inclusive. With 3 papers, position 0 allows only next, 1 and
// 2 allow both, and 3 allows only previous; an empty book allows neither.
void UIController::CheckArrow() {
    preNextBtn->SetInteractable(bController->currentPaper() != bController->paperCount());
    prePrevBtn->SetInteractable(bController->currentPaper() != 0);
}

void UIController::CheckUIUnlock() {
    for (const Ref<engine::Button>& button : {page1Btn, page2Btn, page3Btn}) button->SetEnabled(true);
    for (const Ref<engine::GameObject>& lock : {page1Lock, page2Lock, page3Lock}) lock->SetActive(false);
}

void UIController::FlipPage(bool toNext) {
    // Locked before the book is asked, so no second press can arrive during the turn. If another
    // flip is already running, the arrows stay locked and that flip's completion sets them.
    prePrevBtn->SetInteractable(false);
    preNextBtn->SetInteractable(false);
    const Ref<UIController> self = handle();
    // After a forward turn at least one paper lies behind, so previous is turned on untested and
    // only next is compared with the end. Going from 1 to 2 in a book of 2 papers leaves next off.
    // The backward turn mirrors this.
    const bool flipping = toNext ? bController->FlipForward(flipTime, [self] {
        self->prePrevBtn->SetInteractable(true);
        self->preNextBtn->SetInteractable(self->bController->currentPaper() != self->bController->paperCount());
    })
                                 : bController->FlipBackward(flipTime, [self] {
                                       self->preNextBtn->SetInteractable(true);
                                       self->prePrevBtn->SetInteractable(self->bController->currentPaper() != 0);
                                   });
    // A flip the book refuses (at its end, or during another flip) never completes, so the
    // arrows take the book's position at once instead of staying locked.
    if (!flipping && !bController->flipping()) CheckArrow();
}

// Leaves the book preview and the scanning state alone; OpenPageButton adds those steps for a
// press in the menu.
void UIController::PageOpen(pageStatus page) {
    CheckUIUnlock();
    mainCell->SetActive(false);
    // Set before the routine starts, so the routine already finds the chosen page.
    controller->page = page;
    StartRoutine(controller->WaitOffTarget());
}

}  // namespace app
