/*
 * Holds a browser from construction on and ignores a null replacement, so browser() has one to
 * dereference.
 */
#include "engine/platform/browser_service.h"

#include "engine/platform/logging_browser.h"

namespace engine {

BrowserService::BrowserService(Scene& scene) : browser_(std::make_unique<LoggingBrowser>(scene.log())) {}

void BrowserService::Use(std::unique_ptr<Browser> browser) {
    if (browser) {
        browser_ = std::move(browser);
    }
}

}  // namespace engine
