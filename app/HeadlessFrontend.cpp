// No window: nothing is drawn, and objects are placed on a virtual screen of the default size.
#include "app/Frontend.h"
#include "engine/automation/ObjectLocator.h"

namespace {

class HeadlessFrontend : public Frontend {
public:
    void Attach(engine::Engine&) override {}
    FrontendState Poll(bool) override { return FrontendState::Ready; }
    std::string error() const override { return {}; }
    bool PumpEvents(engine::Engine&) override { return true; }
    bool Draw(engine::Engine&) override { return false; }
    std::optional<engine::Vec2> Locate(engine::GameObject* go) override { return engine::LocateOnScreen(go); }
    engine::ScreenshotResult Screenshot(const std::string&) override {
        return {engine::ScreenshotResult::Status::NoWindow, {}};
    }
};

}  // namespace

std::unique_ptr<Frontend> MakeHeadlessFrontend() { return std::make_unique<HeadlessFrontend>(); }
