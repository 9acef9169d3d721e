/*
 * Picks ad placements from the running level kind at the moment of the call.
 */
#include "game/data/ad_placements.hpp"

#include "game/data/level_kind.hpp"

namespace kb::ZivGameConstants {

std::string PlacementId_Rewards_Video;

std::string GetInterstitialPlacementIdEndScreen() {
    const LevelKind& kind = runningKind();
    const char* own = kind.own().endScreenAd();
    // A null from the kind's own end screen falls back to its general ad table.
    return own ? own : kind.ads.endScreen;
}

std::string GetInterstitialPlacementIdRevive() { return runningKind().ads.revive; }

std::string GetTestDrivelPlacementIdRevive() { return runningKind().ads.testDrive; }

} // namespace kb::ZivGameConstants
