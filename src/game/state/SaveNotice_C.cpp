/*
 * Polls the save state and touches the text and the notice object only when that state has
 * changed, so calling it each frame costs little.
 */
#include "game/state/SaveNotice_C.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/DataManager.h"

void SaveNotice_C::Refresh() {
    const SaveHealth::State state = DataManager::SaveState();
    if (state == state_ && shown_ == (state != SaveHealth::State::Saving)) return;
    state_ = state;
    shown_ = state != SaveHealth::State::Saving;
    if (noticeText && shown_) noticeText->SetText(state == SaveHealth::State::Off ? kOffText : kFailingText);
    if (notice) notice->SetActive(shown_);
}
