/*
 * Shows a test advert and passes the player's taps on to the ad network. Build makes the whole
 * panel once and leaves it hidden; ShowAdvert fills in the texts and reveals it, UpdateAdvert
 * rewrites the countdown, and HideAdvert puts it away. The shared state is network_: it is set
 * from ShowAdvert until HideAdvert, and taps and updates do nothing while it is null.
 */
#include "content/ads/TestAdvertView.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

// The look of the test advert (canvas units of the 1080 x 1920 reference).
struct AdvertLook {
    engine::Color backdrop = engine::Color::Hex(0x101418, 0.96f);
    engine::Color advert = engine::Color::Hex(0x2f6fd6);
    engine::Color closeButton = engine::Color::Hex(0xe8e8e8);
    engine::Color closeText = engine::Color::Hex(0x202020);
    engine::Color text = engine::Color::White();
    float titleSize = 72;
    float bodySize = 56;
    float countdownSize = 64;
    float closeSize = 44;
    engine::Vec2 advertSize{860, 1100};
    engine::Vec2 closeButtonSize{240, 110};
    float margin = 40;
};
constexpr AdvertLook kLook{};

struct AdvertTexts {
    const char* title;
    const char* body;
};
constexpr AdvertTexts kInterstitialTexts{"TEST ADVERT", "Interstitial\n\nTap to open the advertiser"};
constexpr AdvertTexts kVideoTexts{"TEST ADVERT", "Rewarded video\n\nTap to open the advertiser"};

// The label fills its parent and wraps, so the parent's size alone decides where the lines break.
engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                      engine::Color color) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Stretch();
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetWrap(true);
    return label;
}

}  // namespace

TestAdvertView* TestAdvertView::Create() {
    engine::Canvas* canvas = engine::Canvas::Create("TestAdvertCanvas");
    canvas->SetSortingOrder(kSortingOrder);
    // The view and its panel both hang on the canvas's object, so marking that one object keeps
    // them all.
    engine::GameObject::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<TestAdvertView>();
}

// Awake and ShowAdvert both build when there is no panel yet, so whichever runs first does the
// work and the other skips it.
void TestAdvertView::Awake() {
    if (!panel_) Build();
}

void TestAdvertView::Build() {
    // Full-screen backdrop: takes every pointer hit, so nothing beneath reacts while it shows.
    engine::RectTransform* panel = engine::RectTransform::Create("TestAdvert", transform());
    panel->Stretch();
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(kLook.backdrop);
    panel_ = panel->gameObject();

    engine::RectTransform* titleRect = engine::RectTransform::Create("AdvertTitle", panel->transform());
    titleRect->SetAnchors({0, 1}, {1, 1});
    titleRect->SetPivot({0.5f, 1});
    titleRect->SetSizeDelta({0, 140});
    // Puts the title just under the close button's row: 40 of margin plus 110 of button height
    // gives -150 from the top edge, exactly where the button ends. A larger button moves the title
    // down with it.
    titleRect->SetAnchoredPosition({0, -kLook.margin - kLook.closeButtonSize.y});
    title_ = titleRect->gameObject()->AddComponent<engine::Text>();
    title_->SetFontSize(kLook.titleSize);
    title_->SetColor(kLook.text);

    engine::RectTransform* advert = engine::RectTransform::Create("AdvertClick", panel->transform());
    advert->SetSizeDelta(kLook.advertSize);
    advert->gameObject()->AddComponent<engine::Image>()->SetColor(kLook.advert);
    advertButton_ = advert->gameObject()->AddComponent<engine::Button>();
    body_ = AddText(advert->transform(), "AdvertBody", "", kLook.bodySize, kLook.text);

    engine::RectTransform* countdownRect = engine::RectTransform::Create("AdvertCountdown", panel->transform());
    countdownRect->SetAnchors({0, 0}, {1, 0});
    countdownRect->SetPivot({0.5f, 0});
    countdownRect->SetSizeDelta({0, 160});
    // Anchored and pivoted at the bottom edge, so a positive offset lifts it: the text takes the
    // band from 80 to 240 units above the bottom.
    countdownRect->SetAnchoredPosition({0, kLook.margin * 2});
    countdown_ = countdownRect->gameObject()->AddComponent<engine::Text>();
    countdown_->SetFontSize(kLook.countdownSize);
    countdown_->SetColor(kLook.text);

    engine::RectTransform* close = engine::RectTransform::Create("AdvertClose", panel->transform());
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta(kLook.closeButtonSize);
    // The pivot is the button's own top right corner, so both offsets must be negative to bring it
    // inside the screen.
    close->SetAnchoredPosition({-kLook.margin, -kLook.margin});
    close->gameObject()->AddComponent<engine::Image>()->SetColor(kLook.closeButton);
    closeButton_ = close->gameObject()->AddComponent<engine::Button>();
    closeLabel_ = AddText(close->transform(), "AdvertCloseLabel", "", kLook.closeSize, kLook.closeText);

    // The buttons go with this view's object; the guard covers the view being removed alone.
    engine::WeakRef<TestAdvertView> self(this);
    closeButton_->onClick.AddListener([self] {
        if (TestAdvertView* v = self.get()) v->OnCloseClicked();
    });
    advertButton_->onClick.AddListener([self] {
        if (TestAdvertView* v = self.get()) v->OnAdvertClicked();
    });
    // Hidden last, after every child and listener is in place; from here on ShowAdvert is what
    // reveals it.
    panel_->SetActive(false);
}

// Keeps a pointer to the network without owning it, so the network must outlive the advert or call
// HideAdvert first.
void TestAdvertView::ShowAdvert(sdk::AdNetwork& network, sdk::AdNetwork::AdUnit unit) {
    if (!panel_) Build();
    network_ = &network;
    unit_ = unit;
    const bool video = unit == sdk::AdNetwork::AdUnit::RewardedVideo;
    const AdvertTexts& texts = video ? kVideoTexts : kInterstitialTexts;
    title_->SetText(texts.title);
    body_->SetText(texts.body);
    // Clears what an earlier rewarded video left behind. An interstitial gets no countdown,
    // because UpdateAdvert returns early for it, and would otherwise show the old text.
    countdown_->SetText("");
    closeLabel_->SetText("Close");
    panel_->SetActive(true);
}

void TestAdvertView::UpdateAdvert(float videoSecondsLeft) {
    if (!network_ || unit_ != sdk::AdNetwork::AdUnit::RewardedVideo) return;
    if (videoSecondsLeft > 0) {
        // Rounds up, so 4.2 seconds left reads "5 s" and 0.3 reads "1 s"; "0 s" never appears
        // while time remains. At exactly 0 the other branch takes over.
        countdown_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(videoSecondsLeft))) + " s");
        closeLabel_->SetText("Skip");
    } else {
        // Changes the texts only; no reward is granted here.
        countdown_->SetText("Reward earned");
        closeLabel_->SetText("Close");
    }
}

// Works before the panel is built too. Clearing network_ also turns any later tap into a no-op.
void TestAdvertView::HideAdvert() {
    network_ = nullptr;
    if (panel_) panel_->SetActive(false);
}

// Needs both conditions: network_ tells that an advert is running, the panel's own flag that it is
// switched on.
bool TestAdvertView::IsShowing() const { return network_ != nullptr && panel_ && panel_->activeSelf(); }

void TestAdvertView::OnCloseClicked() {
    // HideAdvert clears network_ during this call, so don't use the pointer after it.
    if (network_) network_->CloseAdvert();  // the network hides the view
}

// Reports the tap and leaves the panel as it is; whether the advert stays up is not decided here.
void TestAdvertView::OnAdvertClicked() {
    if (network_) network_->ClickAdvert();
}

}  // namespace content
