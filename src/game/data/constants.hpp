/*
 * Gathers the game's fixed values: build details, achievement ids, tags and layers, parts of saved
 * keys, prices and seasonal settings. All are `inline constexpr`, so any number of sources can
 * include them and share one definition, and a change takes effect only with a rebuild. The texts
 * declared `auto` are plain `const char*`: comparing two of them with `==` compares addresses, so
 * one side has to be a `std::string` or `std::string_view`.
 */
#pragma once

namespace kb::ZivGameConstants {

// This build.

inline constexpr auto AppVersionPlatersettings = "8.0";
// The same number as the text above, but nothing ties the two together, so a new version means
// editing both. As a float, 8.10 equals 8.1 and sorts below 8.9.
inline constexpr float APPVersion = 8.0f;
inline constexpr int APPVersionCode = 1000420;
inline constexpr auto game_Id = "kerbside";
inline constexpr auto PNSID = "1";
// The market scheme is opened by the store app on Android, not by a web browser.
inline constexpr auto RateUsLink = "market://details?id=org.kerbside.game";
inline constexpr auto dynamicDataLink = "/dynamic_values/qor/ios/1_6/car_data_qor_ios_1_6_v2.json";
inline constexpr auto CarsDynamicDataLocalFileResourcesPath = "ios/QOR car data V7_9 iOS";
// Known at compile time, so code behind an `if constexpr` on it is dropped while it is false.
inline constexpr bool CheatModeEnabled = false;
inline constexpr bool isVersionValid = false;

// Achievement ids of the games service.

inline constexpr auto ACH_Expert_school_driver = "expert_school_driver";
inline constexpr auto ACH_Teacher_driver = "teacher_driver";
inline constexpr auto ACH_Kids_favorite_driver = "kids_favorite_driver";
inline constexpr auto ACH_Designated_driver = "designated_driver";
inline constexpr auto ACH_Presidents_choice = "presidents_choice";
inline constexpr auto ACH_Notorious_driver = "notorious_driver";
inline constexpr auto ACH_MovingUp_life = "movingup_life";
inline constexpr auto ACH_MonsterUnleashed = "monsterunleashed";
inline constexpr auto ACH_NewJob_FirstDay = "newjob_firstday";

// Tags, layers and animator parameters.

inline constexpr auto PLAYER_TAG = "Car";
// The layers here take 7 to 11, each number once. A new layer that reused one of them could not be
// told apart from it.
inline constexpr int PLAYER_LAYER = 8;
inline constexpr int AI_LAYER = 7;
/// "Terrain And Road": the ground and the roads, which markers are set down on.
inline constexpr int TERRAIN_AND_ROAD_LAYER = 9;
/// What only the minimap's camera sees.
inline constexpr int MINIMAP_LAYER = 10;
/// People on foot who are not riding with the player: the cameras see through them.
inline constexpr int PEOPLE_LAYER = 11;
inline constexpr auto PlayerTag = "Player";
inline constexpr auto AI_PathTag = "AI_path";
// Matched by text, so a change here needs the same change in the animator that declares the name.
inline constexpr auto StartAnimationTrigger = "startanimation";
inline constexpr auto CollectCounterTrigger = "animate";
inline constexpr auto IsBonusLevelComplete = "IsBonusLevelComplete";
inline constexpr auto normalBonusLevelAnimatorTriggerName = "Bonus_Level_Start";
inline constexpr auto racingBonusLevelAnimatorTriggerName = "Race_Level_Start";
inline constexpr auto endBonusLevelAnimatorTriggerName = "Level_Finish";
inline constexpr auto DamageAnimationParameter = "StartDamageAnimation";

// Pieces of saved keys. saved_keys.hpp puts the common ones together.

inline constexpr auto KEY_ISLEVELUNLOCKED = "islevelunlocked_";
inline constexpr auto KEY_LEVELSTARS = "levelstars_";
inline constexpr auto KEY_LEVELSCORE = "levelscore_";
inline constexpr auto KEY_LEVELCHECK = "levelcheck_";
inline constexpr auto KEY_COINBALANCE = "coinbalance";
inline constexpr auto KEY_RBPBALANCE = "rbpbalance";
inline constexpr auto KEY_ISCARUNLOCKED = "CarIsUnlock_";
inline constexpr auto KEY_CARCAPACITY = "Cap_F";
inline constexpr auto KEY_VIDEOLEVELWISEADCOUNT = "ADCount";
inline constexpr auto KEY_DOUBLECOINVIDEOCOUNT = "doublecoinvideocount_";
inline constexpr auto KEY_LEVELRETRYCOUNT = "levelretrycount_";
inline constexpr auto KEY_LEVELCOUNT = "levelcount_";
inline constexpr auto KEY_ISCHAPTERUNLOCKED = "ischapterunlocked_";
inline constexpr auto KEY_CHAPTERUNLOCKCOINS = "unlock_chapter_coins_";
inline constexpr auto KEY_CHAPTERUNLOCKLEVELS = "unlock_chapter_levels_";
inline constexpr auto KEY_CHAPTERUNLOCKXP = "unlock_chapter_XP_";
inline constexpr auto KEY_CHAPTERUNLOCKADS = "unlock_chapter_Ads_";
inline constexpr auto KEY_CHAPTERUNLOCKPOPUPSHOWN = "unlock_chapterpopup_shown";
inline constexpr auto KEY_ISCOLORUNLOCKED = "_colorUnlocked_";
inline constexpr auto KEY_POV_HORIZONTAL = "_X_CustomCam";
inline constexpr auto KEY_POV_VERTICAL = "_Y_CustomCam";
inline constexpr auto KEY_LIFETIMEVIDEOWATCHED = "video_watched_lifetime";
inline constexpr auto KEY_VIDEOLEVELWISELASTLEVEL = "ADlastLevel";
inline constexpr auto KEY_VIDEOLEVELWISELASTMODE = "ADlastMode";
inline constexpr auto KEY_NOADSWATCHED = "_NoAdsWatched";
inline constexpr auto KEY_CARBEFORETESTDRIVE = "CarBeforeTestDrive";
inline constexpr auto KEY_TESTDRIVEUNLOCKWATCHADSCOUNT = "_TDWatchAdC";
inline constexpr auto KEY_TESTDRIVEUNLOCKEDLEVELPLAYEDCOUNT = "_TDLPC";
inline constexpr auto KEY_TESTDRIVELEVELPLAYED = "_TDLP_";
inline constexpr auto KEY_ISCARTESTDRIVEUNLOCKED = "_isCarTestDriveUnlocked";
inline constexpr auto KEY_NEONSPECTRUMVIDEOCOUNT = "_neonSpectrumVideoCount";
inline constexpr auto HealthUpgradeLevelKey = "Hlth_key";
inline constexpr auto SpeedUpgradeLevelKey = "Spd_key";

// Vehicles with a role.

inline constexpr auto defaultBus = "hm_bus_001";
inline constexpr auto defaultCar = "hm_hbk_003";
// In capitals, unlike the other vehicle ids here, so a comparison that heeds case needs it exactly
// as written.
inline constexpr auto safariVehicle = "HM_SAFARIBUS_001";
inline constexpr auto specialEventRewardVehicle = "ua_trk_001";
inline constexpr int specialEventRewardCustomisation = 2;
inline constexpr auto CarImagePostFix = "_Image";

// Languages with their own text handling.

inline constexpr auto LanguageNameJapanese = "Japanese";
inline constexpr auto LanguageNameThai = "Thai";
inline constexpr auto LanguageNameArabic = "Arabic";

// Prices, rewards and switches.

inline constexpr int DefaultCoinBalance = 0;
inline constexpr int DefaultRbpBalance = 0;
inline constexpr int UnlockFreeDrive_XP = 16;
// This and the next constant hold the same 20000 separately; a change to one does not reach the
// other.
inline constexpr int ZooSafariModeUnlockCoins = 20000;
inline constexpr int UnlockZooSafari_Coins = 20000;
inline constexpr int UnlockZooSafari_XP = 20;
inline constexpr int decalFTUEUpsellCoinRequired = 1000;
/// Index into `multiplierOrder`.
inline constexpr int currentCoinMultiplier = 0;
inline constexpr int FTUEGarageReward = 1500;
// Ints and not bools, so a status kept as a number can be compared with them directly.
inline constexpr int OnStatus = 1;
inline constexpr int OffStatus = 0;
inline constexpr int SpecialOfferOnStatus = 1;
inline constexpr int SpecialOfferOnCondition = 1;

// Driving and events.

inline constexpr float ParkingSpotVisibilityDistance = 50;
inline constexpr float MinDistanceForMinScale = 10;
inline constexpr float ParkingSpotVisibilityDirectionFactor = 0.2f;
inline constexpr int DefaultBusCapacity = 6;
inline constexpr int DefaultCarCapacity = 4;
// Equal to `ChristmasKinds::kCount`, the upper limit that `completed` puts on the saved count.
// They are separate constants and have to be kept in step.
inline constexpr int christmasLevelTotalCount = 10;

// Seasonal rewards that an update takes back; -1 means none.

inline constexpr auto HalloweenUpdateKey = "HalloweenUpdate";
inline constexpr float HalloweenUpdateVersion = 5.2f;
inline constexpr auto HalloweenCarName_Old = "vk_bus_002";
inline constexpr int HalloweenDecalNumber_Old = 2;
// The spelling is part of the value: anything stored under this text is found only by the same
// letters.
inline constexpr auto ChristmasUpdateKey = "ChristmatsUpdate";
inline constexpr float ChristmasEventUpdate = 5.7f;
inline constexpr auto HalloweenCarName = "ts_vin_002";
inline constexpr int HalloweenColorNumber = 1;
// The value for none, so it must be tested before it serves as an index or becomes part of a name.
inline constexpr int HalloweenDecalNumber = -1;

} // namespace kb::ZivGameConstants
