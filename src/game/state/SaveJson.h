#pragma once
// The three records as JSON, one root record per line and one car per line, for people who
// support players (redline-save dump) and for comparing saves in tests.
#include <string>

#include "game/state/SaveRecords.h"

class SaveJson {
public:
    static std::string Format(const SaveRecords& records);
};
