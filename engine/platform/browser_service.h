#pragma once
// The scene's browser, as behaviours reach it: scene.Service<BrowserService>().browser().
// Starts as the headless LoggingBrowser; the windowed program installs a SystemBrowser.

#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/browser.h"

namespace engine {

class BrowserService : public Service {
public:
    explicit BrowserService(Scene& scene);

    void Use(std::unique_ptr<Browser> browser);

    Browser& browser() { return *browser_; }

private:
    std::unique_ptr<Browser> browser_;
};

}  // namespace engine
