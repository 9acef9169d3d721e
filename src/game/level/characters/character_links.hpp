#pragma once

/// All that the characters ask of the level manager and the HUD. Each is safe where there is none.
namespace kb::CharacterLinks {

/// Where a companion's level starts and ends.
struct CompanionRoute {
    bool startsOnLeft = false;
    bool startsOnPavement = false;
    bool endsOnLeft = false;
    bool endsOnPavement = false;
};

CompanionRoute companionRoute();
void offerInterstitial();
/// Notes how long the level took to get going.
void noteTimeToStartGame();
void checkCurrentParkingSpot();
void hideLastParkingSpot();
void showCompass(bool show);
void showCompassArrow();
void showDrivingPanel(bool show);

} // namespace kb::CharacterLinks
