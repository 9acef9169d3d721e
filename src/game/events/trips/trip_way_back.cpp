#include "game/events/trips/trip_way_back.hpp"

#include "engine/core/scene.hpp"
#include "game/events/screens/special_event_interim_screen.hpp"
#include "game/events/screens/special_event_revive.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <string>

namespace kb {

void TripWayBack::offer() const {
    const std::string name = std::string(button) + "_back_to_openworld";
    if (SceneManager::isLoaded("Pause")) {
        ZivAdHelper::InterestitialVideoTypeForEvents = inLevelPlacement;
        ZivAdHelper::buttonNameForTHisInterestitial = name;
        return;
    }
    ZivAdHelper::InterestitialVideoTypeForEvents = endScreenPlacement;
    const SpecialEventRevivePanel* revive = SpecialEventRevivePanel::instance.get();
    if (SpecialEventInterimScreen::IsActive())
        ZivAdHelper::buttonNameForTHisInterestitial = name + "_win";
    else if (revive && revive->panel && revive->panel->activeInHierarchy())
        ZivAdHelper::buttonNameForTHisInterestitial = name + "_revive";
}

} // namespace kb
