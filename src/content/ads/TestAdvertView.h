#pragma once
// The stand-in ad network's screen in a window: a full-screen test advert on its own canvas above
// every other, kept across scene loads. An interstitial shows a close button; a rewarded video
// counts down to its reward, and may be skipped before that (no reward) or closed after it.
// Tapping the advert itself counts as a click on it.
#include "engine/Object.h"
#include "sdk/AdNetwork.h"
#include "sdk/AdPresenter.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace content {

class TestAdvertView : public sdk::AdPresenter {
public:
    // Canvas sorting order: above every game canvas.
    static constexpr int kSortingOrder = 10000;

    // The canvas with the view on it, hidden, marked to survive scene loads.
    static TestAdvertView* Create();

    void Awake() override;

    void ShowAdvert(sdk::AdNetwork& network, sdk::AdNetwork::AdUnit unit) override;
    void UpdateAdvert(float videoSecondsLeft) override;
    void HideAdvert() override;

    bool IsShowing() const;
    engine::Button* closeButton() const { return closeButton_; }
    engine::Button* advertButton() const { return advertButton_; }
    engine::Text* titleText() const { return title_; }
    engine::Text* bodyText() const { return body_; }
    engine::Text* countdownText() const { return countdown_; }
    engine::Text* closeLabel() const { return closeLabel_; }

private:
    void Build();
    void OnCloseClicked();
    void OnAdvertClicked();

    sdk::AdNetwork* network_ = nullptr;  // only while an advert shows
    sdk::AdNetwork::AdUnit unit_ = sdk::AdNetwork::AdUnit::Interstitial;
    engine::GameObject* panel_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* body_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* closeLabel_ = nullptr;
    engine::Button* closeButton_ = nullptr;
    engine::Button* advertButton_ = nullptr;
};

}  // namespace content
