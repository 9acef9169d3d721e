/*
 * Works out which screen a trip is being left from and names the interstitial and the exit button
 * after it. Both methods look at live screens, so call them before the win screen or revive panel
 * closes.
 */
#include "game/events/trips/trip_way_back.hpp"

#include "engine/core/scene.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <string>

namespace kb {

namespace {

// The revive component can exist while its panel is hidden, hence the test of the panel's state in
// the hierarchy.
bool reviveShowing() {
    const SpecialEventRevivePanel* revive = SpecialEventRevivePanel::instance.get();
    return revive && revive->panel && revive->panel->activeInHierarchy();
}

} // namespace

void TripWayBack::offer() const {
    const std::string name = std::string(button) + "_back_to_openworld";
    // Pause is tested first, so it wins over an end screen beneath it and adds no ending to the
    // name.
    if (SceneManager::isLoaded("Pause")) {
        ZivAdHelper::InterestitialVideoTypeForEvents = inLevelPlacement;
        ZivAdHelper::buttonNameForTHisInterestitial = name;
        return;
    }
    ZivAdHelper::InterestitialVideoTypeForEvents = endScreenPlacement;
    // For `ow_school_trip`, the win screen gives `ow_school_trip_back_to_openworld_win`.
    if (SpecialEventInterimScreen::IsActive())
        ZivAdHelper::buttonNameForTHisInterestitial = name + "_win";
    else if (reviveShowing())
        ZivAdHelper::buttonNameForTHisInterestitial = name + "_revive";
}

std::string TripWayBack::exitButton() const {
    if (SpecialEventInterimScreen::IsActive()) return std::string("back_to_open_world_win_") + button;
    if (reviveShowing()) return std::string("back_to_open_world_lose_") + button;
    return std::string("pause_back_to_open_world_") + pauseName;
}

} // namespace kb
