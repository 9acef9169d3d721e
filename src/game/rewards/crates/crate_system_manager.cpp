/*
 * Fills the free and the VIP crate by time, progress and videos, chooses what an opening gives,
 * and sees that it is paid. The state lives in saved values, while the two tables are read again
 * at each start. An opening first saves its reward as owed and then spends the crate; paying
 * erases the debt, and a debt still there at the next start is paid then. A claim saved but not
 * yet opened is likewise opened at the start. `Crates::Initialise` has to run before a crate is
 * collected.
 */
#include "game/rewards/crates/crate_system_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/time_sources.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/library/weighted_walk.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace kb {
inline namespace CrateSystem {
namespace {

using namespace CrateSystemConstant;

/// Each VIP crate's videos start again from this, whatever the table says.
constexpr int kVipVideosToUnlock = 10;

// Null until `Crates::Initialise` creates it, which is why `OnCrateCollected` checks it.
std::unique_ptr<CrateSystemManager> manager;

// A saved number below 0 reads as 0, so the counts built on this never go negative.
int count(const Saved<int>& saved) { return std::max(saved.get(), 0); }

// The setting's key doubles as the name of the shipped text. Types other than VIP get the free
// crate's.
std::string shippedTextName(CrateType type) {
    return fmt::format("{}/{}", CrateRewardData::AssetPath,
                       type == CrateType::VIP ? ZivGameConstants::VipCrateRewardDataJson.key()
                                              : ZivGameConstants::FreeCrateRewardDataJson.key());
}

/// An entry that gives nothing: the reward of a table without entries.
CRewardData nothing() { return {}; }

/// An entry without rewards.
CRewardData consolation() {
    // With the multiplier of 2, doubling makes this 500.
    constexpr int kCoins = 250;
    return {.Type = RewardType::COINS, .RewardAmount = kCoins, .RewardMultiplier = 2, .RewardProbability = 100};
}

} // namespace

/// A crate's rewarded video: where it shows, what the ad wrapper reports for it, and whether it doubles a
/// reward once the paid ad has closed or counts towards an unlock as it is granted. Its tally is the crate's.
struct CrateSystemManager::Video {
    const char* placement;
    const VideoReward& reward;
    CrateType crate;
    // Decides in `watch` which callback is stored and which ad event does the work.
    bool doubles;
};

namespace {
// `Video::reward` is a reference, so the empty reward needs an object that lasts as long as the
// unlock videos that refer to it.
constexpr VideoReward kNothingMore{};
// These four last for the whole run because `watch` captures a reference to one in callbacks that
// can run after it has returned.
const CrateSystemManager::Video kFreeUnlock{"freegift_resettimer_video", kNothingMore, CrateType::FREE, false};
const CrateSystemManager::Video kVipUnlock{"rv_crate_vip_unlock", kNothingMore, CrateType::VIP, false};
const CrateSystemManager::Video kFreeDouble{"freegift_rewards_video", VideoReward::freeCrateDouble, CrateType::FREE,
                                            true};
const CrateSystemManager::Video kVipDouble{"rv_double_vipgift", VideoReward::vipCrateDouble, CrateType::VIP, true};
} // namespace

CrateSystemManager* Crates::Manager() { return manager.get(); }

void Crates::Initialise() {
    // Old debts go first: opening a claimed crate at the end saves a new debt in the same place
    // and would overwrite one still unpaid.
    CrateSystemManager::GiveWhatIsOwed();
    manager = std::make_unique<CrateSystemManager>();
    // The shipped texts have to be in the settings before `Initialise` reads the tables from them,
    // and the tables have to be there before a claimed crate can choose its reward.
    CrateSystemManager::LoadOfflineRewardData();
    manager->Initialise();
    manager->OpenWhatIsClaimed();
}

void CrateSystemManager::LoadOfflineRewardData() {
    for (CrateType type : {CrateType::FREE, CrateType::VIP}) {
        const auto shipped = Resources::find<std::string>(shippedTextName(type));
        // Without a shipped text the setting keeps what it holds.
        if (!shipped) continue;
        (type == CrateType::VIP ? ZivGameConstants::VipCrateRewardDataJson
                                : ZivGameConstants::FreeCrateRewardDataJson) = *shipped;
    }
}

void CrateSystemManager::Initialise() {
    GetCrateRewardData();
    // These are the videos needed, not the videos left, so progress made before a restart is kept.
    // The free count comes from the table and has to follow its loading.
    keyVipCrateVideoCount = kVipVideosToUnlock;
    keyFreeCrateVideoCount = _freeCrateRewardsData.CrateUnlockCountByVideo;
}

void CrateSystemManager::GetCrateRewardData() {
    SetCrateRewardData(FreeCrateRewardDataJson(), CrateType::FREE);
    SetCrateRewardData(VipCrateRewardDataJson(), CrateType::VIP);
}

// A text that can't be read is replaced whole by the shipped table; nothing of it is mixed in.
// Types other than VIP land in the free table, as they do in the getter.
void CrateSystemManager::SetCrateRewardData(const std::string& json, CrateType crateType) {
    std::optional<CrateRewardData> table = readCrateRewardData(json);
    (crateType == CrateType::VIP ? _vipCrateRewardsData : _freeCrateRewardsData) =
        table ? std::move(*table) : GetRewardDataFromSO(crateType);
}

const CrateRewardData& CrateSystemManager::GetCrateRewardData(CrateType crateType) const {
    return crateType == CrateType::VIP ? _vipCrateRewardsData : _freeCrateRewardsData;
}

std::string CrateSystemManager::GetFilePathFromType(CrateType crateType) {
    switch (crateType) {
    case CrateType::FREE: return "FreeCrateCollection";
    case CrateType::VIP: return "VipCrateCollection";
    default: return "";
    }
}

CrateRewardData CrateSystemManager::GetRewardDataFromSO(CrateType type) {
    const auto shipped = Resources::load<CrateRewardCollection>(
        fmt::format("{}/{}", CrateRewardData::AssetPath, GetFilePathFromType(type)));
    // The fallback table has no entries, so its openings give `nothing()`. Its open count limit of
    // 0 makes the free crate wait 15 minutes, the "Post" value.
    return shipped ? shipped->CrateRewards : CrateRewardData{};
}

std::string CrateSystemManager::FreeCrateRewardDataJson() { return ZivGameConstants::FreeCrateRewardDataJson; }
std::string CrateSystemManager::VipCrateRewardDataJson() { return ZivGameConstants::VipCrateRewardDataJson; }

// Readiness and time.

bool CrateSystemManager::IsFreeCrateReady() const {
    // Either way is enough: the wait is over, or no videos are left to watch.
    return GetRemainingTime().count() <= 0 || FreeCrateNoAdsRemaining() < 1;
}

// The interval less the time since the last claim, so it falls below 0 once the crate is overdue.
// With an interval of 600000 and 250000 passed, 350000 are left.
std::chrono::milliseconds CrateSystemManager::GetRemainingTime() const {
    const std::int64_t interval = _freeCrateRewardsData.RewardIntervalTimeInMilliseconds(_freeCrateOpenCount());
    return std::chrono::milliseconds(interval - (ServerTimeManager::NOW() - freeCrateLastClaimedTime()));
}

int CrateSystemManager::VIPCrateMaxLevelCount() const {
    return _vipCrateRewardsData.CrateOpenByMaxCountLimit(_vipCrateOpenCount());
}

std::chrono::sys_time<std::chrono::milliseconds> CrateSystemManager::GetDateTime(std::int64_t ms) {
    return TimeHelper::FromUnixTime(ms);
}

// The VIP count.

void CrateSystemManager::UpdateVipCrateUnlockByValueBalance(int amount) {
    // Progress made while a VIP crate waits to be opened is dropped, not saved up for the next
    // one.
    if (VipCrateBalance() >= 1) return;
    keyVipCrateUnlockByValueCount = VipCrateUnlockByValueBalance() + amount;
    CheckIfVipCrateCanbeUnlocked();
}

// The count starts again from 0 and any surplus is lost: with 5 needed, going from 4 by 3 gives
// the crate and leaves 0, not 2.
void CrateSystemManager::CheckIfVipCrateCanbeUnlocked() {
    if (VipCrateUnlockByValueBalance() < VipCrateUnlockByValueMaxCount()) return;
    UnlockVIPCrate();
    keyVipCrateUnlockByValueCount = 0;
}

// Holds the balance at one crate, however often it is called.
void CrateSystemManager::UnlockVIPCrate() {
    if (VipCrateBalance() < 1) keyVipCrateBalance = VipCrateBalance() + 1;
}

void CrateSystemManager::ConsumeVipCrate() {
    keyVipCrateBalance = std::max(VipCrateBalance() - 1, 0);
    // Raised after the balance is saved, so that listeners read the new one.
    OnVipLevelProgression.raise();
}

// Collecting.

namespace {

// Both words are part of the saved data. If one changes, debts saved under the old word are no
// longer recognised, and `GiveWhatIsOwed` erases them unpaid.
constexpr std::string_view kOwedCoins = "coins";
constexpr std::string_view kOwedCar = "car";

/// What a popup gives for a reward: coins from either crate, a car from the VIP crate only.
TextList owedFor(CrateType crateType, const CRewardData& reward) {
    if (reward.Type == RewardType::COINS && reward.RewardAmount > 0)
        return {std::string(kOwedCoins), std::to_string(reward.RewardAmount)};
    if (reward.Type == RewardType::VEHICLE && crateType == CrateType::VIP && !reward.RewardName.empty())
        return {std::string(kOwedCar), reward.RewardName};
    // Blueprints, keys, an amount of 0 and a car from a free crate all end here. `owedCoins` and
    // `owedCar` both refuse a list that doesn't have two items.
    return {};
}

// Takes only the shape that `owedFor` and `OweDoubled` write, such as "coins" and "500". An amount
// below 1 or too large for an int counts as no debt, which keeps the cast at the end within range.
std::optional<int> owedCoins() {
    const TextList owed = keyCrateRewardOwed;
    if (owed.size() != 2 || owed[0] != kOwedCoins) return std::nullopt;
    const std::optional<std::int64_t> coins = parseInteger(owed[1]);
    if (!coins || *coins < 1 || *coins > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*coins);
}

std::optional<std::string> owedCar() {
    TextList owed = keyCrateRewardOwed;
    if (owed.size() != 2 || owed[0] != kOwedCar) return std::nullopt;
    return std::move(owed[1]);
}

} // namespace

void CrateSystemManager::Open(CrateType crateType, VideoCount videos) {
    // Lives until the method returns, so it spans the saved writes from the debt to the spent
    // crate.
    const store::Together spentWithWhatItHolds;
    // The choice has to come before `OnCrateCollected`, which raises the open count that the entry
    // is chosen by; afterwards the next entry would be taken.
    CrateReward = GetRewardForCrate(crateType);
    keyCrateRewardOwed = owedFor(crateType, CrateReward);
    // A claim on this crate is now met. Left in place, it would open the crate again at the next
    // start.
    ForgoClaim(crateType);
    if (videos == VideoCount::Reset) ResetVideoCountForCrate(crateType);
    OnCrateCollected(crateType);
}

// Pays the amount passed in, not the one saved, and clears the debt in the same scope so that the
// next start doesn't pay it again. `GiveCar` works the same way.
void CrateSystemManager::GiveCoins(int coins) {
    const store::Together paidOff;
    payCoins(coins);
    keyCrateRewardOwed.erase();
}

void CrateSystemManager::GiveCar(const std::string& car) {
    const store::Together paidOff;
    ZivGameConstants::UnlockCar(car);
    keyCrateRewardOwed.erase();
}

// Replaces the debt instead of adding to it: 250 owed and 500 passed in leave 500. It needs a coin
// debt that still stands, or coins already paid would be owed a second time.
void CrateSystemManager::OweDoubled(int coins) {
    if (owedCoins() && coins >= 1) keyCrateRewardOwed = TextList{std::string(kOwedCoins), std::to_string(coins)};
}

void CrateSystemManager::GiveWhatIsOwed() {
    // Without this check a start with nothing owed would reach the warning below.
    if (!keyCrateRewardOwed.exists()) return;
    if (const std::optional<int> coins = owedCoins()) return GiveCoins(*coins);
    if (const std::optional<std::string> car = owedCar()) return GiveCar(*car);
    Log::warn("A crate's reward owed is not one that can be given");
    keyCrateRewardOwed.erase();
}

// There is one place for a claim, so a second crate's claim replaces the first. It is saved by
// name, which `OpenWhatIsClaimed` parses back.
void CrateSystemManager::OweClaim(CrateType crateType) { keyCrateClaimOwed = nameOf(crateType); }

void CrateSystemManager::ForgoClaim(CrateType crateType) {
    if (keyCrateClaimOwed == nameOf(crateType)) keyCrateClaimOwed.erase();
}

void CrateSystemManager::OpenWhatIsClaimed() {
    if (!keyCrateClaimOwed.exists()) return;
    const std::optional<CrateType> claimed = parseEnum<CrateType>(keyCrateClaimOwed);
    // A name that doesn't parse gives an empty optional, which differs from both types and so is
    // refused here too.
    if (claimed != CrateType::FREE && claimed != CrateType::VIP) {
        Log::warn("A crate's claim owed is not one that can be opened");
        return keyCrateClaimOwed.erase();
    }
    // `Open` also erases the claim. The videos already counted are kept, unlike in an opening that
    // asks for a reset.
    Open(*claimed, VideoCount::Kept);
    // No popup pays for this opening, so the debt that `Open` has just saved is settled at once.
    GiveWhatIsOwed();
}

void CrateSystemManager::OnCrateCollected(CrateType crateType) {
    if (!manager) return Log::warn("A crate was collected before the crates were set up");
    if (crateType == CrateType::VIP) manager->OnVIPCrateCollected();
    if (crateType == CrateType::FREE) manager->OnFreeCrateCollected();
}

void CrateSystemManager::OnVIPCrateCollected() {
    // `ConsumeVipCrate` stops at 0 by itself; the check keeps it from raising its event when there
    // was no crate to spend. The open count goes up in either case.
    if (VipCrateBalance() > 0) ConsumeVipCrate();
    keyVipCrateOpenCount = _vipCrateOpenCount() + 1;
    IsShownVIPCrateUnlockProgression(false);
}

void CrateSystemManager::OnFreeCrateCollected() {
    // The wait for the next free crate starts now. Its length can change with the next line, once
    // the open count reaches the table's limit.
    UpdateFreeCrateClaimTime(ServerTimeManager::NOW());
    keyFreeCrateOpenCount = _freeCrateOpenCount() + 1;
}

// Puts the videos left back to the full number needed. Types other than VIP reset the free crate.
void CrateSystemManager::ResetVideoCountForCrate(CrateType crateTypeToOpen) {
    if (crateTypeToOpen == CrateType::VIP)
        VipCrateNoAdsRemaining(VipCrateUnlockByVideoCount());
    else
        FreeCrateNoAdsRemaining(FreeCrateUnlockByVideoCount());
}

// Saved as text, which `freeCrateLastClaimedTime` parses back into 64 bits.
void CrateSystemManager::UpdateFreeCrateClaimTime(std::int64_t ms) { keyFreeCrateClaimedTime = std::to_string(ms); }

// The reward.

CRewardData CrateSystemManager::GetRewardForCrate(CrateType crateType) const {
    const bool isVip = crateType == CrateType::VIP;
    const CrateRewardData& table = GetCrateRewardData(crateType);
    const int opened = isVip ? _vipCrateOpenCount() : _freeCrateOpenCount();
    const int entries = static_cast<int>(table.CrateRewardsCollection.size());
    // Entries take turns: with 3 of them, the opening after 7 earlier ones uses entry 1. An empty
    // table must not reach the remainder, which would divide by 0; any index then ends in
    // `nothing()`.
    const int index = table.UseProbability ? 0 : entries > 0 ? opened % entries : opened;
    return GetRewardOfType(table, index);
}

CRewardData CrateSystemManager::GetRewardOfType(const CrateRewardData& crateRewardData, int index) const {
    const auto& entries = crateRewardData.CrateRewardsCollection;
    const int count = static_cast<int>(entries.size());
    if (index < 0 || index >= count) return nothing();
    const RewardCollectionData* entry = &entries[index];
    const auto& rewards = entry->RewardDataList;
    // The first reward alone decides whether the entry is treated as one of cars. The first car in
    // list order that can be shown wins, and weights play no part.
    if (!rewards.empty() && rewards.front().Type == RewardType::VEHICLE) {
        for (const CRewardData& reward : rewards)
            if (CanWeShowThisCar(reward.RewardName)) return reward;
        // Every car is had or unknown: the next entry stands in, whatever it holds.
        entry = &entries[index + 1 < count ? index + 1 : 0];
    }
    return GetRandomRewardDataFromRewardCollectionData(*entry);
}

CRewardData
CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(const RewardCollectionData& rewardCollectionData) {
    // The weights are percentages, so the draw runs up to 100.
    constexpr float kPercent = 100;
    return GetRandomRewardDataFromRewardCollectionData(rewardCollectionData, drawUpTo(kPercent));
}

CRewardData
CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(const RewardCollectionData& rewardCollectionData,
                                                                float draw) {
    const auto& rewards = rewardCollectionData.RewardDataList;
    if (rewards.empty()) return consolation();
    // The draw is ignored for an entry that doesn't use probability.
    if (!rewardCollectionData.UseProbability) return rewards.front();
    std::vector<float> weights;
    for (const CRewardData& reward : rewards) weights.push_back(static_cast<float>(reward.RewardProbability));
    // When the walk settles on no reward, as it can if the weights add up to less than 100, the
    // first one is given.
    return rewards[weightedWalk(weights, draw, WalkBound::Below).value_or(0)];
}

bool CrateSystemManager::CanWeShowThisCar(const std::string& carName) {
    // Has to come before the catalogue pointer is followed. Without a catalogue no car can be
    // shown, and an entry of cars passes to the next one.
    if (!CarDynamicData::isAvailable()) return false;
    const CarDynamicData& catalogue = *CarDynamicData::carDynamicData;
    // A name that the catalogue lacks is no car, whatever a remote table says.
    if (CarDynamicData::find(carName)._CarName != carName) return false;
    // A car already unlocked would be no reward, and one not downloaded is passed over as well.
    return !catalogue.IsCarUnlocked(carName) && catalogue.IsCarDownloaded(carName);
}

// Videos.

void CrateSystemManager::WatchVideoForFreeCrate(std::function<void()> onCrateUnlockProgress) {
    watch(kFreeUnlock, std::move(onCrateUnlockProgress));
}

void CrateSystemManager::WatchVideoForVIPCrate(std::function<void()> onCrateUnlockProgress) {
    watch(kVipUnlock, std::move(onCrateUnlockProgress));
}

// `doubled` is the whole amount to owe after the video, not the extra on top. The VIP version
// below differs only in its `Video`.
void CrateSystemManager::WatchVideoForFreeCrateDoubleReward(int doubled, std::function<void()> onDoubleReward,
                                                            std::function<void()> onUnpaid) {
    watch(kFreeDouble, std::move(onDoubleReward), std::move(onUnpaid), doubled);
}

void CrateSystemManager::WatchVideoForVIPCrateDoubleReward(int doubled, std::function<void()> onDoubleReward,
                                                           std::function<void()> onUnpaid) {
    watch(kVipDouble, std::move(onDoubleReward), std::move(onUnpaid), doubled);
}

// Each kind of video has one callback slot, so a new request replaces the callback of an earlier
// one of that kind.
void CrateSystemManager::watch(const Video& video, std::function<void()> callback, std::function<void()> onUnpaid,
                               int doubled) {
    (video.doubles ? OnDoubleReward : OnCrateUnlockProgress) = std::move(callback);
    if (video.doubles) ZivAdHelper::isWatchedRVToClaimDailyReward = true;
    ZivAdHelper::SetAutoSourceForGetAdsStatus = CrateEvents::EventSource == "auto";

    RewardedVideo request{.placement = video.placement, .reward = video.reward, .onUnpaid = std::move(onUnpaid)};
    if (video.doubles) {
        // The larger debt is saved as soon as the video counts as watched, while the reward itself
        // waits for the ad to close. If the game ends in between, the next start pays the doubled
        // amount.
        request.onWatched = [doubled](AdsType) { OweDoubled(doubled); };
        request.onWatchedAndClosed = [this, &video](AdsType watched) {
            VideoTally::restart(CrateEvents::doubleTallyKey(video.crate), watched);
            DoubleReward();
        };
    } else {
        request.onWatched = [this, &video](AdsType watched) {
            const bool isVip = video.crate == CrateType::VIP;
            // Needed less left gives the videos counted so far: 10 needed and 7 left make 3. For
            // the free crate this has to be read before the unlock below lowers what is left.
            const int counted = isVip ? VipCrateUnlockByVideoCount() - VipCrateNoAdsRemaining()
                                      : FreeCrateUnlockByVideoCount() - FreeCrateNoAdsRemaining();
            VideoTally::count(CrateEvents::unlockTallyKey(video.crate), watched, counted);
            isVip ? UnlockVIPCrateByAds() : UnlockFreeCrateByAds();
        };
    }
    requestRewardedVideo(this, std::move(request));
}

void CrateSystemManager::UnlockFreeCrateByAds() {
    const int left = FreeCrateNoAdsRemaining();
    // The last video brings the number to 0, which makes `IsFreeCrateReady` true. From 3 left the
    // steps are 2, 1 and 0, and the unlock event goes out with the 0.
    if (left <= 1) {
        FreeCrateNoAdsRemaining(0);
        CrateEvents::unlock_item_EVENT(CrateType::FREE);
    } else {
        FreeCrateNoAdsRemaining(left - 1);
    }
    CrateEvents::unlock_item_attempt_EVENT(CrateType::FREE);
    if (OnCrateUnlockProgress) OnCrateUnlockProgress();
}

void CrateSystemManager::UnlockVIPCrateByAds() {
    // A video counts as 1 towards the same total that `UpdateVipCrateUnlockByValueBalance` keeps
    // for other progress, and it may unlock the crate right here.
    UpdateVipCrateUnlockByValueBalance(1);
    if (VipCrateBalance() >= 1) {
        CrateEvents::unlock_item_EVENT(CrateType::VIP);
        UnlockVIPCrate();
    }
    OnVipLevelProgression.raise();
    CrateEvents::unlock_item_attempt_EVENT(CrateType::VIP);
    if (OnCrateUnlockProgress) OnCrateUnlockProgress();
}

void CrateSystemManager::DoubleReward() {
    if (OnDoubleReward) OnDoubleReward();
}

// The saved state.

std::int64_t CrateSystemManager::freeCrateLastClaimedTime() {
    const std::string text = keyFreeCrateClaimedTime;
    std::int64_t ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // Text that is unreadable, too large or followed by other characters gives 0. The last claim
    // then lies so far back that the wait counts as over.
    return error == std::errc() && end == text.data() + text.size() ? ms : 0;
}

int CrateSystemManager::_freeCrateOpenCount() { return count(keyFreeCrateOpenCount); }
int CrateSystemManager::_vipCrateOpenCount() { return count(keyVipCrateOpenCount); }
// The number needed in all; `FreeCrateNoAdsRemaining` is the number still to watch. The VIP pair
// below is split the same way.
int CrateSystemManager::FreeCrateUnlockByVideoCount() const { return count(keyFreeCrateVideoCount); }
int CrateSystemManager::FreeCrateNoAdsRemaining() const { return count(keyFreeCrateNoAdsRemaining); }
void CrateSystemManager::FreeCrateNoAdsRemaining(int left) { keyFreeCrateNoAdsRemaining = left; }
int CrateSystemManager::VipCrateUnlockByVideoCount() const { return count(keyVipCrateVideoCount); }
int CrateSystemManager::VipCrateNoAdsRemaining() const { return count(keyVipCrateNoAdsRemaining); }
void CrateSystemManager::VipCrateNoAdsRemaining(int left) { keyVipCrateNoAdsRemaining = left; }
int CrateSystemManager::VipCrateUnlockByValueBalance() const { return count(keyVipCrateUnlockByValueCount); }
int CrateSystemManager::VipCrateBalance() const { return count(keyVipCrateBalance); }

// A saved maximum takes precedence, and the table's count for the current number of openings is
// the fallback.
int CrateSystemManager::VipCrateUnlockByValueMaxCount() const {
    return store::read<int>(keyVipCrateUnlockByValueMaxCount, VIPCrateMaxLevelCount());
}

bool CrateSystemManager::IsShownVIPCrateUnlockProgression() const { return keyIsShownVIPCrateUnlockProgression; }
void CrateSystemManager::IsShownVIPCrateUnlockProgression(bool shown) { keyIsShownVIPCrateUnlockProgression = shown; }

} // namespace CrateSystem
} // namespace kb
