#pragma once
// The garage's panels, one shown at a time (a view group): the dashboard (the bare garage), the
// settings, the car shop, the upgrades, the lucky wheel, the daily wheel and the loot box, and in
// development builds a development panel.
// A panel whose contents arrive with a later update shows a clear "coming soon" card.
#include "content/garage/areas/CarShopArea.h"
#include "content/garage/areas/DailyWheelArea.h"
#include "content/garage/areas/LootArea.h"
#include "content/garage/areas/SettingsArea.h"
#include "content/garage/areas/WheelArea.h"

namespace content::garage_areas {

struct ComingSoonPanel {
    engine::UIView* view = nullptr;
    engine::Button* close = nullptr;  // back to the dashboard
};

struct Panels {
    engine::UIView* dashboard = nullptr;
    SettingsPanel settings;
    ComingSoonPanel upgrade;
    WheelPanel wheel;
    DailyWheelPanel dailyWheel;
    LootPanel loot;
    CarShop shop;
    // Development builds only: the development panel (the O key hides it) and its button.
    engine::UIView* testSettings = nullptr;
    engine::Button* addCoins = nullptr;
};

Panels BuildPanels(engine::Transform* root);

}  // namespace content::garage_areas
