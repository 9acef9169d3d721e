#include "game/data/ad_placements.hpp"

#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"

namespace kb::ZivGameConstants {

std::string PlacementId_Rewards_Video;

std::string GetInterstitialPlacementIdEndScreen() {
    const LevelKind::Ads& ads = runningKind().ads;
    return ads.bustedEndScreen && links::wasSuspectBusted() ? ads.bustedEndScreen : ads.endScreen;
}

std::string GetInterstitialPlacementIdRevive() { return runningKind().ads.revive; }

std::string GetTestDrivelPlacementIdRevive() { return runningKind().ads.testDrive; }

} // namespace kb::ZivGameConstants
