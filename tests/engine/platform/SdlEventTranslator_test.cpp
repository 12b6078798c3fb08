// SDL events made by hand: no display needed.
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using T = WindowEvent::Type;

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1, not in
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_Event is a union, so the fields filled in must be those of the member that matches the type.
// Passing SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // Runs the events in order through the fixture's one translator, so finger ids and the
    // minimized state carry over from one event to the next. An event may add nothing to the
    // result, so an index into it is not an index into the events.
    std::vector<WindowEvent> Feed(std::initializer_list<SDL_Event> events) {
        std::vector<WindowEvent> out;
        for (const SDL_Event& e : events) t.Translate(e, 540, 960, out);
        return out;
    }
    SdlEventTranslator t;
};

TEST_F(SdlEventTranslatorTest, TouchAndMouseBecomeOnePointerModel) {
    // Eleven events go in and eight come out. Finger 77 gets pointer id 1 and finger 99 gets 2;
    // when 77 lifts, finger 5 takes over id 1. The numbers SDL gives to fingers never show in the
    // result.
    const auto out = Feed(
        {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
         Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f),
         Finger(SDL_FINGERUP, 77, 0.6f, 0.5f), Finger(SDL_FINGERDOWN, 5, 0, 1),
         Finger(SDL_FINGERDOWN, 1, 0, 0, SDL_MOUSE_TOUCHID), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
         Mouse(SDL_MOUSEMOTION, 11, 21), Mouse(SDL_MOUSEBUTTONUP, 12, 22), Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 8u);  // the synthetic mouse press, mouse-made touch and unknown finger are gone
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_TRUE(out[0].touch);
    EXPECT_EQ(out[0].pointerId, 1);
    EXPECT_EQ(out[0].position, Vec2(270, 240));  // normalised to window pixels
    EXPECT_EQ(out[1].pointerId, 2);
    EXPECT_EQ(out[2].type, T::PointerMove);
    EXPECT_EQ(out[2].pointerId, 1);
    // 0.6 of 540 is 324 and 0.5 of 960 is 480.
    EXPECT_EQ(out[2].position, Vec2(324, 480));
    EXPECT_EQ(out[3].type, T::PointerUp);
    EXPECT_EQ(out[4].pointerId, 1);  // the freed id is given again
    // A fraction of 1 gives 960, one past the last pixel row, since the position is not clamped.
    EXPECT_EQ(out[4].position, Vec2(0, 960));
    EXPECT_EQ(out[5].type, T::PointerDown);
    EXPECT_FALSE(out[5].touch);
    // The mouse has pointer id 0, which keeps it apart from the fingers, numbered from 1.
    EXPECT_EQ(out[5].pointerId, 0);
    EXPECT_EQ(out[5].button, 1);
    EXPECT_EQ(out[6].type, T::PointerMove);
    EXPECT_EQ(out[7].type, T::PointerUp);
    EXPECT_EQ(out[7].position, Vec2(12, 22));
    // Fingers 99 and 5 are still down. The motion of the unknown finger 1234 must not register it.
    EXPECT_EQ(t.fingersDown(), 2u);
}

TEST_F(SdlEventTranslatorTest, KeysCarryTheirNamesAndTextItsBytes) {
    SDL_Event down{}, up{}, text{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_LEFT;
    down.key.repeat = 1;
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_a;
    text.type = SDL_TEXTINPUT;
    // One character of two UTF-8 bytes, which must come through unchanged.
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof text.text.text);
    std::vector<WindowEvent> out = Feed({down, up, text});
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_SPACE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        // These go to the same vector, after the three events already there, so the first of them
        // is out[3].
        t.Translate(e, 540, 960, out);
    }
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].key, "Left");
    EXPECT_TRUE(out[0].repeat);
    EXPECT_EQ(out[1].type, T::KeyUp);
    // SDLK_a is the code of the lower-case letter, but the key's name is upper case.
    EXPECT_EQ(out[1].key, "A");
    EXPECT_EQ(out[2].type, T::TextInput);
    EXPECT_EQ(out[2].text, "\xC3\xA9");
    EXPECT_EQ(out[3].key, "Escape");
    EXPECT_EQ(out[4].key, "Return");
    EXPECT_EQ(out[5].key, "Backspace");
    EXPECT_EQ(out[6].key, "Space");
}

TEST_F(SdlEventTranslatorTest, BackgroundAndForegroundArriveOncePaired) {
    SDL_Event bg{}, fg{}, quit{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    quit.type = SDL_QUIT;
    SDL_Event resize = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // For a size change SDL puts the new width in data1 and the new height in data2.
    resize.window.data1 = 600;
    resize.window.data2 = 1000;
    // Nine events give six. The first RESTORED is dropped because nothing was minimized yet.
    // MINIMIZED and bg both report going away, and only the first counts; likewise RESTORED and
    // then fg report one return.
    const auto out = Feed({Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_MINIMIZED), bg,
                           Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED), fg,
                           Window(SDL_WINDOWEVENT_FOCUS_GAINED), resize, quit});
    const std::vector<T> want{T::Minimized, T::FocusLost, T::Restored, T::FocusGained, T::Resized, T::Quit};
    ASSERT_EQ(out.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(out[i].type, want[i]) << i;
    EXPECT_EQ(out[4].width, 600);
    EXPECT_EQ(out[4].height, 1000);
    EXPECT_FALSE(t.minimized());
}

}  // namespace
}  // namespace engine
