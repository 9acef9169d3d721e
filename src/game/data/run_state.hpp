#pragma once

#include "engine/core/math.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

#include <cstdint>
#include <functional>

namespace kb {
class Object;
} // namespace kb

/// The state of this run: never saved, and kept across scene loads until somebody changes it.
namespace kb::ZivGameConstants {

// Where the game is.

inline GameStates gameState = GameStates::GAME_STATE_NONE;
inline GameStates AcedemyOpenedFrom = GameStates::CHAPTER_SELECT;
/// The level being played or last chosen in the current chapter.
inline int currentLevelNo = 1;
inline GameMode lastModePlayedLocal = GameMode::School;
/// The chapter name of the mode that `gameMode` last replaced.
extern std::string _prevgameMode;
extern std::string LastChapterPlayed;
inline StorePreference _storepreference = StorePreference::COINS;
inline bool startedFirstTime = true;
inline bool resetOnFreshLaunchOnce = true;

// What has been loaded.

inline bool isRemoteConfigDataReady = false;
inline bool isCarsDynamicDataLoaded = false;
inline bool isLevelDynamicDataLoaded = false;
inline bool isAssetBundleCars = false;
extern TextList tempCancelledCars;

// Screens and popups.

inline bool isDebugInfoEnabled = false;
inline bool isStoreLoaded = false;
inline bool ifCustomATTPopUpShown = false;
inline bool isSettingsFromStore = false;
inline bool SettingsOpen = false;
inline bool ChapterSelectFromFDPopup = false;
inline bool isMoreGamesFromSettings = false;
/// The home screen opens as though its open-world door had been tapped: a player who left a lesson for the locked
/// open world is offered its entry pass.
inline bool openWorldDoorOnArrival = false;
/// Asks the next home screen to forget the special event as soon as it wakes. A way home sets it.
inline bool resetEventBothTypes = false;
inline bool ShowingDailyRewardsFromFreeGift = false;
inline bool isRewardedScreenOpen = false;
inline bool isNextButtonDisabledInThisGameOver = false;
inline bool isExitGamePopupActive = false;
inline bool isGracePlayPopUpShown = false;
inline bool cameFromGiveUp = false;
extern std::string systemLanguage;
extern std::string storeComingFrom;
extern std::string replayComingFrom;
extern std::string levelPlayFrom;
extern std::string lastChapterPlayedForFirebase;

// Where the player came from, for analytics.

extern std::string startLevelSource;
extern std::string rewardsystemClickedFrom;
extern std::string ChapterUnlockByVideoSource;
extern std::string ChapterUnlockByVideoPlacementType;
extern std::string LastCameraSelected;
extern std::string specialAccessPopupSource;

// Driving.

inline float maxVehicleSpeed = 250;
inline float ABSMinSpeed = 20;
inline float buttonSensitivity = 0.9f;

// The level and its results.

/// The multiplier on a won level's `rewardedCoinsEarned`.
inline float bonusCoinsEarned = 0;
inline int rewardedCoinsEarned = 0;
inline float XPMultiplier = 0.1f;
inline bool gameOverByPedestrian = false;
inline bool Level_win_lose = false;
inline bool isInstantReplay = false;
inline bool isReplay = false;
inline bool levelOverByTimeOver = false;
inline bool isPlayAgainForFirebase = false;
inline bool isAlreadyClaimed = false;
inline int totalObjectsBroken = 0;
inline int currentStarCount = 0;
inline int reviveCounter = 0;
inline int nextLevelNo = 0;
inline int rewardSystemCoinsEarned = 0;
/// Milliseconds since 1970, as `ServerTimeManager::NOW()` gives them.
inline std::int64_t levelStartTime = 0;

// Bonus levels.

inline bool isRaceWon = false;
/// Asks the next home screen to open its list of bonus levels.
inline bool autoDisplayBonusLevelList = false;
inline bool GarageFromBonusLevelChapterSelect = false;
inline bool isBonusLevelSelectedFromChapterUI = false;
inline bool isReplayingBonusLevel = false;
inline bool cameFromBonusLevel = false;
inline int totalScoreInBonusLevel = 0;
inline int totalCollectibleCollectedInBonusLevel = 0;

// The garage, customisation and test drives.

inline bool isCacheingFromLevelEnd = false;
inline bool isTestDriving = false;
inline bool GarageFromLevelEndVideoUnlockButton = false;
inline bool isTestDriveCarFromGarage = false;
inline bool GarageFromLevelSelect = false;
inline bool GarageFromAcademyLevelSelect = false;
inline bool GarageFromGameLose = false;
inline bool GaragefromActualGameplay = false;
inline bool GarageFromLevelEnd = false;
inline bool GarageFromPause = false;
inline bool GarageFromChapterSelect = false;
inline bool GarageFromStore = false;
inline bool isCacheingFromGarage = false;
inline bool isSchoolTripLevelEndTestDRive = false;
inline int currentCarPositionInThatCategory = 0;
inline int currentCustomisationNumber = 0;
inline int currentCarColorNumber = 0;
inline int currentCarDecalNumber = -1;
inline int currentCarNeonNumber = -1;
inline int currentCarRimNumber = -1;
inline int currentCarSpoilerNumber = -1;
inline int currentCarPoliceDecalNumber = -1;
extern std::string oldCarName;
extern std::string garageFromSource;
extern std::string vehicleName;
extern std::string currentCarVisibleInGarage;
extern std::string currentCustomisationType;
extern TextList displayBusList;
extern TextList displayCarsList;

// The open world.

inline bool isItsToBeDelayed = false;
inline bool isWatchingInterstialAdOpenWorld = false;
inline bool isFreeDriveRestart = false;
/// Cleared when a lesson's map starts free drive.
inline bool isFreeDriveSampling = false;
inline bool showFreeDriveSamplingUIOnStart = false;
inline bool isOpenWorldLoadedFromLevelEnd = false;
inline bool isOpenWorldLoadedFromLevelEndWin = false;
inline bool isRedirectedFromOpenworldShortCuts = false;
inline bool hasenterdOpenWorld = false;
inline bool isOpenWorldEntryFromPause = false;
inline bool isRbPCollectible = false;
inline bool isOpenWorldFromSafariRevive = false;
inline int mode = 0;
extern std::function<void(Vec3)> RotateTarget;
inline FreeDriveModes freeDrive_mode = FreeDriveModes::Day;

/// A won level's reward times its multiplier.
int totallevelCoinsEarned();
/// The value of a free-drive coin pickup: a multiple of 5 drawn from the tuned range.
int Random_freedrive_coin_value();
float Pause_Interstital_Timer_Minutes();
bool UseLowRes();
bool isInternetAvailable();
float ApplicationVersion();
inline float ApplicationVersionClone() { return ApplicationVersion(); }
void VibrateDevice(int milliseconds);
/// Takes the object that a collider sits on.
bool IsPlayerCarCollider(const Object& object);

} // namespace kb::ZivGameConstants
