/*
 * Mirrors the data directory and an optional cache directory between the page's in-memory file
 * system and IndexedDB; without Emscripten the calls do nothing or return fixed values. Begin
 * starts asynchronous JavaScript that records its progress in Module.rlStorage and does not call
 * back into C++. Small accessor functions read that object, and Poll compares it with what it saw
 * last to log what is new. Begin must come before Changed has any effect, and files should be read
 * only once the state is Ready.
 */
#include "engine/platform/PersistentStorage.h"

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>

// The browser side: Module.rlStorage holds the state, which the frame loop polls. The directory
// is an IDBFS mount; FS.syncfs(true) loads it, FS.syncfs(false) stores it.
// clang-format off
EM_JS(void, rl_storage_begin, (const char* directoryText, const char* cacheText), {
    var dir = UTF8ToString(directoryText);
    var cacheDir = UTF8ToString(cacheText);
    // cache: 0 none, 1 loading, 2 loaded, 3 not kept.
    var s = Module.rlStorage = {state: 0, problem: "", stored: 0, failures: [], busy: false, again: false, failing: false,
                                cache: 0, cacheNote: "", cacheBusy: false, cacheStoredAt: 0};
    var dataMount = null, cacheMount = null;
    function why(err) { return String((err && (err.message || err.name)) || err); }
    // Each directory is a store of its own, loaded and stored on its own: a cache that cannot be
    // stored never stands in the way of the progress.
    function mountAt(d) {
        FS.mkdirTree(d);
        FS.mount(IDBFS, {}, d);
        // The mount object lets IDBFS.syncfs handle one directory alone; FS.syncfs would go
        // through every mount.
        return FS.lookupPath(d).node.mount;
    }
    function load() {
        // State codes: 0 no answer about the tab lock yet, 1 waiting for another tab, 2 loading, 3
        // ready, 4 unavailable. FromBrowser translates them.
        s.state = 2;
        try {
            dataMount = mountAt(dir);
        } catch (e) {
            s.state = 4;
            s.problem = "cannot mount the browser storage: " + why(e);
            return;
        }
        if (cacheDir) {
            // Set before either load starts, so rl_storage_state goes on reporting 2 when the
            // progress is loaded first.
            s.cache = 1;
            try {
                cacheMount = mountAt(cacheDir);
                IDBFS.syncfs(cacheMount, true, function(err) {
                    if (err) s.cacheNote = why(err);
                    s.cache = err ? 3 : 2;
                });
            } catch (e) {
                s.cache = 3;
                s.cacheNote = why(e);
            }
        }
        IDBFS.syncfs(dataMount, true, function(err) {
            if (err) {
                // Outside state 3 rlStorageStore does nothing, so a directory that could not be
                // read does not replace the stored one.
                s.state = 4;
                s.problem = "cannot read the progress stored in this browser: " + why(err);
                return;
            }
            s.state = 3;
        });
    }
    // The cache is stored with the progress at most every ten seconds, and when the page goes.
    function storeCache(now) {
        // cacheStoredAt starts at 0, so the first store passes at once. After a store at 0 s, one
        // asked for at 4 s is skipped, unless the page is going.
        if (s.cache !== 2 || s.cacheBusy || (!now && Date.now() - s.cacheStoredAt < 10000)) return;
        s.cacheBusy = true;
        s.cacheStoredAt = Date.now();
        IDBFS.syncfs(cacheMount, false, function(err) {
            s.cacheBusy = false;
            if (err && !s.cacheNote) s.cacheNote = why(err);
        });
    }
    Module.rlStorageStore = function() {
        if (s.state !== 3) return;
        // Changes during a running store only raise a flag: three of them lead to one further
        // store.
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        // Cleared before the store begins, so a change arriving while it runs can raise it again.
        s.again = false;
        IDBFS.syncfs(dataMount, false, function(err) {
            s.busy = false;
            if (err) {
                s.failing = true;
                s.failures.push(why(err));
            } else {
                s.failing = false;
                s.stored++;
            }
            // Progress goes first: the cache gets its turn only when no further store is due.
            if (s.again) Module.rlStorageStore();
            else storeCache(false);
        });
    };
    // A hidden page may never come back (a closed tab, a phone that ends it): store now. The
    // saves themselves store too, so this only catches what changed since.
    function leaving() {
        Module.rlStorageStore();
        storeCache(true);
    }
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") leaving();
    });
    window.addEventListener("pagehide", leaving);

    var lockName = "redline-lot:" + dir;
    var hold = function() { load(); return new Promise(function() {}); };  // held until the tab goes
    if (navigator.locks && navigator.locks.request) {
        // With ifAvailable the callback runs at once, with a null lock when another tab has it. A
        // granted lock lasts as long as the promise returned by hold, which does not settle.
        navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
            if (lock) return hold();
            s.state = 1;
            // Without ifAvailable this request queues, and hold starts the load once the other tab
            // lets go.
            navigator.locks.request(lockName, hold);
            return undefined;
        }).catch(function(err) {
            s.problem = "no tab lock (" + why(err) + ")";
            // Loads without a lock, but only if nothing has begun: a second load would mount the
            // directories again. The problem text is then just a note, which Poll adds to its
            // message on Ready.
            if (s.state === 0) load();
        });
    } else {
        s.problem = "no tab lock in this browser";
        load();
    }
});

// Loading until the cache has settled too, so the game finds the pictures it stored.
EM_JS(int, rl_storage_state, (), {
    var s = Module.rlStorage;
    if (!s) return 0;
    return s.state === 3 && s.cache === 1 ? 2 : s.state;
});
// Hands over the cache's note once and clears it. The buffer is not touched when there is no note,
// so the caller must pass it zeroed.
EM_JS(int, rl_storage_cache, (char* buffer, int size), {
    var s = Module.rlStorage;
    if (!s) return 0;
    if (s.cacheNote) stringToUTF8(s.cacheNote, buffer, size);
    s.cacheNote = "";
    return s.cache;
});
EM_JS(double, rl_storage_stored, (), { return Module.rlStorage ? Module.rlStorage.stored : 0; });
EM_JS(int, rl_storage_failing, (), { return Module.rlStorage && Module.rlStorage.failing ? 1 : 0; });
// The store function exists only after rl_storage_begin, so an earlier change is ignored.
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

void PersistentStorage::Begin(const std::string&, const std::string&) {}
PersistentStorage::State PersistentStorage::state() { return State::Local; }
std::string PersistentStorage::problem() { return {}; }
void PersistentStorage::Changed() {}
void PersistentStorage::Poll() {}
uint64_t PersistentStorage::storedCount() { return 0; }

#else

namespace {
// What Poll saw last, so that a change is logged once. lastFailure keeps the text for problem()
// after Poll has taken it off the browser's queue.
struct Status {
    PersistentStorage::State state = PersistentStorage::State::Loading;
    uint64_t stored = 0;
    std::string lastFailure;
    int cache = 0;
    bool began = false;
};

Status& Current() {
    static Status status;
    return status;
}

std::string Text(bool failure) {
    // stringToUTF8 cuts the text to fit and ends it with a zero, leaving at most 511 bytes of it.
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
        // Codes 0 and 2 both land here: until the tab lock is answered, the caller just sees
        // loading.
        default: return S::Loading;
    }
}

}  // namespace

void PersistentStorage::Begin(const std::string& directory, const std::string& cacheDirectory) {
    // A second start would replace Module.rlStorage and mount the directories again.
    if (Current().began) return;
    Current().began = true;
    rl_storage_begin(directory.c_str(), cacheDirectory.c_str());
}

PersistentStorage::State PersistentStorage::state() { return FromBrowser(rl_storage_state()); }

std::string PersistentStorage::problem() {
    if (state() == State::Unavailable) return Text(false);
    // The flag comes straight from the browser but the text from the last Poll, so the two agree
    // only after Poll has run.
    if (rl_storage_failing()) return Current().lastFailure;
    return {};
}

void PersistentStorage::Changed() { rl_storage_changed(); }

void PersistentStorage::Poll() {
    Status& s = Current();
    const State now = state();
    // The remembered state starts as Loading, so nothing is logged until the browser moves on from
    // it.
    if (now != s.state) {
        s.state = now;
        switch (now) {
            case State::WaitingForTab:
                Log::Warning(
                    "redline-lot, the game is open in another tab of this browser; it starts here when that tab is "
                    "closed");
                break;
            case State::Ready: {
                // A problem text together with Ready can only be the missing tab lock, since the
                // other problems end in Unavailable.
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
    std::array<char, 256> note{};
    // A note is handled even when the code is unchanged, because reading it has already cleared it
    // and a failed cache store leaves the code at 2.
    if (const int cache = rl_storage_cache(note.data(), static_cast<int>(note.size())); cache != s.cache || note[0]) {
        if (cache == 2 && s.cache != 2) Log::Info("redline-lot, pictures cache loaded from browser storage");
        if (note[0])
            Log::Warning(std::string("redline-lot, the pictures cache is not kept in browser storage: ") + note.data());
        s.cache = cache;
    }
    // Empties the queue, so several failures since the last call get a line each.
    for (std::string failure = Text(true); !failure.empty(); failure = Text(true)) {
        s.lastFailure = failure;
        Log::Error("redline-lot, cannot synchronise the data directory to browser storage: " + failure);
    }
    const auto stored = static_cast<uint64_t>(rl_storage_stored());
    // Stores that finished between two calls share one line, which shows the new total.
    if (stored != s.stored) {
        s.stored = stored;
        Log::Info("redline-lot, data directory synchronised to browser storage (" + std::to_string(stored) + ")");
    }
}

// The total as of the last Poll, not the browser's live count.
uint64_t PersistentStorage::storedCount() { return Current().stored; }

#endif

}  // namespace engine
