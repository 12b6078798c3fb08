// The game in a browser page. There is no command line and no loop of our own: the page's query
// ("?seed=7") gives the options a page may set, the browser's storage is loaded into the data
// directory before the game reads its save, and each of the page's animation frames runs one
// frame of the game (the browser paces them to the display).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "content/cache/ArtCache.h"
#include "engine/Log.h"
#include "engine/automation/CommandLine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PersistentStorage.h"

// clang-format off
EM_JS(int, rl_page_query, (char* buffer, int size), {
    stringToUTF8(window.location.search || "", buffer, size);
    return lengthBytesUTF8(window.location.search || "");
});

// A line of text over the page, for what the game cannot draw itself (it is not running); an
// element with the id "rl-message" is used when the page has one. Empty text hides it.
EM_JS(void, rl_page_message, (const char* textPtr), {
    var text = UTF8ToString(textPtr);
    var el = document.getElementById("rl-message");
    if (!el) {
        if (!text) return;
        el = document.createElement("div");
        el.id = "rl-message";
        el.style.cssText = "position:fixed;left:0;right:0;top:40%;padding:1em;text-align:center;" +
                           "font:18px sans-serif;color:#fff;background:rgba(20,24,40,0.9);z-index:10";
        document.body.appendChild(el);
    }
    el.textContent = text;
    el.style.display = text ? "block" : "none";
});

// Browsers keep sound off until the player touches the page. SDL's audio context is resumed on
// the first touch, click or key: on the end of a touch, which is what a phone's browser counts as
// the player's gesture (the start of one is not).
EM_JS(void, rl_audio_install, (), {
    var a = Module.rlAudio = {resumed: 0, heldBack: false};
    // Listened to on the window before the page's other listeners see the event, so whether the
    // browser held sound back is seen even when another listener resumes it first.
    var kinds = ["touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "click", "keydown"];
    function resume() {
        var ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return;
        if (ctx.state === "running") { done(a.heldBack ? 1 : 2); return; }
        a.heldBack = true;
        ctx.resume().then(function() { if (ctx.state === "running") done(1); }, function() {});
    }
    function done(how) {
        if (a.resumed) return;
        a.resumed = how;
        kinds.forEach(function(k) { window.removeEventListener(k, resume, true); });
    }
    kinds.forEach(function(k) { window.addEventListener(k, resume, true); });
    // A hidden page runs no frames, but its sound would play on: a looping sound would go on in a
    // tab in the background, or on a phone's lock screen. It stops with the page and comes back
    // with it, as a desktop window's sound pauses while it is minimised.
    var hiddenWhilePlaying = false;
    document.addEventListener("visibilitychange", function() {
        var ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return;
        if (document.visibilityState === "hidden") {
            hiddenWhilePlaying = ctx.state === "running";
            if (hiddenWhilePlaying) ctx.suspend();
        } else if (hiddenWhilePlaying) {
            hiddenWhilePlaying = false;
            ctx.resume();
        }
    });
});
// 0 while sound waits for the player; 1 once it was resumed; 2 when the browser never held it back.
EM_JS(int, rl_audio_resumed, (), { return Module.rlAudio ? Module.rlAudio.resumed : 0; });

// Module.rlLocate(name): where an active object (a name or a path of names) is on the canvas, in
// the canvas's CSS pixels from its top-left corner, or null. For the browser test, which taps
// what a player would tap.
EM_JS(void, rl_locate_install, (), {
    Module.rlLocate = function(name) {
        var buffer = Module["_rl_locate_name"]();
        stringToUTF8(String(name), buffer, 256);
        if (!Module["_rl_locate"]()) return null;
        var xy = Module["_rl_locate_xy"]() >> 2;
        return {x: HEAPF32[xy], y: HEAPF32[xy + 1]};
    };
});
// clang-format on

using namespace engine;

namespace {

const GameRun::Clock::time_point processStart = GameRun::Clock::now();

struct Page {
    CommandLine options;
    std::unique_ptr<GameRun> run;
    PersistentStorage::State shownState = PersistentStorage::State::Loading;
    bool audioResumed = false;
    bool ended = false;
    std::array<char, 256> locateName{};
    std::array<float, 2> locateXY{};
};

Page& ThePage() {
    static Page page;
    return page;
}

void End(const std::string& message) {
    Page& page = ThePage();
    page.ended = true;
    emscripten_cancel_main_loop();
    page.run.reset();  // the last saves are stored
    rl_page_message(message.c_str());
}

// Before the game: waits for the stored directory (and for another tab to let go of it).
bool StorageSettled() {
    Page& page = ThePage();
    const PersistentStorage::State state = PersistentStorage::state();
    if (state != page.shownState) {
        page.shownState = state;
        rl_page_message(state == PersistentStorage::State::WaitingForTab
                            ? "Redline Lot is open in another tab. It starts here when that tab is closed."
                            : "");
    }
    return state == PersistentStorage::State::Ready || state == PersistentStorage::State::Unavailable;
}

void Tick() {
    Page& page = ThePage();
    PersistentStorage::Poll();
    if (page.ended) return;
    if (!page.audioResumed) {
        if (const int resumed = rl_audio_resumed(); resumed != 0) {
            page.audioResumed = true;
            Log::Info(resumed == 1 ? "Audio - sound resumed after the first touch"
                                   : "Audio - sound was playing before the first touch");
        }
    }
    try {
        if (!page.run) {
            if (!StorageSettled()) return;
            page.run = std::make_unique<GameRun>(page.options, processStart);
            if (const int status = page.run->Open(); status != 0) {
                Log::Error("redline-lot, the game cannot start here (status " + std::to_string(status) + ")");
                End("Redline Lot cannot start in this browser (see the console).");
            }
            return;
        }
        if (const std::optional<int> status = page.run->Step()) {
            Log::Info("redline-lot, the game ended (status " + std::to_string(*status) + ")");
            End("The game has ended. Reload the page to play again.");
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("redline-lot, ") + e.what());
        End("Redline Lot stopped with an error (see the console). Reload the page to play again.");
    }
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* rl_locate_name() { return ThePage().locateName.data(); }
EMSCRIPTEN_KEEPALIVE float* rl_locate_xy() { return ThePage().locateXY.data(); }
EMSCRIPTEN_KEEPALIVE int rl_locate() {
    Page& page = ThePage();
    page.locateName.back() = '\0';
    if (!page.run) return 0;
    const std::optional<Vec2> at = page.run->Locate(page.locateName.data());
    if (!at) return 0;
    page.locateXY = {at->x, at->y};
    return 1;
}
}

int main() {
    Page& page = ThePage();
    std::array<char, 1024> query{};
    if (rl_page_query(query.data(), static_cast<int>(query.size())) >= static_cast<int>(query.size()))
        Log::Warning("redline-lot, the page address's query is too long: only its start is read");
    std::vector<std::string> rejected;
    page.options = CommandLine::FromQuery(query.data(), rejected);
    for (const std::string& reason : rejected) Log::Warning("redline-lot, page option ignored: " + reason);

    rl_audio_install();
    rl_locate_install();
    // The pictures the game makes are kept too: made again on every visit they would cost the
    // first garage frame most of a second.
    PersistentStorage::Begin(DataDirectory::Path(), content::ArtCache::Root());
    // 0 frames per second: the browser's animation frames. Returns at once; the page runs on.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}
#endif
