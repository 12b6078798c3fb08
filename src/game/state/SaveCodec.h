#pragma once
// The save file's content: the three root records as one MS-NRBF stream whose root is a
// three-element object array, each record class with its members in declaration order, the two
// lists as the platform's generic list class with an element array as long as the capacity.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/SaveRecords.h"

// The name of the library that holds our record classes, in the library record and in both list
// class names. Files written under another library name load as well.
inline constexpr std::string_view kSaveLibraryName =
    "RedlineLot.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct DecodeResult {
    std::optional<SaveRecords> records;  // set when the stream could be read
    std::vector<std::string> replaced;   // parts that were missing or unusable: fresh defaults
    std::string error;                   // why the stream could not be read
    size_t streamLength = 0;             // bytes up to the end record; anything after is ignored
};

class SaveCodec {
public:
    // Replaces the content of `out` with the stream of the three records.
    static void Encode(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                       const GameSettings& gameSettings, std::vector<uint8_t>& out,
                       std::string_view libraryName = kSaveLibraryName);
    static void Encode(const SaveRecords& records, std::vector<uint8_t>& out,
                       std::string_view libraryName = kSaveLibraryName) {
        Encode(records.playerData, records.upgradableItems, records.gameSettings, out, libraryName);
    }
    static std::vector<uint8_t> Encode(const SaveRecords& records);

    // Never throws and never trusts the bytes: the records, or the reason they cannot be read.
    static DecodeResult Decode(std::span<const uint8_t> bytes);
};
