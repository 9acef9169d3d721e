#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::ZivGameConstants {

// Where the player is.

/// The chapter being played or chosen. Writing it records the one it replaces in `_prevgameMode`.
extern const Property<GameMode> gameMode;
extern const Property<GameMode> lastPlayedGameMode;
/// Reads back in lower case.
extern const Property<std::string> LastChapterPlayedByUser;
inline constexpr Saved<int> LastLevelPlayedByUser{"LastLevelPlayedByUser", 1};
/// The next level's number, as text.
inline constexpr Saved<std::string> lastUnlockedLevel{"lastUnlockedLevel", "1"};
/// The level count of the chapter being played.
inline constexpr Saved<int> ChapterMaxLevel{"ChapterMaxLevel", 20};
/// Losses after which the next level opens anyway; negative for never.
inline constexpr Saved<int> GlobalRetryCount{"GlobalRetryCount", 1};
/// The last level that can be started offline.
inline constexpr Saved<int> Grace_plays{"Grace_plays", 3, tuned::kCount};
inline constexpr Saved<std::string> Grace_plays_message{"Grace_plays_message",
                                                        "Please switch on your internet to continue playing"};
inline constexpr Saved<int> totalStarCount{"totalStarCount", 0};

// Bonus levels.

inline constexpr Saved<bool> isPlayingBonusLevel{"isPlayingBonusLevel", false};
inline constexpr Saved<bool> isPlayingBonusLevelFirstTime{"isPlayingBonusLevelFirstTime", true, Flush::Later};
inline constexpr Saved<bool> isEndingBonusLevelFirstTime{"isEndingBonusLevelFirstTime", true, Flush::Later};
inline constexpr Saved<int> bonus_level_unlock_school{"bonus_level_unlock_school", 5, tuned::kPeriod};
inline constexpr Saved<int> bonus_level_unlock_teacher{"bonus_level_unlock_teacher", 5, tuned::kPeriod};
inline constexpr Saved<int> bonus_level_unlock_vip{"bonus_level_unlock_vip", 5, tuned::kPeriod};
inline constexpr Saved<int> bonus_level_unlock_field{"bonus_level_unlock_field", 5, tuned::kPeriod};
inline constexpr Saved<int> bonusLevelIndexCount_SchoolDuty{"bonusLevelIndexCount_SchoolDuty", 0};
inline constexpr Saved<int> bonusLevelIndexCount_Teacher{"bonusLevelIndexCount_Teacher", 0};
inline constexpr Saved<int> bonusLevelIndexCount_FieldTrip{"bonusLevelIndexCount_FieldTrip", 0};
inline constexpr Saved<int> bonusLevelIndexCount_VIPSpecial{"bonusLevelIndexCount_VIPSpecial", 0};

// Unlocking the chapters and the open world.

inline constexpr Saved<int> Chapter_Unlock_Popup_On{"Chapter_Unlock_Popup_On", 1};
inline constexpr Saved<bool> canShowChapterUnlockPopUp{"canShowChapterUnlockPopUp", false};
/// A count is a chapter's price in videos; its counter is how many are still to watch.
inline constexpr Saved<int> SchoolUnlockVideoCount{"SchoolUnlockVideoCount", 0, tuned::kVideos};
inline constexpr Saved<int> SchoolUnlockVideoCounter{"SchoolUnlockVideoCounter", SchoolUnlockVideoCount};
inline constexpr Saved<int> FieldUnlockVideoCount{"FieldUnlockVideoCount", 35, tuned::kVideos};
inline constexpr Saved<int> FieldUnlockVideoCounter{"FieldUnlockVideoCounter", FieldUnlockVideoCount};
inline constexpr Saved<int> TeachersUnlockVideoCount{"TeachersUnlockVideoCount", 25, tuned::kVideos};
inline constexpr Saved<int> TeachersUnlockVideoCounter{"TeachersUnlockVideoCounter", TeachersUnlockVideoCount};
inline constexpr Saved<int> VIPUnlockVideoCount{"VIPUnlockVideoCount", 55, tuned::kVideos};
inline constexpr Saved<int> VIPUnlockVideoCounter{"VIPUnlockVideoCounter", VIPUnlockVideoCount};
inline constexpr Saved<int> FreeDriveUnlockVideoCount{"FreeDriveUnlockVideoCount", 65, tuned::kVideos};
inline constexpr Saved<int> FreeDriveUnlockVideoCounter{"FreeDriveUnlockVideoCounter", FreeDriveUnlockVideoCount};
inline constexpr Saved<int> OpenWorldForceUnlock{"OpenWorldForceUnlock", 0};
inline constexpr Saved<bool> IsOpenWorldUnlockedByLevels{"OpenWorldUnlockedByLevels", false, Flush::Later};
/// How the open world was last entered or unlocked, for analytics.
inline constexpr Saved<std::string> OpenWorldUnlockMode{"OpenWorldUnlockMode", "home_screen", Flush::Later};
inline constexpr Saved<bool> ShowOpenWorldUnlockedPopup{"ShowOpenWorldUnlockedPopup", false, Flush::Later};
inline constexpr Saved<std::string> OpenWorldEntryData{"OpenWorldEntryData", ""};
inline constexpr Saved<int> IsOpenWorldTimerEnabled{"OpenWorldTimerEnabled", 1, Flush::Later};
inline constexpr Saved<int> FreeDriveCount{"FreeDriveCount", 0, Flush::Later};

// Coins, blueprints and prices.

/// Lifetime earnings, never below 0, mirrored in an analytics user property.
extern const Property<int> CoinsEarned;
extern const Property<int> RBPEarned;
/// The share of the balance that counts as bought, never below 0.
extern const Property<int> CoinsBought;
extern const Property<int> RbpBought;
inline constexpr Saved<int> UpdateReward{"UpdateReward", 500, tuned::kAmount};
/// The starting balances, granted to an empty wallet.
inline constexpr Saved<int> AdditionalGiveAwayCoins{"AdditionalGiveAwayCoins", 0, tuned::kAmount};
inline constexpr Saved<int> AdditionalGiveAwayRbp{"AdditionalGiveAwayRbp", 0, tuned::kAmount};
inline constexpr Saved<int> RewardVideo_Coins{"RewardVideo_Coins", 100, tuned::kAmount};
inline constexpr Saved<int> Revive_Coins_1{"Revive_Coins_1", 200};
inline constexpr Saved<int> Revive_Coins_2{"Revive_Coins_2", 300};
inline constexpr Saved<int> Revive_Coins_3{"Revive_Coins_3", 400};
inline constexpr Saved<int> Revive_Coins_4{"Revive_Coins_4", 500};
inline constexpr Saved<int> Revive_Coins_5{"Revive_Coins_5", 600};
inline constexpr Saved<int> PutSeatBeltCoinsReward{"PutSeatBeltCoinsReward", 250};
inline constexpr Saved<int> BlinkersCoinsPenalty{"BlinkersCoinsPenalty", 10};
inline constexpr Saved<int> MultiplierDuration{"MultiplierDuration", 10, tuned::kSeconds, Flush::Later};
inline constexpr Saved<int> coin_filp_multiplier_timer{"coin_filp_multiplier_timer", 6, tuned::kSeconds, Flush::Later};

// Free-drive pickups and gifts.

inline constexpr Saved<int> Min_FreeDrive_Coin_Value{"Min_FreeDrive_Coin_Value", 10, tuned::kAmount};
inline constexpr Saved<int> Max_FreeDrive_Coin_Value{"Max_FreeDrive_Coin_Value", 100, tuned::kAmount};
inline constexpr Saved<int> FreeDrive_Coin_Spawn{"FreeDrive_Coin_Spawn", 5, tuned::kCount};
/// Seconds.
inline constexpr Saved<int> FreeDrive_Destruct_Time{"FreeDrive_Destruct_Time", 15, tuned::kSeconds};
/// Seconds.
inline constexpr Saved<int> RBPAppearingTimeOut{"RBPAppearingTimeOut", 60, tuned::kSeconds, Flush::Later};
/// Time between free gifts: written in seconds, read in hours.
extern const Property<float> RewardInterval;
extern const Property<BoolList> DayDailyRewardCollected;

// The results screen's experience bar.

inline constexpr Saved<float> previousXP{"previousXP", 0};
inline constexpr Saved<float> previousXPFloat{"previousXPFloat", 0};
inline constexpr Saved<int> totalXPCount{"totalXPCount", 0};

// Where each chapter's level data comes from, and the version last applied.

inline constexpr Saved<std::string> QORSchoolChapterDataURL{"QORSchoolChapterDataURL", "/level_data/school.json"};
inline constexpr Saved<std::string> QORFieldChapterDataURL{"QORFieldChapterDataURL", "/level_data/field.json"};
inline constexpr Saved<std::string> QORTeacherChapterDataURL{"QORTeacherChapterDataURL", "/level_data/teacher.json"};
inline constexpr Saved<std::string> QORVIPChapterDataURL{"QORVIPChapterDataURL", "/level_data/vip.json"};
inline constexpr Saved<float> dynamicVersionSchoolChapter{"dynamicVersionSchoolChapter", 0};
inline constexpr Saved<float> dynamicVersionFieldChapter{"dynamicVersionFieldChapter", 0};
inline constexpr Saved<float> dynamicVersionTeacherChapter{"dynamicVersionTeacherChapter", 0};
inline constexpr Saved<float> dynamicVersionVIPChapter{"dynamicVersionVIPChapter", 0};

} // namespace kb::ZivGameConstants
