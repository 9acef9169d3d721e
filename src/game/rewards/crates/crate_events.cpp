/*
 * Builds and sends the crates' analytics from tables instead of one function body per event. Each
 * row names an event, the video tally it reads and its parameters in the order they are added;
 * each public function picks a row and fills a Call with the values known only at that moment. log
 * fetches the tally, then lets add turn every parameter into a value. Sending is not free of side
 * effects: some rows take their tally, and some step the running ad counters, so each event should
 * be logged once, when it happens.
 */
#include "game/rewards/crates/crate_events.hpp"

#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb::CrateEvents {
namespace {

using namespace ZivGameConstants;

/// What one parameter of a crate event reports.
enum class Part {
    ComboTag,
    // Adds the chapter.
    Content,
    Level, ///< 1 in place of 0
    LevelAsIs,
    Source,
    Tally, ///< the record's "count_rv" and "count_interstitials_ads"
    Text,
    Number,
    ItemName,
    // "rv_crate_vip_unlock" for a VIP crate, "freegift_resettimer_video" for any other.
    CrateVideo,
    AdFill, ///< the record's "video", "rv_to_interstitials" or "combine"
    // "all_access_pass" for an owner of the pass, otherwise the same as AdFill.
    PassOrAdFill,
    // "claim_all_access_pass" for an owner of the pass, otherwise "claim".
    Claim,
    // How many videos the crate manager asks for to unlock this crate.
    UnlockVideos,
    // How far the player has come with those videos; attemptVideos works it out.
    AttemptVideos,
    Coins, ///< the amount, `number` times over
    // Chooses its own parameter name from the tally, so rows give it none.
    RunningCount,
    Button,
    Action,
    CarCategory,
    CarName,
    CarNumber,
};

// Only the parts that need a name, text or number read them. `number` is the value itself for
// Number and a factor for Coins, where the default of 1 leaves the amount as it is.
struct Param {
    Part part;
    const char* name = "";
    const char* text = "";
    int number = 1;
};

/// Which tally of videos an event reads, and whether it takes it, so that the next crate's videos start a new one.
enum class Record { None, Unlock, Double };

struct Row {
    const char* event;
    Record record;
    // Matters only when `record` is not None.
    bool takesRecord;
    std::vector<Param> params;
};

/// What the call gives the row.
struct Call {
    // The defaults stand for values that the chosen row does not read, so a caller fills in just
    // what its row needs.
    CrateType crate = CrateType::FREE;
    int amount = 0;
    // The crate's name in most events, but the car's name for the VIP car row, where it is also
    // the key for the car's record.
    std::string itemName;
    std::string action;
    std::string button;
};

// Being constexpr, these are ready before the rows below, which are built at run time during
// static initialisation.
constexpr Param kComboTag{Part::ComboTag}, kContent{Part::Content}, kLevel{Part::Level}, kSource{Part::Source},
    kTally{Part::Tally};
constexpr Param kRewardCategory{Part::Text, "item_category", "reward"};
constexpr Param kCrateReward{Part::Text, "item_type", "crate_reward"};
constexpr Param kOneVideo{Part::Number, "count_video", "", 1};

// Puts the four usual parameters first and the row's own after them: kShown becomes combo tag,
// chapter, level, source, action. A row that needs another order, or the tally among the first
// four, spells out its whole list instead.
std::vector<Param> common(std::initializer_list<Param> rest) {
    std::vector<Param> params = {kComboTag, kContent, kLevel, kSource};
    params.insert(params.end(), rest);
    return params;
}

const Row kShown{"display_crate_rewards", Record::None, false, common({{Part::Action, "action"}})};
// Written out in full because the source comes after the item name here.
const Row kCongratulation{"display_crate_congratulation_popup",
                          Record::None,
                          false,
                          {kComboTag,
                           kContent,
                           kLevel,
                           kRewardCategory,
                           kCrateReward,
                           {Part::ItemName, "item_name"},
                           kSource,
                           {Part::Button, "button_name"},
                           {Part::Action, "action"}}};
// Ends a run of unlock videos: the tally is reported and taken, so the next crate's videos are
// counted from nothing.
const Row kUnlock{"unlock_item",
                  Record::Unlock,
                  true,
                  {kTally,
                   kComboTag,
                   kContent,
                   kLevel,
                   kSource,
                   kRewardCategory,
                   kCrateReward,
                   {Part::ItemName, "item_name"},
                   {Part::CrateVideo, "type"},
                   {Part::AdFill, "action"},
                   {Part::UnlockVideos, "count_video"}}};
// Reads the same tally as kUnlock but leaves it in place, so it still holds every video when the
// unlock is reported.
const Row kAttempt{"unlock_item_attempt", Record::Unlock, false,
                   common({kRewardCategory,
                           kCrateReward,
                           {Part::ItemName, "item_name"},
                           {Part::CrateVideo, "type"},
                           {Part::AdFill, "action"},
                           {Part::AttemptVideos, "count_video"}})};
// The amount is the extra that doubling paid, and the factor of 2 reports the whole sum: an extra
// of 50 is sent as 100. The tally of the double-reward video is taken, and the running count steps
// up once.
const Row kVipDouble{"unlock_item",
                     Record::Double,
                     true,
                     {kComboTag,
                      kTally,
                      kContent,
                      kLevel,
                      kSource,
                      kRewardCategory,
                      kCrateReward,
                      {Part::Text, "item_name", "vip_crate"},
                      {Part::Text, "type", "rv_double_vipgift"},
                      kOneVideo,
                      {Part::Coins, "count_coins", "", 2},
                      {Part::RunningCount},
                      {Part::PassOrAdFill, "action"}}};
// Sent for the try alone, so the coins carry no factor: 50 is sent as 50. No tally is read.
const Row kVipDoubleAttempt{"unlock_item_attempt", Record::None, false,
                            common({kRewardCategory,
                                    kCrateReward,
                                    {Part::Text, "item_name", "vip_crate"},
                                    {Part::Text, "type", "rv_double_vipgift"},
                                    kOneVideo,
                                    {Part::Coins, "count_coins"},
                                    {Part::Text, "action", "video"}})};
// For a doubling granted by the pass. No video was watched, so it has no tally, video count or
// running count, but the coins are doubled as in kVipDouble.
const Row kVipDoubleWithoutAds{"unlock_item", Record::None, false,
                               common({kRewardCategory,
                                       kCrateReward,
                                       {Part::Text, "item_name", "vip_crate"},
                                       {Part::Text, "type", "rv_double_vipgift"},
                                       {Part::Coins, "count_coins", "", 2},
                                       {Part::Text, "action", "all_access_pass"}})};
// The counterpart of kVipDouble, except that the coins are sent without a factor: an extra of 50
// is reported as 50.
const Row kFreeDouble{"unlock_item",
                      Record::Double,
                      true,
                      {kComboTag,
                       kTally,
                       kContent,
                       kLevel,
                       kSource,
                       kRewardCategory,
                       kCrateReward,
                       {Part::Text, "item_name", "free_gift"},
                       {Part::Text, "type", "freegift_rewards_video"},
                       {Part::PassOrAdFill, "action"},
                       kOneVideo,
                       {Part::RunningCount},
                       {Part::Coins, "count_coins"}}};
const Row kFreeDoubleAttempt{"unlock_item_attempt", Record::None, false,
                             common({kRewardCategory,
                                     kCrateReward,
                                     {Part::Text, "item_name", "free_gift"},
                                     {Part::Text, "type", "freegift_rewards_video"},
                                     {Part::Text, "action", "video"},
                                     kOneVideo,
                                     {Part::Coins, "count_coins"}})};
// Unlike the VIP row for the pass, this one still sends a video count of 1.
const Row kFreeDoubleWithoutAds{"unlock_item", Record::None, false,
                                common({kRewardCategory,
                                        kCrateReward,
                                        {Part::Text, "item_name", "free_gift"},
                                        {Part::Text, "type", "freegift_rewards_video"},
                                        {Part::Text, "action", "all_access_pass"},
                                        kOneVideo,
                                        {Part::Coins, "count_coins"}})};
// The plain claim without doubling; the crate's type shows only in the item name.
const Row kClaim{"unlock_item", Record::None, false,
                 common({kRewardCategory,
                         kCrateReward,
                         {Part::ItemName, "item_name"},
                         {Part::Claim, "action"},
                         {Part::Text, "currency_type", "coin"},
                         {Part::Coins, "count_coins"}})};
// The level goes out unchanged, so a 0 stays 0, where the other rows send 1. All three car
// parameters come from the call's item name.
const Row kVipCar{"unlock_item",
                  Record::None,
                  false,
                  {kComboTag,
                   kContent,
                   {Part::LevelAsIs},
                   kSource,
                   {Part::CarCategory, "item_category"},
                   {Part::Text, "item_type", "crate_reward_vip_car"},
                   {Part::CarName, "item_name"},
                   {Part::CarNumber, "item_no"}}};

// Every type other than VIP is treated as free, here and in the helpers below.
std::string crateName(CrateType crate) { return crate == CrateType::VIP ? "vip_crate" : "free_crate"; }

std::string crateVideo(CrateType crate) {
    return crate == CrateType::VIP ? "rv_crate_vip_unlock" : "freegift_resettimer_video";
}

int unlockVideos(CrateType crate) {
    const CrateSystemManager* crates = Crates::Manager();
    if (!crates) return 0;
    return crate == CrateType::VIP ? crates->VipCrateUnlockByVideoCount() : crates->FreeCrateUnlockByVideoCount();
}

// For a free crate this is the videos required less those remaining: 3 required with 1 remaining
// gives 2. For a VIP crate it is the manager's balance, with 0 sent as 10. Without a manager it is
// 0 for both.
int attemptVideos(CrateType crate) {
    constexpr int kVipCountWhenNone = 10;
    const CrateSystemManager* crates = Crates::Manager();
    if (!crates) return 0;
    if (crate != CrateType::VIP) return crates->FreeCrateUnlockByVideoCount() - crates->FreeCrateNoAdsRemaining();
    const int counted = crates->VipCrateUnlockByValueBalance();
    return counted != 0 ? counted : kVipCountWhenNone;
}

// Steps one of two global counters and sends the new value, so the first event after a reset
// carries 1. A single interstitial in the tally is enough to choose the interstitial counter.
// CrateSystemUIHandler::onStart sets both back to 0.
void addRunningCount(AnalyticsEvent& event, const VideoTally& tally) {
    if (tally.interstitials < 1)
        event.add("count_rv", ++RvCount);
    else
        event.add("count_interstitials_ads", ++InterstiatialRvCount);
}

// The one place where a Part gets its meaning. There is no default branch, so a new Part adds
// nothing to an event until it has a case here.
void add(AnalyticsEvent& event, const Param& param, const Call& call, const VideoTally& tally) {
    switch (param.part) {
    case Part::ComboTag: event.comboTag(); break;
    case Part::Content: event.chapter(); break;
    case Part::Level: event.levelOrOne(); break;
    case Part::LevelAsIs: event.level(); break;
    case Part::Source: event.source(EventSource); break;
    // Sends two parameters under fixed names, whatever name the row gives.
    case Part::Tally: event.add("count_rv", tally.videos).add("count_interstitials_ads", tally.interstitials); break;
    case Part::Text: event.add(param.name, param.text); break;
    case Part::Number: event.add(param.name, param.number); break;
    case Part::ItemName: event.add(param.name, call.itemName); break;
    case Part::CrateVideo: event.add(param.name, crateVideo(call.crate)); break;
    case Part::AdFill: event.add(param.name, tally.action()); break;
    case Part::PassOrAdFill: event.add(param.name, AllAccessPassOwned ? "all_access_pass" : tally.action()); break;
    case Part::Claim: event.add(param.name, AllAccessPassOwned ? "claim_all_access_pass" : "claim"); break;
    case Part::UnlockVideos: event.add(param.name, unlockVideos(call.crate)); break;
    case Part::AttemptVideos: event.add(param.name, attemptVideos(call.crate)); break;
    // A row's factor applies here: amount 50 with number 2 gives 100.
    case Part::Coins: event.add(param.name, call.amount * param.number); break;
    case Part::RunningCount: addRunningCount(event, tally); break;
    // Button and Action go through the event's own methods, so the names in their rows are not
    // read.
    case Part::Button: event.button(call.button); break;
    case Part::Action: event.action(call.action); break;
    case Part::CarCategory: event.add(param.name, nameOf(CarDynamicData::find(call.itemName)._CarCategory)); break;
    case Part::CarName: event.add(param.name, call.itemName); break;
    // The car is found by name, so the call must carry a car's name and not a crate's.
    case Part::CarNumber: event.add(param.name, CarDynamicData::find(call.itemName)._CarNumbInGarage); break;
    }
}

// Reads the tally once, before any parameter is added, so that all parts of one event agree. A row
// without a record works with an empty tally.
void log(const Row& row, const Call& call) {
    VideoTally tally;
    if (row.record != Record::None) {
        const std::string key = row.record == Record::Unlock ? unlockTallyKey(call.crate) : doubleTallyKey(call.crate);
        // Taking ends the record, while loading leaves it for a later event. This is why an
        // attempt has to be logged before the unlock that takes the same tally.
        tally = row.takesRecord ? VideoTally::take(key) : VideoTally::load(key);
    }
    AnalyticsEvent event(row.event);
    for (const Param& param : row.params) add(event, param, call, tally);
    event.send();
}

// Sets the item name from the crate's type, so the two can't disagree in an event.
Call forCrate(CrateType crate, int amount = 0) {
    return {.crate = crate, .amount = amount, .itemName = crateName(crate)};
}

} // namespace

// log reads the tallies under these keys, so whatever counts the videos must write under the same
// ones. Unlock and double-reward videos have separate keys, and taking one leaves the other alone.
const char* unlockTallyKey(CrateType crateType) {
    return crateType == CrateType::VIP ? "CrateVIP_AdFill" : "CrateFree_AdFill";
}

const char* doubleTallyKey(CrateType crateType) {
    return crateType == CrateType::VIP ? "CrateVIPDouble_AdFill" : "CrateFreeDouble_AdFill";
}

// The crate type stays at its default, which this row never reads.
void display_crate_rewards_EVENT(const std::string& action) { log(kShown, {.action = action}); }

void display_crate_congratulation_popup_EVENT(const std::string& item_name, const std::string& action,
                                              const std::string& buttonName) {
    // The item name comes from the caller here and not from the crate type.
    log(kCongratulation, {.itemName = item_name, .action = action, .button = buttonName});
}

void unlock_item_EVENT(CrateType crateType) { log(kUnlock, forCrate(crateType)); }
void unlock_item_attempt_EVENT(CrateType crateType) { log(kAttempt, forCrate(crateType)); }

void unlock_item_VIPCrateDoubleReward_EVENT(int rewardAmount) {
    log(kVipDouble, forCrate(CrateType::VIP, rewardAmount));
}
void unlock_item_attempt_VIPCrateDoubleReward_EVENT(int rewardAmount) {
    log(kVipDoubleAttempt, forCrate(CrateType::VIP, rewardAmount));
}
// The pass and video versions of a doubling are separate functions: the caller must pick by how it
// was granted, as only the video version takes the tally.
void unlock_item_VIPCrateDoubleReward_EVENTWithoutads(int rewardAmount) {
    log(kVipDoubleWithoutAds, forCrate(CrateType::VIP, rewardAmount));
}
void unlock_item_FreeCrateDoubleReward_EVENT(int rewardAmount) {
    log(kFreeDouble, forCrate(CrateType::FREE, rewardAmount));
}
void unlock_item_attempt_FreeCrateDoubleReward_EVENT(int rewardAmount) {
    log(kFreeDoubleAttempt, forCrate(CrateType::FREE, rewardAmount));
}
void unlock_item_FreeCrateDoubleReward_EVENTwithoutads(int rewardAmount) {
    log(kFreeDoubleWithoutAds, forCrate(CrateType::FREE, rewardAmount));
}

void unlock_item_Claim_EVENT(CrateType crateType, int rewardAmount) { log(kClaim, forCrate(crateType, rewardAmount)); }

// No crate type is passed, since the row describes the car alone.
void unlock_item_EVENT_VIP_Car(const std::string& unlockedCarName) { log(kVipCar, {.itemName = unlockedCarName}); }

} // namespace kb::CrateEvents
