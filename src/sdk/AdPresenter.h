#pragma once
// The screen of the stand-in ad network: puts an advert over everything and passes on what the
// player does (AdNetwork::ClickAdvert, AdNetwork::CloseAdvert). A behaviour, so the network notices
// when it is gone.
#include "engine/Behaviour.h"
#include "sdk/AdNetwork.h"

namespace sdk {

class AdPresenter : public engine::Behaviour {
public:
    // Shows the advert; `network` stays valid until HideAdvert.
    virtual void ShowAdvert(AdNetwork& network, AdNetwork::AdUnit unit) = 0;
    // Each frame while a rewarded video shows: seconds left to watch, 0 once the reward is earned.
    virtual void UpdateAdvert(float videoSecondsLeft) = 0;
    virtual void HideAdvert() = 0;
};

}  // namespace sdk
