#pragma once
// The garage's panels, one shown at a time (a view group): the dashboard (the bare garage), the
// settings, the car shop, the upgrades, the lucky wheel and the loot box, and a development panel.
// A panel whose contents arrive with a later update shows a clear "coming soon" card.
#include "content/garage/areas/CarShopArea.h"

namespace content::garage_areas {

struct ComingSoonPanel {
    engine::UIView* view = nullptr;
    engine::Button* close = nullptr;  // back to the dashboard
};

struct Panels {
    engine::UIView* dashboard = nullptr;
    ComingSoonPanel settings, upgrade, wheel, loot;
    CarShop shop;
    engine::UIView* testSettings = nullptr;  // the development panel (the O key hides it)
    engine::Button* addCoins = nullptr;      // on the development panel
};

Panels BuildPanels(engine::Transform* root);

}  // namespace content::garage_areas
