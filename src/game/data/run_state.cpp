/*
 * Defines the text and list variables that the header declares, with their values at launch, and
 * small helpers that combine them with tuned settings, random numbers and the device's state.
 */
#include "game/data/run_state.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "platform/device.hpp"

namespace kb::ZivGameConstants {

std::string _prevgameMode = "School Duty";
std::string LastChapterPlayed = "School";

TextList tempCancelledCars;

std::string systemLanguage;
std::string storeComingFrom;
std::string replayComingFrom;
std::string levelPlayFrom;
std::string lastChapterPlayedForFirebase;

std::string startLevelSource = "home";
std::string rewardsystemClickedFrom = "interim_screen";
std::string ChapterUnlockByVideoSource = "home";
std::string ChapterUnlockByVideoPlacementType = "home";
std::string LastCameraSelected = "free_cam";
std::string specialAccessPopupSource;

std::string oldCarName;
std::string garageFromSource;
std::string vehicleName;
std::string currentCarVisibleInGarage;
std::string currentCustomisationType;
TextList displayBusList;
TextList displayCarsList;

std::function<void(Vec3)> RotateTarget;

// The multiplier starts at 0, so this gives 0 until a result sets it. A multiplier of 1.25 on 101
// coins gives 126.25, rounded to 126.
int totallevelCoinsEarned() { return roundToInt(bonusCoinsEarned * static_cast<float>(rewardedCoinsEarned)); }

int Random_freedrive_coin_value() {
    constexpr int kStep = 5;
    // Whole-number division drops the remainder, so a draw of 23 becomes 4 and then 20.
    return rng().range(Min_FreeDrive_Coin_Value.get(), Max_FreeDrive_Coin_Value.get()) / kStep * kStep;
}

float Pause_Interstital_Timer_Minutes() {
    constexpr float kSecondsPerMinute = 60;
    // Converted before dividing to keep the fraction: 90 seconds give 1.5 minutes.
    return static_cast<float>(Pause_Interstitial_Timer) / kSecondsPerMinute;
}

bool UseLowRes() {
    constexpr int kLowMemoryMb = 2048;
    return platform::device().systemMemoryMb() <= kLowMemoryMb;
}

bool isInternetAvailable() { return platform::device().online(); }

float ApplicationVersion() {
    // A version text that is not a plain number falls back to APPVersion.
    return static_cast<float>(parseNumber(platform::device().appVersion()).value_or(APPVersion));
}

void VibrateDevice(int milliseconds) { platform::device().vibrate(milliseconds); }

bool IsPlayerCarCollider(const Object& object) { return object.hasTag(PLAYER_TAG) && object.layer() == PLAYER_LAYER; }

} // namespace kb::ZivGameConstants
