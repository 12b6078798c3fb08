/*
 * Holds an edited string and mirrors it into a text component and a placeholder. While focused,
 * Update builds the next string from the frame's keys and passes it to SetText, which cuts it,
 * stores it, redraws through Refresh and then fires onValueChanged. The ways out of editing meet
 * in EndEdit, where the focus flag keeps one editing from being ended twice. LateUpdate writes the
 * text again when the component no longer holds what Refresh put there.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
// counts as one.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Pops continuation bytes until a lead byte has gone too: "aé" (61 C3 A9) loses A9, then C3, and
// leaves "a".
void DropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The one-line form the field shows: control characters (a planted line break, a tab) show as
// nothing. They are single bytes in UTF-8, so bytes can be dropped without cutting a character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (!IsControl(c)) out += c;
    return out;
}

// An ancestor's pending destruction counts as well, since it takes this object with it.
bool BeingDestroyed(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->destroyPending()) return true;
    return false;
}
}  // namespace

// Cuts by code point, not by byte: with a limit of 3, "héllo" becomes "hél".
std::string InputField::Limited(std::string s) const {
    if (characterLimit_ <= 0 || CodePoints(s) <= static_cast<size_t>(characterLimit_)) return s;
    std::string out;
    size_t pos = 0;
    for (int i = 0; i < characterLimit_ && pos < s.size(); ++i) out += Utf8::Encode(Utf8::Next(s, pos));
    return out;
}

void InputField::SetText(std::string text) {
    std::string t = Limited(std::move(text));
    // Compared after the cut, so typing past a full field fires no event.
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    Engine::SafeCall(this, "onValueChanged", [this] { onValueChanged.Invoke(text_); });
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    Refresh();
}

// A negative limit means none. Passing the current text through SetText cuts it, and fires
// onValueChanged only if that shortened it.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

bool InputField::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() { EndEdit(true); }

void InputField::EndEdit(bool notify) {
    if (!focused_) return;
    // Cleared before the selection changes: if that leads back here through OnDeselect, the nested
    // call returns at once and onEndEdit fires once.
    focused_ = false;
    // The selection is dropped only while it is still this object, so one that has already moved
    // elsewhere stays.
    if (EventSystem* es = EventSystem::Current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    if (notify) Engine::SafeCall(this, "onEndEdit", [this] { onEndEdit.Invoke(text_); });
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect() { EndEdit(true); }

void InputField::Update() {
    if (!focused_) return;
    const Input& in = Input::Current();
    // The keys work on a copy, so a frame with several characters gives one onValueChanged.
    std::string t = text_;
    if (in.GetKeyDown("Backspace")) DropLastCodePoint(t);
    const std::string& typed = in.inputString();
    size_t pos = 0;
    while (pos < typed.size()) {
        const char32_t cp = Utf8::Next(typed, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are keys, not text
        if (characterLimit_ > 0 && CodePoints(t) >= static_cast<size_t>(characterLimit_)) break;
        t += Utf8::Encode(cp);
    }
    // Stored before Return is looked at, so onEndEdit carries characters typed in the same frame.
    SetText(std::move(t));
    if (in.GetKeyDown("Return")) EndEdit(true);
}

void InputField::LateUpdate() {
    // Shown again only when something else wrote the text component since.
    const Text* t = textComponent_.get();
    if (t && (t != shownIn_ || t->revision() != shownRevision_)) Refresh();
}

void InputField::OnDisable() {
    // Switched off while editing ends the editing; torn down with its scene, it just stops.
    EndEdit(!BeingDestroyed(gameObject()));
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        t->SetText(std::none_of(text_.begin(), text_.end(), IsControl) ? text_ : OneLine(text_));
        shownIn_ = t;
        // Read after the write, or LateUpdate would take this field's own change for a foreign
        // one.
        shownRevision_ = t->revision();
    }
    if (Graphic* p = placeholder_.get()) {
        GameObject* go = p->gameObject();
        const bool show = text_.empty();
        // A placeholder on the field's own object is left alone: deactivating it would switch the
        // field off too.
        if (go != gameObject() && go->activeSelf() != show) go->SetActive(show);
    }
}

}  // namespace engine
