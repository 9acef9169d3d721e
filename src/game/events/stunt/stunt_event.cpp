/*
 * Starts a fun level and turns what was collected in it into stars and coins. LoadEvent looks the
 * level up in the shipped data, writes the run's shared state, makes its result and manager, and
 * then asks for the map and the level's scene. The scoring methods hold no data of a run: the
 * maximum, the collected count and the reward come from that state, so LoadEvent has to come
 * first. The stars towards the grand reward are saved apart from the run and are reached through
 * StuntStars.
 */
#include "game/events/stunt/stunt_event.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/formatting.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/stunt/stunt_kind.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <cmath>

namespace kb {

using namespace ZivGameConstants;

namespace {

const StuntSpecialEventlDataCollection& collection() { return StuntSpecialEventlDataCollection::shipped(); }

/// The tuned "up to" of each kind, which a run of it pays at most.
struct KindReward {
    StuntLevelType type;
    // A pointer, so that the amount is read when a level starts and remote tuning received by then
    // counts.
    const Saved<int>* setting;
};
// The pairs can't be told from the names, as with RAMP and CookiesMaxPoints. A type added to
// StuntLevelType needs a row here to get its own reward.
constexpr KindReward kRewards[] = {
    {StuntLevelType::BALLOON, &FriedChickenEventMaxPoints},
    {StuntLevelType::BUN, &BurgersMaxPoints},
    {StuntLevelType::POPCORN, &IceCreamMaxPoints},
    {StuntLevelType::MEDALS, &MedalMaxPoints},
    {StuntLevelType::SANDWITCH, &TacosMaxPoints},
    {StuntLevelType::HOTDOG, &HotDogMaxPoints},
    {StuntLevelType::PIZZA, &PizzaSliceMaxPoints},
    {StuntLevelType::RAMP, &CookiesMaxPoints},
    {StuntLevelType::PARTY, &FriesMaxPoints},
    {StuntLevelType::SPORTS, &DonutsMaxPoints},
};

const Saved<int> kTimesPlayed{"timesspecialeventplayed", 0};

// publishItemLevel sets the maximum but not the collected count; without this reset the last run's
// items would count towards this one's stars and coins.
void resetRun() {
    isSchoolTripLevelEndTestDRive = false;
    specialEventState().CurrentSessionFirstPlay = 1;
    specialEventState().TotalCollectibleCollected = 0;
    specialEventState().DamageCountToFirebase = 0;
}

} // namespace

// Halves round up: 30 percent of 25 items is 7.5, so the first star takes 8, and the second takes
// 15. Three stars have no threshold here because GetStarsEarned compares with the full count.
int StuntSpecialEventResult::GetStarsRequiedForStar(int starIndex, int maxCollectableCount) {
    if (starIndex < 0 || starIndex > 1) return 0;
    const float share = starPercentageForStars[static_cast<std::size_t>(starIndex)];
    return static_cast<int>(RoundAwayFromZero(share * static_cast<float>(maxCollectableCount) / 100));
}

int StuntSpecialEventResult::GetStarsEarned(float collectedItems, float maxItems) {
    const int max = static_cast<int>(maxItems);
    int stars = 0;
    // Tested from the top, since a full count passes the lower thresholds too. Of 25 items, 25
    // give three stars, 15 to 24 two, 8 to 14 one and fewer none.
    if (collectedItems >= maxItems)
        stars = 3;
    else if (collectedItems >= static_cast<float>(GetStarsRequiedForStar(1, max)))
        stars = 2;
    else if (collectedItems >= static_cast<float>(GetStarsRequiedForStar(0, max)))
        stars = 1;
    return keepCountedStars(stars);
}

int StuntSpecialEventResult::GetCoinsEarned(int starEarned, int collectedItems) {
    // No stars and one star share the first rate, so 7 items without a star still pay 140 coins.
    // Star counts above three use the last rate.
    const auto entry = static_cast<std::size_t>(std::clamp(starEarned - 1, 0, 2));
    return static_cast<int>(coinsMultiplierForstar[entry] * static_cast<float>(collectedItems));
}

int StuntSpecialEventResult::GetCoinsEarnedForEvents() {
    const auto collected = static_cast<float>(specialEventState().TotalCollectibleCollected);
    return GetCoinsEarned(GetStarsEarned(collected, static_cast<float>(specialEventState().MaximumCollectible)),
                          specialEventState().TotalCollectibleCollected);
}

int StuntSpecialEventResult::CalculateBaseReward(int /*starCount*/) {
    return stuntState().StuntSpecialEventCurrentReward;
}

int StuntSpecialEventResult::CalculateTotalReward(int /*starCount*/) {
    // A level without items pays nothing for them, rather than a share of nothing.
    const double share = specialEventState().MaximumCollectible > 0
                             ? static_cast<double>(stuntState().StuntSpecialEventCurrentReward) /
                                   specialEventState().MaximumCollectible *
                                   specialEventState().TotalCollectibleCollected
                             : 0;
    // A reward of 500 over 25 items with 10 collected gives 200. Halves go to the even number in
    // the default rounding mode, so 12.5 becomes 12.
    int total = static_cast<int>(std::nearbyint(share));
    // The limit applies to the rounded coins, not to the items: 1 of 100 items at a reward of 500
    // is worth 5, so the token coins replace it.
    if (total <= 9) total = stuntState().RewardCoinsIfNothingCollected;
    specialEventState().OpenWorldEventsCoinEarned = total;
    return total;
}

int StuntStars::GetCollectedStars() { return collection().stuntEventData.GetCollectedStars(); }

int StuntStars::GetMaxStars() {
    constexpr int kWithoutGrandReward = 100;
    return collection().stuntEventData.GetGrandReward() ? StuntEventReward::StarsRequired() : kWithoutGrandReward;
}

std::string StuntStars::GetGrandRewardCarName() { return collection().stuntEventData.GetGrandRewardCarName(); }

bool StuntStars::isRewardPopupShown() { return collection().stuntEventData.isRewardPopupShown(); }

void StuntStars::RewardPopupShown() { StuntEventData::RewardPopupShown(); }

void StuntStars::AddStarsToEvent(int starToAdd) {
    if (!isRewardPopupShown()) collection().stuntEventData.AddCurrentStars(starToAdd);
}

SpecialEventVehicleReward StuntStars::vehicleReward() {
    SpecialEventVehicleReward reward;
    reward.vehicleName = GetGrandRewardCarName();
    reward.rewardIcon = GetCarSprite(reward.vehicleName);
    reward.rewardIconGray = reward.rewardIcon + "_gray";
    reward.starsRequired = GetMaxStars();
    reward.rewardCriterias = {{.gameMode = GameMode::FREE_DRIVE, .specialEventType = StuntKind::name}};
    reward.earnKey = "FunLevels.Reward.Earn";
    // Made once and shared by the rewards returned. It holds functions, not numbers, so its stars
    // are current at each ask, while vehicleName and starsRequired stay as they were at the call.
    static const auto stars = std::make_shared<const EventRewardStars>(EventRewardStars{
        .acquired = GetCollectedStars,
        .required = GetMaxStars,
        .given = isRewardPopupShown,
        .give =
            [] {
                RewardPopupShown();
                UnlockCar(GetGrandRewardCarName());
            },
    });
    reward.ownStars = stars;
    return reward;
}

std::string stuntTypeName(int eventId) {
    const StuntSpecialEventData* kind = collection().GetData(eventId);
    return kind ? std::string(nameOf(kind->levelType)) : std::string();
}

bool StuntSpecialEventLoader::LoadEvent(int eventId, int levelNo, const std::string& source) {
    // Both lookups come before the first write, so a false return leaves the state of the run
    // before untouched.
    const StuntSpecialEventData* kind = collection().GetData(eventId);
    const StuntSpecialEventData::SpecialStundEventLevelData* level =
        kind ? kind->GetSpecialEventIndex(levelNo, false) : nullptr;
    if (!level) {
        Log::warn("There is no fun level {} of kind {}", levelNo, eventId);
        return false;
    }
    resetRun();
    specialEventSource = source;
    // A fun level is lit as the open world around it is.
    const LightMode light = SeasonalEvent::GetMapMode();
    stuntState().timeOfDay = light == LightMode::Night  ? TimeOfDay::NIGHT
                             : light == LightMode::Dusk ? TimeOfDay::DUSK
                                                        : TimeOfDay::DAY;
    timeOfThdayLoadingInt = static_cast<int>(light);
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    ResetSpecialEventSubType();
    gameMode = GameMode::FREE_DRIVE;
    StartSpecialEventKind(StuntKind::name);
    stuntState().stuntSpecialEventResult = std::make_shared<EventResultOf<StuntSpecialEventResult>>();
    // The kind's own type picks its reward and names it, whatever its id.
    const auto reward = std::ranges::find(kRewards, kind->levelType, &KindReward::type);
    // The amount is copied now, so a later change of the setting doesn't reach this run.
    if (reward != std::end(kRewards)) stuntState().StuntSpecialEventCurrentReward = reward->setting->get();
    stuntState().stuntSpecialEventManager =
        std::make_shared<StuntSpecialEventManager>(*kind, stuntState().stuntSpecialEventResult);
    StuntSpecialEventRegisterManager::instance().RegisterEvent(stuntState().stuntSpecialEventManager);

    publishItemLevel(*kind, *level, eventId);
    stuntState().StuntSpecailLevelSceneToLoad = level->levelToLoad;
    specialEventState().SpecialEventName = specialEventState().sceneToLoadForSpecialPassengerLevel =
        level->specialEventLevelName;
    specialEventState().destinationForSpecialPassengerLevel = specialEventState().passengerType =
        specialEventState().passengerId = "";
    stuntState().StuntlevelName = level->levelNameLocalisarionKey;
    // Runs after the level's state is written, so what it reads there belongs to this level.
    stuntState().stuntSpecialEventManager->Init();

    // Counts starts, not finishes, under a key made from the level's name: "Burgers" gives
    // "BurgersCounter". Levels of one name share a counter.
    SavedAt<int>{level->specialEventLevelName + "Counter", 0} += 1;
    kTimesPlayed += 1;
    startEventLevelLoad({.map = level->mapConfig, .light = light, .level = level->levelToLoad, .requested = [] {
                             CurrentCarCategory = std::string("CAR");
                         }});
    // Neither the HUD, the game manager nor its car has to exist at this point, so each is tested
    // before use.
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(true);
    return true;
}

} // namespace kb
