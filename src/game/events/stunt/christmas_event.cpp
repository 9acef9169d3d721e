/*
 * Starts a hunt, works out its coins and books its win. LoadEvent looks up the kind and level
 * first, then writes the run into the shared special event and Christmas states, registers a
 * manager and asks for the map load. The coins are worked out later from the collected and maximum
 * counts held in that same shared state. bookWin and UnlockReward write saved marks whose presence
 * keeps a repeated win or grant from counting twice, and the popup's shown mark is saved apart
 * from the grant.
 */
#include "game/events/stunt/christmas_event.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/stunt/christmas_kind.hpp"
#include "game/events/stunt/christmas_state.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <cmath>

namespace kb {

using namespace ZivGameConstants;

namespace {

const ChristmasEventlDataCollection& collection() { return ChristmasEventlDataCollection::shipped(); }

constexpr Saved<int> kRewardUnlocked{"spl_rwd_ua_trk_001", 0};
constexpr Saved<float> kRewardPopupShown{"spl_rwd_popup", 0.0f};
constexpr float kPopupShownMark = 8.0f;
const Saved<int> kTimesPlayed{"timesspecialeventplayed", 0};

// The car and its decal are reported under the same car name, category and garage number; only
// item_type and the added decal_no tell the two apart.
void reportUnlock(bool decal) {
    const _DynamicCarProperties& car = CarDynamicData::find(specialEventRewardVehicle);
    AnalyticsEvent("unlock_item")
        .chapter()
        .add("level", currentLevelNo)
        .source("levelend")
        .addIf(decal, "decal_no", "1")
        .add("item_category", nameOf(car._CarCategory))
        .add("item_type", decal ? "decals" : "special_reward_car")
        .add("item_name", specialEventRewardVehicle)
        .add("item_no", car._CarNumbInGarage)
        .send();
}

} // namespace

int ChristmasEventResult::CalculateBaseReward(int /*starCount*/) { return ChristmasSpecialEventMaxPoints; }

int ChristmasEventResult::coinsFor(int points, int maximum, int collected, int tokenCoins) {
    // A level of no items has no share to pay: the token coins.
    if (maximum <= 0) return tokenCoins;
    // Both counts become floats before the division, so the share is not cut to a whole number.
    // With 100 points, 40 items and 5 collected it is 100 / 40 × 5 = 12.5.
    const float share = static_cast<float>(points) / static_cast<float>(maximum) * static_cast<float>(collected);
    // In the default rounding mode 12.5 gives 12, and 9.5 gives 10, which is just enough to avoid
    // the token coins. Nothing collected gives 0 and so pays them.
    const int coins = static_cast<int>(std::nearbyint(share));
    return coins <= 9 ? tokenCoins : coins;
}

// Sets the run's coins rather than adding to them, so a second call with the same counts leaves
// the same sum.
int ChristmasEventResult::CalculateTotalReward(int /*starCount*/) {
    specialEventState().OpenWorldEventsCoinEarned =
        coinsFor(ChristmasSpecialEventMaxPoints, specialEventState().MaximumCollectible,
                 specialEventState().TotalCollectibleCollected, stuntState().RewardCoinsIfNothingCollected);
    return specialEventState().OpenWorldEventsCoinEarned;
}

bool ChristmasEventLoader::LoadEvent(int eventId, int levelNo, const std::string& source) {
    // Both lookups come before any write, so an unknown kind or level leaves the state of the
    // current run as it was.
    const ChristmasEventData* kind = collection().GetData(eventId);
    const ChristmasEventData::ChristmasEventLevelData* level = kind ? kind->level(levelNo) : nullptr;
    if (!level) {
        Log::warn("There is no Christmas hunt {} of kind {}", levelNo, eventId);
        return false;
    }
    isSchoolTripLevelEndTestDRive = false;
    specialEventState().CurrentSessionFirstPlay = 1;
    // Replays come through here too. The count has to restart at 0, since ChristmasFlow::whileWon
    // compares it with the maximum to tell a win from a loss.
    specialEventState().TotalCollectibleCollected = 0;
    specialEventState().DamageCountToFirebase = 0;
    specialEventState().StuntEventSource = source;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    ResetSpecialEventSubType();
    gameMode = GameMode::FREE_DRIVE;
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    StartSpecialEventKind(ChristmasKind::name);
    // The result is made before the manager that takes it, and each load gets a fresh pair, so a
    // replay does not write into the last run's objects.
    christmasState().christmasEventResult = std::make_shared<EventResultOf<ChristmasEventResult>>();
    christmasState().christmasEventManager =
        std::make_shared<ChristmasEventManager>(*kind, christmasState().christmasEventResult);
    ChristmasEventRegisterManager::instance().RegisterEvent(christmasState().christmasEventManager);

    publishItemLevel(*kind, *level, eventId);
    specialEventState().SpecialEventName = level->specialEventLevelName;
    christmasState().christmasEventManager->Init();

    // The key is built from the level's name, so each level has its own count. Replays count as
    // well: the first start takes it from 0 to 1, a replay to 2.
    SavedAt<int>{level->specialEventLevelName + "Counter", 0} += 1;
    // The car category and the play count sit in the callback, so they change when the loader
    // calls it, not as a step of this function.
    startEventLevelLoad({.map = level->mapConfig,
                         .light = static_cast<LightMode>(FreeDriveStart::lightMode()),
                         .level = level->levelToLoad,
                         .requested = [] {
                             CurrentCarCategory = std::string("CAR");
                             kTimesPlayed += 1;
                         }});
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    return true;
}

void ChristmasEventLoader::LoadData() { (void)collection().GetData(1); }

// The key's presence is the mark, whatever value it holds; UnlockReward creates it.
bool SpecialEventRewardPopup::IsRewardUnlocked() { return kRewardUnlocked.exists(); }

// Exact comparison of floats works here because the setter writes the very same constant, or 0.
bool SpecialEventRewardPopup::IsRewardPopupShown() { return kRewardPopupShown.get() == kPopupShownMark; }

void SpecialEventRewardPopup::setRewardPopupShown(bool shown) { kRewardPopupShown = shown ? kPopupShownMark : 0.0f; }

void SpecialEventRewardPopup::UnlockReward() {
    if (IsRewardUnlocked()) return;
    {
        // The car, its decal and the mark that it was given: a game killed in between has all or none.
        const store::Together givenWithItsMark;
        SetMyCarOrder(specialEventRewardVehicle);
        keys::carOwned(specialEventRewardVehicle) = true;
        keys::decalUnlocked(specialEventRewardVehicle, 0) = true;
        kRewardUnlocked = 1;
    }
    // Reported after the block, so this group of saves is closed before either report goes out.
    reportUnlock(false);
    reportUnlock(true);
}

namespace ChristmasHunt {

bool bookWin(const std::string& kindName) {
    SavedAt<int> won{ChristmasKinds::wonKey(kindName), 0};
    // A kind won before is turned away ahead of any write, so winning it again neither raises the
    // count nor reaches the reward.
    if (won.exists()) return false;
    // The kind won, the count and the car that the tenth earns are saved as one.
    const store::Together countedWithTheCar;
    won = 1;
    CompletedChristmasLevelCount = ChristmasKinds::completed() + 1;
    // The count is read again after the write, so it includes this win: going from nine to ten
    // passes, going from eight to nine returns false.
    if (ChristmasKinds::completed() != ChristmasKinds::kCount || SpecialEventRewardPopup::IsRewardUnlocked())
        return false;
    SpecialEventRewardPopup::UnlockReward();
    return true;
}

} // namespace ChristmasHunt

} // namespace kb
