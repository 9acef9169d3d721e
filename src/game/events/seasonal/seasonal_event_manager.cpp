/*
 * Runs a collect-and-claim event through one persistent manager that holds the event's data and
 * the player's progression. The data starts as the shipped asset and may be overwritten by a saved
 * rewards document at start and by a served one later; the progression is loaded after either,
 * because a document can carry another event id. The static accessors read both through the
 * registered instance and need it to exist. The link function at the end gives the rest of the
 * game callbacks that look the manager up when they are called, so they can be linked before it
 * awakes.
 */
#include "game/events/seasonal/seasonal_event_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/seasonal/seasonal_intro.hpp"
#include "game/events/seasonal/seasonal_reward_popup.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"

#include <algorithm>
#include <ranges>

namespace kb {
namespace {

using namespace SeasonalEvent;

// These two values sit beside what MilestoneProgress writes itself. Each is set with setUnsaved,
// so a change needs the store::save() that follows it.
constexpr Saved<int> SeasonalCollectablesCollected{"SeasonalCollectablesCollected", 0};
constexpr Saved<std::string> SeasonalEventActualCarName{"SeasonalEventActualCarName", ""};

// Dereferences the instance without a test, so callers that may run before the manager awakes or
// after it is destroyed must check `instance` first, as the links at the end do.
SeasonalEventManager& manager() { return *SeasonalEventManager::instance; }
const MilestoneList& milestones() { return manager().GetSeasonalRewards(); }

/// The mega reward's first vehicle line, or null.
const MilestonePayment* megaCarLine() {
    const Milestone* mega = milestones().GetMegaReward();
    if (!mega) return nullptr;
    // The result points into the milestone's own reward list, so read it at once and don't keep it
    // across a change of the reward data.
    const auto found = std::ranges::find(mega->rewards, MilestoneRewardType::VEHICLE, &MilestonePayment::type);
    return found == mega->rewards.end() ? nullptr : &*found;
}

} // namespace

// A saved id that differs from the data's means the progress belongs to another event. With a
// saved id of 3, a count of 40 and data for event 4, the reset stores 0 before the count is read
// back below; without that the new event would begin at 40. With equal ids the count is kept.
void SeasonalEventProgression::TryLoadingProgression(const SeasonalEventData& data) {
    const MegaRewardCar megaCar = data.rewardData.megaRewardCar();
    if (savedEventId() != data.eventId) {
        reset(data.eventId, megaCar);
        SeasonalCollectablesCollected.setUnsaved(0);
        store::save();
    }
    load(megaCar);
    collectablesCollected = std::max(SeasonalCollectablesCollected.get(), 0);
    // Stores the corrected count as well: a saved -3 is read as 0 and then written back as 0.
    SaveProgression();
}

// The base's part, the count and the car are all set before the single store::save(), so that one
// save covers the whole progression.
void SeasonalEventProgression::SaveProgression() const {
    write();
    SeasonalCollectablesCollected.setUnsaved(collectablesCollected);
    SeasonalEventActualCarName.setUnsaved(car.actualCar);
    store::save();
}

// The count isn't capped at the last milestone: 19 of 20 plus a credit of 2 gives 21. Code that
// shows what is left has to allow for a negative difference.
void SeasonalEventProgression::IncrementColleablesCollected(int count) {
    collectablesCollected += count;
    SaveProgression();
}

const SeasonalEventData& SeasonalEventManager::shipped() {
    // Read on the first call and kept. If the read throws, the static stays uninitialised and the
    // next call tries again. The manager works on a copy, so served rewards don't alter this one.
    static const SeasonalEventData data =
        SeasonalEventData::read(Assets::json(SeasonalEventData::kAssetName), isCatalogueCar);
    return data;
}

// A car counts as known when its prefab template is found. The empty name is refused first, since
// it would look up the bare folder path.
bool SeasonalEventManager::isCatalogueCar(const std::string& car) {
    return !car.empty() && static_cast<bool>(Template::find("CarsPrefab/" + car));
}

// A manager that fails to claim the instance stops here with its data unfilled, which is why
// onStart and onDestroy compare themselves with the instance again.
void SeasonalEventManager::onAwake() {
    if (!claimPersistentInstance(instance, this)) return;
    OpenWorldMapNightMode = static_cast<int>(LightMode::Day);
    seasonalEventData = shipped();
    // As set up: the shipped event, so that a first start resets nothing.
    seasonalEventProgression.eventId = seasonalEventData.eventId;
    seasonalEventProgression.car = seasonalEventData.rewardData.megaRewardCar();
}

void SeasonalEventManager::onStart() {
    if (instance.get() != this) return;
    // The saved document goes in before the progression is loaded. If the asset is event 1 and the
    // served event 2 is in progress, loading first would compare the saved 2 with 1 and reset the
    // player's progress.
    appliedRewards_.applySaved(
        [this](const std::string& json) { return seasonalEventData.SetRewardsJson(json, isCatalogueCar); });
    // Runs whether or not a saved document was applied, so the shipped event gets its progression
    // too.
    seasonalEventProgression.TryLoadingProgression(seasonalEventData);
}

void SeasonalEventManager::onDestroy() {
    // Only the registered manager clears the reference; a surplus one being destroyed must leave
    // the live one in place.
    if (instance.get() == this) instance = {};
}

// The progression is reloaded only when the document was applied. New rewards under the same event
// id keep the player's count, while another id starts it again at 0.
void SeasonalEventManager::applyRewards(const std::string& json) {
    if (appliedRewards_.applyServed(json, [this](const std::string& served) {
            return seasonalEventData.SetRewardsJson(served, isCatalogueCar);
        }))
        seasonalEventProgression.TryLoadingProgression(seasonalEventData);
}

int SeasonalEventManager::GetCollecablesCollected() { return manager().seasonalEventProgression.collectablesCollected; }
int SeasonalEventManager::MaxCollectableCount() { return milestones().GetMaxRequired(); }

// True once the popup for the mega reward's crate type is on the list of shown ones.
bool SeasonalEventManager::IsShowMegaReward() {
    return manager().isRewardPopupShown(milestones().getMegaRewardCrateType());
}

// The switch is tested first, so while it is on, the saved claims are not consulted. The links for
// an open event and for one on offer, and the way into the intro, all rest on this answer.
bool SeasonalEventManager::IsActualMegaRewardClaimed() const {
    return seasonalEventState().DisableSeasonalEvent || seasonalEventProgression.isClaimed(getMegaRewardCrateType());
}

// False also when the mega reward has no vehicle line, so false alone doesn't mean there is a car
// still to win.
bool SeasonalEventManager::isMegaRewardVehicleIsOwned() const {
    const MilestonePayment* line = megaCarLine();
    return line && ZivGameConstants::isCarUnlocked(line->carToReward);
}

std::string SeasonalEventManager::GetGrandRewardCarName() {
    const MilestonePayment* line = megaCarLine();
    return line ? line->carToReward : "";
}

std::string SeasonalEventManager::GetGrandRewardCarNameActualName() {
    const MilestonePayment* line = megaCarLine();
    return line ? line->carToRewardActualName : "";
}

int SeasonalEventManager::MegarRewardCarDecalNumber() {
    const MilestonePayment* line = megaCarLine();
    return line ? line->decalNo : -1;
}

int SeasonalEventManager::MegarRewardCarColorNumber() {
    const MilestonePayment* line = megaCarLine();
    return line ? line->colorNo : -1;
}

int SeasonalEventManager::GetCoinsCount(RewardCrateType type) { return milestones().GetCoinsCount(type); }
int SeasonalEventManager::GetRbpsCount(RewardCrateType type) { return milestones().GetRbpsCount(type); }

std::string SeasonalEventManager::GetSeasonalIntroDescriptionKey() {
    return manager().seasonalEventData.localisationData.SeasonalEventIntroDescriptionKey;
}

std::string SeasonalEventManager::GetSeasonalCollectableMsg() {
    return manager().seasonalEventData.localisationData.SeasonalEventIntroCollectableMsg;
}

std::string SeasonalEventManager::SpecialEventName() { return manager().seasonalEventData.eventName; }
std::string SeasonalEventManager::GetRewardString(RewardCrateType type) { return milestones().GetRewardString(type); }
std::string SeasonalEventManager::GetRbpCountString() {
    return "+" + std::to_string(ZivGameConstants::RBPPayoutCount.get());
}

std::string SeasonalEventManager::GetCollectibleCountString() {
    return "+" + std::to_string(manager().seasonalEventData.collectableSetCount);
}

// Not a plain read: each call takes an interval out of the cycle, so ask once for each spawn. With
// intervals 5, 10 and 20, calls on a fresh cycle give 10, 20, then 10 again; entry 0 is kept for
// the first spawn.
int SeasonalEventManager::GetSpawnTimer() { return manager().seasonalEventData.GetTimer(); }
int SeasonalEventManager::GetFtueStarSpawner() { return manager().seasonalEventData.getFtueSpawnTimer(); }
void SeasonalEventManager::ResetSpawnTimer() { manager().seasonalEventData.resetTimers(); }

// Every mode other than Safari gets the open-world scene.
std::string SeasonalEventManager::GetCollectableSceneToLoad(GameMode mode) const {
    return mode == GameMode::Safari ? SAFARI_CollectablesSpawnSceneName : OW_CollectablesSpawnSceneName;
}

bool SeasonalEventManager::IsSeasonalFtueDone() { return manager().seasonalEventProgression.isFtueShown; }

void SeasonalEventManager::SetSeasonalFtueDone(bool done) {
    manager().seasonalEventProgression.isFtueShown = done;
    manager().seasonalEventProgression.SaveProgression();
}

// One pick-up can be worth several collectibles: with a set count of 2, a total of 7 becomes 9.
void SeasonalEventManager::IncrementCollectableCollected() {
    seasonalEventProgression.IncrementColleablesCollected(seasonalEventData.collectableSetCount);
}

// A crate type is listed once, however often its popup is shown.
void SeasonalEventManager::RewardPopupShown(RewardCrateType type) {
    if (!seasonalEventProgression.isShown(type))
        seasonalEventProgression.rewardsPopupShownForRewardType.push_back(type);
}

void SeasonalEventManager::RewardClaimed(RewardCrateType type) {
    seasonalEventProgression.rewardsClaimedForRewardType.push_back(type);
    seasonalEventProgression.SaveProgression();
}

// The argument is ignored: every pick-up plays the one clip named on the manager, and nothing
// plays without an audio source.
void SeasonalEventManager::PlaySeasonalEventCollectibleSound(int) {
    if (!seasonalcollectibleSound) return;
    seasonalcollectibleSound->playOneShot(AudioClip::named(seasonalEventCollectibleSound));
}

// The instance is tested before SpecialEventName(), which dereferences it, so this can be asked at
// any time.
std::string SeasonalEventManager::GetEventParameterForSeasonalEvent() {
    if (!instance || !ZivGameConstants::IsCollectableEventRunning()) return "";
    return SpecialEventName();
}

// The flags are set before the restart, so that they are in place when the drive begins again.
// Without a LevelDataManager only the flags change.
void SeasonalEventManager::StartFreeDriveForSeasonalEvent() {
    ZivGameConstants::ResetSpecialEventSubType();
    ZivGameConstants::isFreeDriveRestart = true;
    ZivGameConstants::replayComingFrom = "not_enough_rarebps_popup";
    if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
}

void SeasonalEventManager::OpenSpecialeventSelectionScreen() {
    if (!seasonalEventState().DisableSeasonalEvent) return SpecialEventSelectionScreen::open();
    // The event is over: the blueprints are earned on the road, starting by one.
    ZivGameConstants::isRbPCollectible = true;
    seasonalEventState().spawnForSeasonalFtue = true;
    // The same label that StartFreeDriveForSeasonalEvent puts in replayComingFrom; keep the two
    // equal so that both name one source.
    seasonalEventState().SeasonalEventSource = "not_enough_rarebps_popup";
    StartFreeDriveForSeasonalEvent();
}

void linkSeasonalEvent() {
    linkSeasonalRewardPopups();
    addEventMenusReport([](links::EventMenus& menus) {
        if (SeasonalEventManager::instance) menus.seasonalEventName = SeasonalEventManager::SpecialEventName();
        menus.seasonalEventSource = seasonalEventState().SeasonalEventSource;
    });
    // Once the event is over its coach is sold as any other.
    SpecialEventSelectionScreen::openSeasonalEvent = SeasonalEventIntroScreen::OpenFromEventSelection;
    // The Christmas slot of the menus stands for the event, which reports under its own name; so do the reports of
    // any event while it runs.
    DrillDownMenuManager::nameThumbnail("christmas", [] {
        return SeasonalEventManager::instance ? SeasonalEventManager::SpecialEventName() : std::string();
    });
    addRunningEventName(1, [](bool) { return SeasonalEventManager::GetEventParameterForSeasonalEvent(); });
    // Calls a link that is assigned further down, which works because it is looked up at the call
    // and not here. An open event implies an instance, which the accessor needs.
    links::seasonalRewardCar = [] {
        return links::isSeasonalEventOpen() ? SeasonalEventManager::GetGrandRewardCarName() : std::string();
    };
    links::openEventSelection = [] { SeasonalEventManager::OpenSpecialeventSelectionScreen(); };
    links::applySeasonalRewards = [](const std::string& json) {
        if (SeasonalEventManager::instance) SeasonalEventManager::instance->applyRewards(json);
    };
    links::isSeasonalEventOpen = [] {
        return !seasonalEventState().DisableSeasonalEvent && SeasonalEventManager::instance &&
               !SeasonalEventManager::instance->IsActualMegaRewardClaimed();
    };
    links::seasonalCollectiblesCollected = [] {
        return SeasonalEventManager::instance ? SeasonalEventManager::GetCollecablesCollected() : 0;
    };
    // Without a manager this and the next link give the fallback of 5 seconds, so a spawner still
    // gets an interval to wait.
    SeasonalEvent::GetFtueStarSpawner = [] {
        return SeasonalEventManager::instance ? SeasonalEventManager::GetFtueStarSpawner()
                                              : SeasonalEventData::kFallbackInterval;
    };
    SeasonalEvent::GetSpawnTimer = [] {
        return SeasonalEventManager::instance ? SeasonalEventManager::GetSpawnTimer()
                                              : SeasonalEventData::kFallbackInterval;
    };
    // A test and a mark in one: the first call with a manager saves the first use as done and
    // returns true, and later calls return false while that mark stands.
    EventProgrammes::seasonalFirstUseSeen = [] {
        if (!SeasonalEventManager::instance || SeasonalEventManager::IsSeasonalFtueDone()) return false;
        SeasonalEventManager::SetSeasonalFtueDone(true);
        return true;
    };
    // Goes through the link above, so only the call that uses up the first use asks for the
    // first-use spawn. Asking that link elsewhere beforehand would take it away from the intro.
    SeasonalEvent::markIntroOpened = [] {
        if (EventProgrammes::seasonalFirstUseSeen()) seasonalEventState().spawnForSeasonalFtue = true;
    };
    EventProgrammes::seasonalIntroOpened = SeasonalEventIntroScreen::OpenSeasonalEvent;
    // No value means nothing is on offer, which callers can tell from an event whose name is
    // empty.
    EventProgrammes::seasonalOnOffer = []() -> std::optional<std::string> {
        if (!SeasonalEventManager::instance || SeasonalEventManager::instance->IsActualMegaRewardClaimed())
            return std::nullopt;
        return SeasonalEventManager::SpecialEventName();
    };
    SeasonalEvent::GetCollectableSceneToLoad = [](GameMode mode) -> std::string {
        return SeasonalEventManager::instance ? SeasonalEventManager::instance->GetCollectableSceneToLoad(mode) : "";
    };
}

} // namespace kb
