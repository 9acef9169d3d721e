#pragma once

#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::ZivGameConstants {

// Audio, language, controls and display.

inline constexpr Saved<std::string> currentLanguage{"currentLanguage", "English"};
inline constexpr Saved<bool> LanguageChanged{"LanguagedChanged", false};
/// Volumes run from 0 to 6; these read as at least 0.0001, so that their logarithm is finite.
extern const Property<float> sfx;
extern const Property<float> music;
extern const Property<float> musicDefault;
inline constexpr Saved<float> MasterVolume{"MasterVolumeAndroid", 0};
/// 0 steering wheel, 1 buttons, 2 tilt.
inline constexpr Saved<int> CurrentControl{"CurrentControl", 0};
/// The control scheme as "steering", "touch" or "tilt".
std::string ControlType();
inline constexpr Saved<bool> ControlsFlipped{"ControlsFlipped", false};
extern const Property<int> tiltSensitivity;
inline constexpr Saved<bool> IsManualTransmission{"IsManualTransmission", false};
inline constexpr Saved<bool> ABSOn{"ABSOn", true};
/// "default", "left_side" or "right_side".
inline constexpr Saved<std::string> Custom_Cam_Angle{"custom_position", "default", Flush::Later};
inline constexpr Saved<int> CustomCameraHelpShown{"CustomCameraHelpShown", 0};
/// The instructor: one of `kInstructors`, or empty until the player has chosen.
inline constexpr Saved<std::string> CurrentlyChosenCharacter{"CurrentlyChosenCharacter", ""};
inline constexpr std::string_view kInstructors[] = {"Katie", "Owen", "Beckie", "Lucas"};
/// Who rides beside the player and gives the notices: the chosen instructor, or else Katie, who
/// meets every new player on the first day.
std::string_view instructorInCharge();
/// Graphics quality, 1 to 3.
inline constexpr Saved<int> QLevel{"QLevel", 1};

// Consent, tracking permission, sign-in and the rating prompt.

/// Our privacy popup: 0 not accepted, 1 accepted offline, 2 accepted online.
inline constexpr Saved<int> ZivConsentShown{"VEKCONSENTSHOWN", 0};
inline constexpr Saved<bool> ZivGDPRPopupShown{"ZivGDPRPopupShown", false};
/// Tracking permission: 0 unanswered, 1 allowed, 2 denied.
inline constexpr Saved<int> isPlayerGivenPermissionforATT{"isPlayerGivenPermissionforATT", 0};
inline constexpr Saved<int> ATTSessionCount{"ATTSessionCount", 3, tuned::kCount, Flush::Later};
inline constexpr Saved<bool> HasBeenAskedToLogin_android{"HasBeenAskedToLogin_android", false};
inline constexpr Saved<int> RateUsGameWinCounter{"RateUsGameWinCounter", 0};
inline constexpr Saved<int> RateUs_3_StarCountDay_1{"RateUs_3_StarCountDay_1", 0};
inline constexpr Saved<int> RateUs_3_StarCountDay_2{"RateUs_3_StarCountDay_2", 0};
inline constexpr Saved<int> RateUs_3_StarCountDay_3{"RateUs_3_StarCountDay_3", 0};

// Hints and first-time analytics events that happen once.

inline constexpr Saved<bool> IsOnBoardFlowEnded{"IsOnBoardFlowEnded", false};
/// The guided start has been left.
inline constexpr Saved<bool> OnetimeLevelSelect{"OnetimeLevelSelect", false, Flush::Later};
extern const Property<bool> isInstructionsShown;
extern const Property<bool> isDrivingBusFtueShown;
/// The respawn button's tutorial.
inline constexpr Saved<bool> TutorialShown{"TutorialShown", false};
inline constexpr Saved<bool> isExploreSafariNowShown{"isExploreSafariNowShown", false};
inline constexpr Saved<bool> isMyCarsFtueShown{"isMyCarsFtueShown", false};
inline constexpr Saved<bool> IsOpenedSchoolChapter{"IsOpenedSchoolChapter", false};
inline constexpr Saved<bool> IsOpenedTeacherChapter{"IsOpenedTeacherChapter", false};
/// The level list's first-visit hint was shown for the current chapter.
extern const Property<bool> ftue_level_shown;
inline constexpr Saved<int> ftue_intro_screen{"ftue_intro_screen", 0};
inline constexpr Saved<int> ftue_location_permission_popup{"ftue_location_permission_popup", 0};
inline constexpr Saved<int> ftue_chapter_name_school{"ftue_chapter_name_school", 0};
inline constexpr Saved<int> ftue_tap_level_1{"ftue_tap_level_1", 0};
inline constexpr Saved<int> ftue_end_level_1{"ftue_end_level_1", 0};
inline constexpr Saved<int> ftue_open_store{"ftue_open_store", 0};
inline constexpr Saved<int> ftue_open_garage{"ftue_open_garage", 0};

// Versions and counters.

inline constexpr Saved<bool> isNewUser{"isNewUser", false};
inline constexpr Saved<float> LatestAppVersion{"LatestAppVersion", 8};
/// Installs older than these versions discard their downloaded car, map and chapter packs.
/// The version that last ran here, and whose packs are on the device.
inline constexpr Saved<float> currentAppVersion{"currentAppVersion"};
inline constexpr Saved<float> ApplicationVersionWhenAssetBundleChange{"ApplicationVersionWhenAssetBundleChange", 7.6f};
inline constexpr Saved<float> ApplicationVersionWhenMapChange{"ApplicationVersionWhenMapChange", 7.7f};
inline constexpr Saved<float> ApplicationVersionWhenChaptersChange{"ApplicationVersionWhenChaptersChange", 7.6f};
inline constexpr Saved<bool> isSafariMapUpdated{"isSafariMapUpdated", false};
inline constexpr Saved<int> TimesUpdatePopupShown{"TimesUpdatePopupShown", 0};
/// App starts.
inline constexpr Saved<int> SessionCounter{"SessionCounter", 0};
/// Levels started.
inline constexpr Saved<int> GamePlayCounter{"GamePlayCounter", 0};
inline constexpr Saved<int> gameplay_count{"gameplay_count", 0};
/// The one-time star rebalance is still due.
inline constexpr Saved<bool> IsBalanceLevels{"IsBalanceLevels", true};
inline constexpr Saved<int> RemoteConfigCacheSeconds{"RemoteConfigCacheSeconds", 30};

// The developer panel's switches.

inline constexpr Saved<bool> isUsingLiveAdsID{"isUsingLiveAdsID", true};
inline constexpr Saved<bool> isEngineLogEnabled{"isEngineLogEnabled", false};
inline constexpr Saved<bool> isFPSScreenEnabled{"isFPSScreenEnabled", false};
inline constexpr Saved<bool> isAllDecalsUnlocked{"isAllDecalsUnlocked", false};
inline constexpr Saved<bool> isAllNeonsUnlocked{"isAllNeonsUnlocked", false};
inline constexpr Saved<bool> isAdsDebugEnabled{"isAdsDebugEnabled", false};
inline constexpr Saved<bool> isAdBreakDebugEnabled{"isAdBreakDebugEnabled", false};
inline constexpr Saved<bool> DebugCarColorChangeUI{"DebugCarColorChangeUI", false};
inline constexpr Saved<bool> isForceInterstitialEnabled{"isForceInterstitialEnabled", false};
inline constexpr Saved<bool> CheatModeON{"CheatModeON", false};

} // namespace kb::ZivGameConstants
