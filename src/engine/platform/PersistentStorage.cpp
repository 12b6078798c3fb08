#include "engine/platform/PersistentStorage.h"

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>

// The browser side: Module.rlStorage holds the state, which the frame loop polls. The directory
// is an IDBFS mount; FS.syncfs(true) loads it, FS.syncfs(false) stores it.
// clang-format off
EM_JS(void, rl_storage_begin, (const char* directoryText), {
    var dir = UTF8ToString(directoryText);
    var s = Module.rlStorage = {state: 0, problem: "", stored: 0, failures: [], busy: false, again: false, failing: false};
    function why(err) { return String((err && (err.message || err.name)) || err); }
    function load() {
        s.state = 2;
        try {
            FS.mkdirTree(dir);
            FS.mount(IDBFS, {}, dir);
        } catch (e) {
            s.state = 4;
            s.problem = "cannot mount the browser storage: " + why(e);
            return;
        }
        FS.syncfs(true, function(err) {
            if (err) {
                s.state = 4;
                s.problem = "cannot read the progress stored in this browser: " + why(err);
                return;
            }
            s.state = 3;
        });
    }
    Module.rlStorageStore = function() {
        if (s.state !== 3) return;
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) {
                s.failing = true;
                s.failures.push(why(err));
            } else {
                s.failing = false;
                s.stored++;
            }
            if (s.again) Module.rlStorageStore();
        });
    };
    // A hidden page may never come back (a closed tab, a phone that ends it): store now. The
    // saves themselves store too, so this only catches what changed since.
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") Module.rlStorageStore();
    });
    window.addEventListener("pagehide", function() { Module.rlStorageStore(); });

    var lockName = "redline-lot:" + dir;
    var hold = function() { load(); return new Promise(function() {}); };  // held until the tab goes
    if (navigator.locks && navigator.locks.request) {
        navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
            if (lock) return hold();
            s.state = 1;
            navigator.locks.request(lockName, hold);
            return undefined;
        }).catch(function(err) {
            s.problem = "no tab lock (" + why(err) + ")";
            if (s.state === 0) load();
        });
    } else {
        s.problem = "no tab lock in this browser";
        load();
    }
});

EM_JS(int, rl_storage_state, (), { return Module.rlStorage ? Module.rlStorage.state : 0; });
EM_JS(double, rl_storage_stored, (), { return Module.rlStorage ? Module.rlStorage.stored : 0; });
EM_JS(int, rl_storage_failing, (), { return Module.rlStorage && Module.rlStorage.failing ? 1 : 0; });
EM_JS(void, rl_storage_changed, (), { if (Module.rlStorageStore) Module.rlStorageStore(); });
// Copies the next text (a failure when `failure`, else the standing problem) into the buffer;
// returns false when there is none.
EM_JS(int, rl_storage_text, (int failure, char* buffer, int size), {
    var s = Module.rlStorage;
    if (!s) return 0;
    var text = failure ? s.failures.shift() : s.problem;
    if (text === undefined || text === "") return 0;
    stringToUTF8(text, buffer, size);
    return 1;
});
// clang-format on
#endif

namespace engine {

#ifndef __EMSCRIPTEN__

void PersistentStorage::Begin(const std::string&) {}
PersistentStorage::State PersistentStorage::state() { return State::Local; }
std::string PersistentStorage::problem() { return {}; }
void PersistentStorage::Changed() {}
void PersistentStorage::Poll() {}
uint64_t PersistentStorage::storedCount() { return 0; }

#else

namespace {
struct Status {
    PersistentStorage::State state = PersistentStorage::State::Loading;
    uint64_t stored = 0;
    std::string lastFailure;
    bool began = false;
};

Status& Current() {
    static Status status;
    return status;
}

std::string Text(bool failure) {
    std::array<char, 512> buffer{};
    if (!rl_storage_text(failure ? 1 : 0, buffer.data(), static_cast<int>(buffer.size()))) return {};
    return buffer.data();
}

PersistentStorage::State FromBrowser(int code) {
    using S = PersistentStorage::State;
    switch (code) {
        case 1: return S::WaitingForTab;
        case 3: return S::Ready;
        case 4: return S::Unavailable;
        default: return S::Loading;
    }
}

}  // namespace

void PersistentStorage::Begin(const std::string& directory) {
    if (Current().began) return;
    Current().began = true;
    rl_storage_begin(directory.c_str());
}

PersistentStorage::State PersistentStorage::state() { return FromBrowser(rl_storage_state()); }

std::string PersistentStorage::problem() {
    if (state() == State::Unavailable) return Text(false);
    if (rl_storage_failing()) return Current().lastFailure;
    return {};
}

void PersistentStorage::Changed() { rl_storage_changed(); }

void PersistentStorage::Poll() {
    Status& s = Current();
    const State now = state();
    if (now != s.state) {
        s.state = now;
        switch (now) {
            case State::WaitingForTab:
                Log::Warning(
                    "redline-lot, the game is open in another tab of this browser; it starts here when that tab is "
                    "closed");
                break;
            case State::Ready: {
                const std::string note = Text(false);
                Log::Info("redline-lot, data directory loaded from browser storage" +
                          (note.empty() ? std::string() : " (" + note + ": the last tab to save wins)"));
                break;
            }
            case State::Unavailable:
                Log::Error("redline-lot, " + Text(false) + "; progress is not kept in this browser");
                break;
            default: break;
        }
    }
    for (std::string failure = Text(true); !failure.empty(); failure = Text(true)) {
        s.lastFailure = failure;
        Log::Error("redline-lot, cannot synchronise the data directory to browser storage: " + failure);
    }
    const auto stored = static_cast<uint64_t>(rl_storage_stored());
    if (stored != s.stored) {
        s.stored = stored;
        Log::Info("redline-lot, data directory synchronised to browser storage (" + std::to_string(stored) + ")");
    }
}

uint64_t PersistentStorage::storedCount() { return Current().stored; }

#endif

}  // namespace engine
