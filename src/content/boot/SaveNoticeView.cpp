#include "content/boot/SaveNoticeView.h"

#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/SaveNotice_C.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {
// Over every other canvas, popups included; it takes no touches, so it never blocks the game.
constexpr int kNoticeSortingOrder = 1000;
}  // namespace

void BuildSaveNotice() {
    Canvas* canvas = MakeCanvas("SaveNoticeCanvas", kNoticeSortingOrder);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    Image* panel =
        MakePanel("SaveNotice", canvas->transform(), {0.5f, 0.865f}, {0, 0}, {1000, 124}, Palette::Danger, 30);
    panel->SetRaycastTarget(false);
    // Room for two lines: the failing notice is longer than the panel is wide.
    Text* text =
        MakeLabel("SaveNoticeText", panel->transform(), {0.5f, 0.5f}, {0, 0}, {960, 112}, SaveNotice_C::kOffText, 40);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    panel->gameObject()->SetActive(false);

    auto* view = canvas->gameObject()->AddComponent<SaveNotice_C>();
    view->notice = panel->gameObject();
    view->noticeText = text;
}

}  // namespace content
