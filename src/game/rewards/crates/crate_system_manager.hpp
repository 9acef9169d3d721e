#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace kb {
inline namespace CrateSystem {

/// When the free and the VIP crate can be opened, their saved counters, the reward of a crate being opened, and
/// the videos that unlock a crate early or double its reward. The free crate refills on a timer; the VIP crate
/// fills by a count of levels and videos, and holds one crate at most. The clock is the device's.
class CrateSystemManager : public Referable {
public:
    CRewardData CrateReward;
    CrateSource Source = CrateSource::LEVELSELECT;
    CrateType ActiveCrate = CrateType::FREE;
    /// When the VIP count changes by a video, or a VIP crate is used up.
    Event<> OnVipLevelProgression;
    std::function<void()> OnCrateUnlockProgress;
    std::function<void()> OnDoubleReward;

    // The tables.

    /// Reads both tables, then sets the videos that unlock each crate.
    void Initialise();
    void GetCrateRewardData();
    /// The VIP table for `VIP`, the free table for any other type.
    const CrateRewardData& GetCrateRewardData(CrateType crateType) const;
    static std::string GetFilePathFromType(CrateType crateType);
    /// The table that ships, which stands in for one that can't be read.
    static CrateRewardData GetRewardDataFromSO(CrateType type);
    /// Copies the shipped texts over the saved ones.
    static void LoadOfflineRewardData();

    // Readiness and time.

    bool IsFreeCrateReady() const;
    bool IsVIPCrateReady() const { return VipCrateBalance() > 0; }
    bool IsCrateAvailable() const { return IsFreeCrateReady() || VipCrateBalance() > 0; }
    bool IsVIPCrateAvailableByAds() const { return VipCrateNoAdsRemaining() < 1; }
    /// Zero or less once the free crate's timer has run out.
    std::chrono::milliseconds GetRemainingTime() const;
    int GetNoOfVipCrateAccumulated() const { return VipCrateBalance(); }
    int VIPCrateMaxLevelCount() const;
    static std::chrono::sys_time<std::chrono::milliseconds> GetDateTime(std::int64_t ms);

    // The VIP count.

    /// Counts levels or videos towards the next VIP crate, while none is banked.
    void UpdateVipCrateUnlockByValueBalance(int amount);
    void CheckIfVipCrateCanbeUnlocked();
    void UnlockVIPCrate();
    void ConsumeVipCrate();

    // Collecting.

    /// Whether opening a crate starts its count of unlocking videos again.
    enum class VideoCount { Reset, Kept };
    /// Spends a ready crate: draws what it holds into `CrateReward`, uses the crate up (and its videos, unless
    /// `Kept`), and keeps the reward owed, all in one save. The popups give it with `GiveCoins` or `GiveCar`.
    void Open(CrateType crateType, VideoCount videos = VideoCount::Reset);
    /// What a crate's popup gives, saved as one with the reward owed paid off.
    static void GiveCoins(int coins);
    static void GiveCar(const std::string& car);
    /// A start gives what a crate opened by a game that ended before its popup held.
    static void GiveWhatIsOwed();
    /// A video has doubled the crate's coins: `coins` in all are owed in their place, while they are still to give.
    static void OweDoubled(int coins);
    /// A level end's video has opened the claim of a crate: it is owed from then until `Open` takes it.
    static void OweClaim(CrateType crateType);
    /// The claim left untaken, as the player may: nothing is opened for it.
    static void ForgoClaim(CrateType crateType);
    /// At start, once the tables are read: the claim that a game ended before taking is opened, as its claim would
    /// have opened it, and what the crate holds is given, once.
    void OpenWhatIsClaimed();
    static void OnCrateCollected(CrateType crateType);
    void ResetVideoCountForCrate(CrateType crateTypeToOpen);
    void UpdateFreeCrateClaimTime(std::int64_t ms);

    // The reward.

    CRewardData GetRewardForCrate(CrateType crateType) const;
    CRewardData GetRewardOfType(const CrateRewardData& crateRewardData, int index) const;
    static CRewardData GetRandomRewardDataFromRewardCollectionData(const RewardCollectionData& rewardCollectionData);
    /// The same for a draw in [0, 100].
    static CRewardData GetRandomRewardDataFromRewardCollectionData(const RewardCollectionData& rewardCollectionData,
                                                                   float draw);
    /// A car of the catalogue that the player lacks and whose content is on the device.
    static bool CanWeShowThisCar(const std::string& carName);

    // Videos. Each replaces the callback of its kind.

    void WatchVideoForFreeCrate(std::function<void()> onCrateUnlockProgress);
    void WatchVideoForVIPCrate(std::function<void()> onCrateUnlockProgress);
    /// `doubled` coins in all are owed from the video's grant, and `onDoubleReward` gives them as it closes;
    /// `onUnpaid` runs when the video ends without paying.
    void WatchVideoForFreeCrateDoubleReward(int doubled, std::function<void()> onDoubleReward,
                                            std::function<void()> onUnpaid = {});
    void WatchVideoForVIPCrateDoubleReward(int doubled, std::function<void()> onDoubleReward,
                                           std::function<void()> onUnpaid = {});
    void UnlockFreeCrateByAds();
    void UnlockVIPCrateByAds();
    void DoubleReward();

    // The saved state, read as the rules need it: a negative count as 0, a claim time that doesn't read as none.

    static std::int64_t freeCrateLastClaimedTime();
    static int _freeCrateOpenCount();
    static int _vipCrateOpenCount();
    int FreeCrateUnlockByVideoCount() const;
    int FreeCrateNoAdsRemaining() const;
    void FreeCrateNoAdsRemaining(int count);
    int VipCrateUnlockByVideoCount() const;
    int VipCrateNoAdsRemaining() const;
    void VipCrateNoAdsRemaining(int count);
    int VipCrateUnlockByValueBalance() const;
    int VipCrateUnlockByValueMaxCount() const;
    int VipCrateBalance() const;
    bool IsShownVIPCrateUnlockProgression() const;
    void IsShownVIPCrateUnlockProgression(bool shown);

    /// The saved texts that remote tuning writes; the shipped texts at start-up.
    static std::string FreeCrateRewardDataJson();
    static std::string VipCrateRewardDataJson();

    /// One of the crates' four videos.
    struct Video;

private:
    void watch(const Video& video, std::function<void()> callback, std::function<void()> onUnpaid = {},
               int doubled = 0);
    void OnVIPCrateCollected();
    void OnFreeCrateCollected();
    void SetCrateRewardData(const std::string& json, CrateType crateType);

    CrateRewardData _vipCrateRewardsData;
    CrateRewardData _freeCrateRewardsData;
};

namespace Crates {
/// The one crate service; none until `Initialise`.
CrateSystemManager* Manager();
/// Creates the service at start-up, copies the shipped tables over the saved ones, and reads them.
void Initialise();
} // namespace Crates

} // namespace CrateSystem
} // namespace kb
