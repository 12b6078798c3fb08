/*
 * Creates the tutorial's layer and three full-size hint groups on it, each made of a bubble and,
 * for two of them, a hand. BuildTutorial returns the four objects switched off; choosing when to
 * show each one is left to the caller.
 */
#include "content/garage/areas/TutorialArea.h"

#include <string>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/HintPulse.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

// A speech bubble of the tutorial.
Image* Bubble(const std::string& name, Transform* parent, Vec2 canvasPoint, Vec2 size, const std::string& text) {
    const GarageArt& art = GarageArt::Get();
    Image* b = Panel(name, parent, At(canvasPoint), {0, 0}, size, Color::White(), art.panel);
    b->SetRaycastTarget(false);
    // The text box is 60 narrower and 20 lower than the bubble, so a 700 x 110 bubble wraps its
    // text within 640 x 90.
    Text* t = Ink("Text", b->transform(), {0.5f, 0.5f}, {0, 0}, size - Vec2{60, 20}, text, 46);
    t->SetWrap(true);
    return b;
}

// A pointing hand that taps in place, or bobs along `move`.
Image* Hand(const std::string& name, Transform* parent, Vec2 canvasPoint, Vec3 move) {
    const GarageArt& art = GarageArt::Get();
    Image* h = MakePicture(name, parent, At(canvasPoint), {0, 0}, {150, 150}, art.hand);
    auto* pulse = h->gameObject()->AddComponent<HintPulse>();
    pulse->move = move;
    // Only the x part picks the pace: a drag of {250, 0, 0} takes a period of 1, while a zero
    // move, or a purely vertical one, takes 0.45.
    pulse->period = move.x != 0 ? 1.0f : 0.45f;
    return h;
}

RectTransform* Hint(const std::string& name, Transform* layer) {
    RectTransform* hint = RectTransform::Create(name, layer);
    // Every group covers the whole layer, so the canvas points given to its children mean the same
    // place in each hint.
    Fill(hint);
    return hint;
}

}  // namespace

Tutorial BuildTutorial(Transform* root) {
    RectTransform* layer = RectTransform::Create("TutorialLayer", root);
    Fill(layer);
    // Lets taps and drags reach the garage below, which the player must use while a hint is up.
    layer->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Transform* t = layer->transform();

    RectTransform* buy = Hint("BuyHint", t);
    Bubble("Bubble", buy->transform(), {540, 500}, {700, 110}, "Tap to buy your first car!");
    // The hand points at the offered car, clear of its price.
    Hand("Hand", buy->transform(), {680, 345}, {0, 0, 0});

    RectTransform* earn = Hint("NewTutorialPanel", t);
    Image* bubble = Bubble("Bubble", earn->transform(), {540, 1460}, {860, 220},
                           "Great! Every car in the garage earns coins on its own.");
    MakePicture("Coin", bubble->transform(), {0.5f, 1}, {0, 10}, {110, 110}, GarageArt::Get().coin);

    RectTransform* merge = Hint("MergeHint", t);
    Bubble("Bubble", merge->transform(), {540, 520}, {900, 130}, "Drag a car onto the same car to merge!");
    Hand("Hand", merge->transform(), {430, 880}, {250, 0, 0});

    const Tutorial tutorial{layer->gameObject(), buy->gameObject(), earn->gameObject(), merge->gameObject()};
    // The layer and the hints are switched separately, so turning on the layer alone leaves its
    // hints inactive.
    for (GameObject* go : {tutorial.layer, tutorial.buyHint, tutorial.earnHint, tutorial.mergeHint})
        go->SetActive(false);
    return tutorial;
}

}  // namespace content::garage_areas
