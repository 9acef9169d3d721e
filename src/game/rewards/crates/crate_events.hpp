#pragma once

#include "game/rewards/crates/crate_reward_data.hpp"

// The crates' analytics: a crate screen shown or closed, the reward popup, unlocks by video and their attempts,
// double-reward videos, claims and a VIP car won. Each is one event.
namespace kb::CrateEvents {

/// The "source" of every crate event; the crate screens set it where a flow starts.
inline std::string EventSource = "chapter_select";

void display_crate_rewards_EVENT(const std::string& action);
/// `action` "shown" with no button, or "tap" with "claim", "later" or "miss_it".
void display_crate_congratulation_popup_EVENT(const std::string& item_name, const std::string& action,
                                              const std::string& buttonName);
/// Takes the crate's tally of unlock videos.
void unlock_item_EVENT(CrateType crateType);
void unlock_item_attempt_EVENT(CrateType crateType);
// `rewardAmount` is the extra that the doubling paid.
void unlock_item_VIPCrateDoubleReward_EVENT(int rewardAmount);
void unlock_item_attempt_VIPCrateDoubleReward_EVENT(int rewardAmount);
void unlock_item_VIPCrateDoubleReward_EVENTWithoutads(int rewardAmount);
void unlock_item_FreeCrateDoubleReward_EVENT(int rewardAmount);
void unlock_item_attempt_FreeCrateDoubleReward_EVENT(int rewardAmount);
void unlock_item_FreeCrateDoubleReward_EVENTwithoutads(int rewardAmount);
void unlock_item_Claim_EVENT(CrateType crateType, int rewardAmount);
void unlock_item_EVENT_VIP_Car(const std::string& unlockedCarName);

/// Where each crate's videos are tallied: its unlock videos, and the last double-reward video.
const char* unlockTallyKey(CrateType crateType);
const char* doubleTallyKey(CrateType crateType);

} // namespace kb::CrateEvents
