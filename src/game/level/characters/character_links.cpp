/*
 * Gives character code a narrow way to the running level, so that it need not handle GameManager
 * itself. The calls that use the level look it up afresh and do nothing, or return an empty route,
 * when there is none.
 */
#include "game/level/characters/character_links.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/parking/main_parker.hpp"

namespace kb::CharacterLinks {
namespace {

GameManager* level() { return GameManager::gameManager.get(); }

} // namespace

CompanionRoute companionRoute() {
    if (!level()) return {};
    return {level()->isStartingPointOnLeft, level()->isStartingOnPavement, level()->isEndingPointOnLeft,
            level()->isEndingOnPavement};
}

void offerInterstitial() {
    if (level()) level()->CheckforInterstitialAds();
}

void noteTimeToStartGame() {
    // The cast drops the fraction, so 7.9 seconds is noted as 7.
    if (level()) level()->timeToStartGame = static_cast<int>(Time::sinceLevelLoad());
}

void checkCurrentParkingSpot() {
    if (!level() || !level()->currentParkingspot) return;
    // The spot's object must carry a MainParker, whose number selects the check.
    level()->CheckParkingSpotType(level()->currentParkingspot->require<MainParker>().myParkingNumber);
}

void hideLastParkingSpot() {
    // The emptiness test matters, as back() on an empty list is undefined.
    if (level() && !level()->allParkings.empty()) level()->allParkings.back()->object().setActive(false);
}

void showCompass(bool show) {
    if (level()) setActiveIfAny(level()->tempCompass, show);
}

void showCompassArrow() {
    // The arrow is the pointer's first child, so the order of its children matters.
    if (level() && level()->compassPointer && level()->compassPointer->childCount() > 0)
        level()->compassPointer->child(0).setActive(true);
}

void showDrivingPanel(bool show) { HudLink::showDrivingPanel(show); }

} // namespace kb::CharacterLinks
