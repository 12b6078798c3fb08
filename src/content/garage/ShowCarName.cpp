/*
 * Runs on enable and on each update, but writes the label only when the index differs from the
 * last one shown; an index outside the catalogue empties the label.
 */
#include "content/garage/ShowCarName.h"

#include <string>

#include "content/garage/CarCatalogueData.h"
#include "engine/ui/Text.h"
#include "game/state/DataManager.h"

namespace content {

void ShowCarName::Refresh() {
    const int32_t model = DataManager::playerData.playerUnlockedCarIndex;
    if (model == shown_ || !text) return;
    shown_ = model;
    const auto entries = CarCatalogueData::Entries();
    if (model >= 0 && static_cast<size_t>(model) < entries.size())
        text->SetText(std::string(entries[static_cast<size_t>(model)].carName));
    else
        text->SetText("");
}

}  // namespace content
