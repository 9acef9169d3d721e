#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved_offers.hpp"
#include "game/events/core/milestones.hpp"
#include "game/events/seasonal/seasonal_event_data.hpp"

#include <string>

namespace kb {

class AudioSource;

/// The player's way through the current seasonal event: the collectibles picked up, and what every milestone event
/// keeps. Saved at every change.
class SeasonalEventProgression : public MilestoneProgress {
public:
    SeasonalEventProgression() : MilestoneProgress(kSeasonalMilestoneKeys) {}

    int collectablesCollected = 0;

    /// Loads the event of `data`, starting it again first when the saved id is another. A negative saved count
    /// reads as 0.
    void TryLoadingProgression(const SeasonalEventData& data);
    void SaveProgression() const;
    int ColleablesCollected() const { return collectablesCollected; }
    void IncrementColleablesCollected(int count);
};

/// Runs the seasonal collectibles event from start-up to exit: its data and the served rewards, the progression,
/// and the answers that the pick-ups, the bar and the reward popups ask for. The event is switched off
/// (`seasonalEventState().DisableSeasonalEvent`); what it keeps running then is its start-up, its saving, the map's
/// time of day and the blueprint pick-up.
class SeasonalEventManager : public Component {
public:
    static inline Ref<SeasonalEventManager> instance;

    Ref<AudioSource> seasonalcollectibleSound;
    std::string seasonalEventCollectibleSound;
    std::string OW_CollectablesSpawnSceneName;
    std::string SAFARI_CollectablesSpawnSceneName;
    SeasonalEventData seasonalEventData;
    SeasonalEventProgression seasonalEventProgression;

    static int GetCollecablesCollected();
    static int MaxCollectableCount();
    const MilestoneList& GetSeasonalRewards() const { return seasonalEventData.rewardData; }
    const Milestone* GetReward(RewardCrateType type) const { return GetSeasonalRewards().GetReward(type); }
    const Milestone* GetMegaReward() const { return GetSeasonalRewards().GetMegaReward(); }
    RewardCrateType getMegaRewardCrateType() const { return GetSeasonalRewards().getMegaRewardCrateType(); }
    bool isRewardClaimedForRewardType(RewardCrateType type) const { return seasonalEventProgression.isClaimed(type); }
    bool isRewardPopupShown(RewardCrateType type) const { return seasonalEventProgression.isShown(type); }
    static bool IsShowMegaReward();
    /// True while the event is switched off; else whether the mega reward was claimed. The game reads true as the
    /// end of the event.
    bool IsActualMegaRewardClaimed() const;
    bool isMegaRewardVehicleIsOwned() const;
    static std::string GetGrandRewardCarName();
    static std::string GetGrandRewardCarNameActualName();
    /// -1 without a vehicle line.
    static int MegarRewardCarDecalNumber();
    static int MegarRewardCarColorNumber();
    static int GetCoinsCount(RewardCrateType type);
    static int GetRbpsCount(RewardCrateType type);
    static std::string GetSeasonalIntroDescriptionKey();
    static std::string GetSeasonalCollectableMsg();
    static std::string SpecialEventName();
    static std::string GetRewardString(RewardCrateType type);
    /// "+1": the blueprints of a blueprint pick-up.
    static std::string GetRbpCountString();
    /// "+2": the collectibles a pick-up credits.
    static std::string GetCollectibleCountString();
    static int GetSpawnTimer();
    static int GetFtueStarSpawner();
    static void ResetSpawnTimer();
    std::string GetCollectableSceneToLoad(GameMode mode) const;
    static bool IsSeasonalFtueDone();
    static void SetSeasonalFtueDone(bool done);

    void IncrementCollectableCollected();
    void RewardPopupShown(RewardCrateType type);
    void RewardClaimed(RewardCrateType type);
    void PlaySeasonalEventCollectibleSound(int typeOfFood = 0);

    /// The garage's way to earn blueprints: the events' panel, or while the event is switched off a free drive that
    /// starts at the first-use point with a blueprint in view.
    static void OpenSpecialeventSelectionScreen();
    static void StartFreeDriveForSeasonalEvent();

    /// The event's name while a collectible event runs; else empty.
    static std::string GetEventParameterForSeasonalEvent();
    /// Applies a served rewards document, whole or not at all, and loads the progression of its event. A refused one
    /// leaves the copy last applied saved.
    void applyRewards(const std::string& json);

    /// The asset, read and checked once.
    static const SeasonalEventData& shipped();
    static bool isCatalogueCar(const std::string& car);

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    AppliedRewards appliedRewards_{ZivGameConstants::SeasonalEventRewardEventData};
};

/// The seasonal manager's links: the served rewards, whether the event is open, its collectibles scenes.
void linkSeasonalEvent();

} // namespace kb
