/*
 * Builds the results panel under the given canvas and returns it hidden. The widgets go two ways:
 * the row transforms, both buttons, the coin markers and the counter are wired into the GameOver_C
 * component on the panel, while the name, flag and purse widgets come back in Results for the
 * caller to fill. It also registers the pool of flying coins, whose picture reaches the screen
 * component separately.
 */
#include "content/race/areas/ResultsArea.h"

#include <cmath>
#include <string>

#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/progression/CoinAnimation.h"
#include "game/race/GameOver_C.h"

using namespace engine;
using namespace content::ui;
namespace L = content::race_layout;

namespace content::race_areas {
namespace {

// A bare rect that only marks a spot; it has no image, and callers keep just its transform.
Transform* Marker(const char* name, Transform* parent, Vec2 anchor, Vec2 offset) {
    return MakeRect(name, parent, anchor, offset, {10, 10})->transform();
}

}  // namespace

Results BuildResults(Transform* canvas) {
    const RaceArt& art = RaceArt::Get();
    Results r;
    RectTransform* root = MakeRect("GameOverPanel", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Fill(root);
    Image* dim = root->gameObject()->AddComponent<Image>();
    dim->SetColor(Color{0.06f, 0.09f, 0.18f, 0.82f});
    r.view = root->gameObject()->AddComponent<UIView>();
    r.view->SetAnimation(UIView::Animation::Fade, 0.25f);
    r.screen = root->gameObject()->AddComponent<GameOver_C>();
    GameOver_C* s = r.screen;
    Transform* t = root->transform();

    // The finish banner slides in from the left.
    // Held so that the banner's resting place (0, -70) is near the top of the screen.
    Transform* bannerHolder = MakeRect("FinishHolder", t, {0.5f, 0.5f}, {0, 760}, {10, 10})->transform();
    // The holder stands 760 above the centre, so the banner rests at 760 - 70 = 690.
    Image* banner = MakePanel("FinishBanner", bannerHolder, {0.5f, 0.5f}, {0, -70}, {900, 180}, Palette::Accent, 40);
    MakeLabel("FinishText", banner->transform(), {0.5f, 0.5f}, {0, 0}, {880, 160}, "FINISH!", 110, Palette::White);
    s->finishImage = banner->transform();

    // Five ranking rows.
    Transform* rows[5];
    // Rows are 112 tall and 130 apart, which leaves gaps of 18: their centres stand at 470, 340,
    // 210, 80 and -50. Flags and names are pushed in the same pass, so index i in both lists
    // belongs to place i + 1.
    for (int i = 0; i < 5; ++i) {
        Image* row = MakePanel("Rank" + std::to_string(i + 1), t, {0.5f, 0.5f}, {0, 470.0f - i * 130.0f}, {860, 112},
                               i == 0 ? Color::Hex(0xFFE08A) : Palette::Panel, 30);
        rows[i] = row->transform();
        MakeLabel("Place", rows[i], {0.1f, 0.5f}, {0, 0}, {100, 100}, std::to_string(i + 1), 60, Palette::Ink);
        // The first country's flag and an empty name hold the places until the caller sets the
        // real ones.
        r.flags.push_back(MakePicture("Flag", rows[i], {0.24f, 0.5f}, {0, 0}, {96, 64}, art.countryFlags.at(0)));
        r.names.push_back(MakeLabel("Name", rows[i], {0.63f, 0.5f}, {0, 0}, {560, 100}, "", 54, Palette::Ink,
                                    HorizontalAlign::Left));
    }
    s->rank1 = rows[0];
    s->rank2 = rows[1];
    s->rank3 = rows[2];
    s->rank4 = rows[3];
    s->rank5 = rows[4];

    // The purse and the two ways to collect it.
    MakeLabel("PurseCaption", t, {0.5f, 0.5f}, {0, -220}, {900, 70}, "RACE COINS", 44, Palette::White);
    MakePicture("PurseCoin", t, {0.5f, 0.5f}, {-150, -310}, {100, 100}, art.coin);
    r.purse = MakeLabel("Purse", t, {0.5f, 0.5f}, {110, -310}, {400, 120}, "0", 96, Palette::Accent,
                        HorizontalAlign::Left);
    Button* collect = MakeButton("CollectButton", t, {0.5f, 0.5f}, {-230, -520}, {400, 150}, "COLLECT", Palette::Go, 58);
    // The screen component gets this holder as the button's object, so switching or moving the
    // holder takes the button and its label along.
    RectTransform* videoHolder = MakeRect("RewardButtonHolder", t, {0.5f, 0.5f}, {230, -520}, {400, 150});
    Button* video = MakeButton("RewardButton", videoHolder->transform(), {0.5f, 0.5f}, {0, 0}, {400, 150}, "", Palette::Gem, 52);
    r.purse5x = MakeLabel("Purse5x", video->transform(), {0.5f, 0.5f}, {0, 0}, {380, 140}, "x5", 52, Palette::White);
    s->normalButton = collect;
    s->rewardButton = video;
    s->rewardButtonObject = videoHolder->gameObject();
    // The lambda keeps a plain pointer to the component, which sits on the panel that also holds
    // this button.
    video->onClick.AddListener([s] { s->OnRewardedAdVideoButtonClicked(); });

    // The coins' start points and where they fly: the coin counter sliding in from the top.
    Transform* coinsParent = MakeRect("CoinsParent", t, {0.5f, 0.5f}, {0, -520}, {10, 10})->transform();
    // Steps of 0.63 radians are about 36 degrees, so ten markers go once round an ellipse of 90 by
    // 50: marker 0 is at (90, 0) and marker 5 near (-90, 0). An eleventh would land almost on the
    // first.
    for (int i = 0; i < L::kCoinSpawns; ++i) {
        const float a = static_cast<float>(i) * 0.63f;
        s->coins.push_back(Marker("CoinSpawn", coinsParent, {0.5f, 0.5f}, {std::cos(a) * 90, std::sin(a) * 50}));
    }
    s->coinsParent = coinsParent;
    // These two markers repeat the positions of the collect and video buttons, so move them
    // whenever the buttons move.
    s->normalCoinsTransforms = Marker("NormalCoins", t, {0.5f, 0.5f}, {-230, -520});
    s->rewardedCoinsTransform = Marker("RewardedCoins", t, {0.5f, 0.5f}, {230, -520});
    // The counter slides from local y 700 (off the top) to 526 within its holder.
    Transform* counterHolder = MakeRect("CoinCounterHolder", t, {0.5f, 0.5f}, {0, 330}, {10, 10})->transform();
    // On a 1920-high canvas the top edge is 960 above the centre. The counter starts at 330 + 700
    // = 1030 with its lower edge at 970, just out of sight, and ends at 330 + 526 = 856.
    Image* counter = MakePanel("CoinCounter", counterHolder, {0.5f, 0.5f}, {0, 700}, {460, 120},
                               Color{0.1f, 0.14f, 0.24f, 0.9f}, 60);
    s->endPoint = counter->transform();
    s->coinPos =
        MakePicture("CoinTarget", counter->transform(), {0.18f, 0.5f}, {0, 0}, {90, 90}, art.coin)->transform();
    s->playerCoinsText = MakeLabel("PlayerCoins", counter->transform(), {0.6f, 0.5f}, {0, 0}, {300, 100}, "", 60,
                                   Palette::Accent);
    counter->gameObject()->SetActive(false);
    s->coinImage = art.coin;

    // The flying coins.
    ObjectPool::Register(
        GameOver_C::kCoinPool,
        [] {
            // The coin is made without a parent or a sprite. It ignores raycasts so that coins in
            // flight don't take presses meant for the buttons.
            RectTransform* c = RectTransform::Create("Coin");
            c->SetSizeDelta({90, 90});
            c->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
            c->gameObject()->AddComponent<CoinAnimation>();
            return c->gameObject();
        },
        L::kCoinPool);

    // Hidden only after everything is wired, so the caller gets a finished panel that is not yet
    // on view.
    r.view->HideImmediate();
    return r;
}

}  // namespace content::race_areas
