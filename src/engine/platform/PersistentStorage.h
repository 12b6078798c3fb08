#pragma once
// Keeps the data directory where it outlives the program. On a desktop or a phone its files are on
// the disk as soon as they are written, and there is nothing to do. In a browser the file system
// lives in the page's memory: the directory is loaded from the browser's storage (IndexedDB)
// before the game reads anything, and stored back after every change and when the page is
// hidden or left. Only one tab of a browser holds the directory at a time: a second tab waits
// until the first one is closed, so two tabs never overwrite each other's progress.
#include <cstdint>
#include <string>

namespace engine {

class PersistentStorage {
public:
    enum class State {
        Local,          // the directory is on a disk of its own (not a browser)
        WaitingForTab,  // another tab of this browser has the game open
        Loading,        // the stored directory is being read
        Ready,          // loaded; changes are stored
        Unavailable,    // the browser's storage cannot be used: nothing is loaded or stored
    };

    // Browser: takes the tab's claim on the stored directory, then loads it into `directory`
    // (created when missing). Elsewhere nothing happens and the state stays Local.
    // `cacheDirectory`, when given, holds files that are only worth keeping (made again when
    // missing): it is loaded with the directory, stored at most every ten seconds after a store
    // and when the page goes; its failures are logged and change nothing else.
    static void Begin(const std::string& directory, const std::string& cacheDirectory = {});
    static State state();
    // Why the storage is unavailable, or why the last store failed; empty while storing works.
    static std::string problem();

    // Files in the directory changed: they are stored soon. Stores never overlap; a change made
    // while one runs is stored by the next. Does nothing unless Ready.
    static void Changed();
    // Reads what the browser reported since the last call and logs it: every finished store
    // ("... synchronised to browser storage"), every failure, the state's changes. Once a frame.
    static void Poll();
    // Stores finished without error so far.
    static uint64_t storedCount();
};

}  // namespace engine
