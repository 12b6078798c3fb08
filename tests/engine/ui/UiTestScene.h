#pragma once
// A headless engine with one canvas whose units are the window's pixels (1080 x 1920), and helpers
// to place boxes and to feed the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTestScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // A box of `size` centred at `centre`, measured from the parent's bottom-left corner.
    RectTransform* Box(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    Image* ImageBox(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        return Box(name, centre, size, parent)->gameObject()->AddComponent<Image>();
    }

    // Window pixels of a canvas point.
    Vec2 Px(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    void Down(Vec2 canvasPoint) {
        engine.input().InjectPointer(PointerPhase::Down, Px(canvasPoint));
        Frame();
    }
    void MoveTo(Vec2 canvasPoint) {
        engine.input().InjectPointer(PointerPhase::Move, Px(canvasPoint));
        Frame();
    }
    void Up(Vec2 canvasPoint) {
        engine.input().InjectPointer(PointerPhase::Up, Px(canvasPoint));
        Frame();
    }
    void Tap(Vec2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    bool screenSet_ = (Screen::SetSize({1080, 1920}), true);
    Engine engine;
    Canvas* canvas = Canvas::Create("Canvas");
};

}  // namespace engine::testing
