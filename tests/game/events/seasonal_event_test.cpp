/*
 * Checks the seasonal event from its data up to its screen: reading served documents, saving
 * progress, offering milestones, dropping collectibles near the car and drawing the progress bar.
 * Most tests build a small event with milestones at 10, 20 and 30, hand it to a manager and then
 * drive that manager directly or through a loaded level. The on/off switch, the timeouts and the
 * claim hook are globals shared by the whole process, so the test classes and bodies set them
 * before use. Progress is read back both from the manager and from the saved keys, which keeps the
 * stored format under test too.
 */
#include "engine/core/assets.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/seasonal/seasonal_collectible.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/open_world/free_drive/stars.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/events/seasonal/seasonal_event.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/level_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

using Crate = RewardCrateType;
using Pay = MilestoneRewardType;
using namespace ZivGameConstants;

// Handed to SetRewardsJson as its test of car names, so a served vehicle is checked against the
// real catalogue rather than a list made up here.
bool isCar(const std::string& car) { return SeasonalEventManager::isCatalogueCar(car); }

/// Silver at 10, gold at 20, grand at 30 with a coach in colour 2 and blueprints; two a pick-up.
SeasonalEventData tenTwentyThirty() {
    SeasonalEventData data;
    data.eventId = 4;
    data.eventName = "hunt_test";
    data.collectableSetCount = 2;
    // Entry 0 is the first-time interval and the rest form the cycle, so GetTimer draws 3, 4, 3
    // and so on. The three values differ so that a test can tell which entry was used.
    data.spawnTimer = {7, 3, 4};
    data.rewardData = MilestoneList({
        {.required = 10, .crateType = Crate::SILVER, .rewards = {{.type = Pay::COINS, .rewardCount = 100}}},
        {.required = 20, .crateType = Crate::GOLD, .rewards = {{.type = Pay::RBP, .rewardCount = 5}}},
        {.required = 30,
         .crateType = Crate::GRAND,
         .rewards =
             {{.type = Pay::VEHICLE, .carToReward = "hm_bus_004", .colorNo = 2, .carToRewardActualName = "Coach"},
              {.type = Pay::RBP, .rewardCount = 20}}},
    });
    return data;
}

/// The real game's templates and scenes, a car on the bare plain and the seasonal manager.
class Seasonal : public LevelTest {
protected:
    Seasonal() {
        // The event starts switched off, and a test that needs it running clears this itself.
        // While it is set, the manager reports the grand prize as claimed, whatever the progress
        // says.
        seasonalEventState().DisableSeasonalEvent = true;
        gameMode = GameMode::FREE_DRIVE;
        ResetSpecialEventSubType();
        isRbPCollectible = false;
        links::analyticsReady.open();
    }
    // Switches the event off again after a test that turned it on, because the flag outlives the
    // test object.
    ~Seasonal() override { seasonalEventState().DisableSeasonalEvent = true; }

    /// An event of that name was logged with every one of `parts` ("item_name=rare_bps").
    bool logged(std::string_view name, std::initializer_list<std::string_view> parts) const {
        // All the parts must occur in one and the same event; two events holding one part each do
        // not count. The match is on substrings, so a part also matches when the logged value
        // merely begins with it.
        const std::vector<std::string> events = loggedEvents(name);
        return std::ranges::any_of(events, [&](const std::string& event) {
            return std::ranges::all_of(parts,
                                       [&](std::string_view part) { return event.find(part) != std::string::npos; });
        });
    }

    // Returns a manager already running the given event. The static calls used in the tests, such
    // as GetSpawnTimer and GetCollecablesCollected, answer from this manager, so it has to be
    // started before them.
    SeasonalEventManager& startManager(const SeasonalEventData& data) {
        SeasonalEventManager& manager = make<SeasonalEventManager>();
        manager.seasonalEventData = data;
        // The id and the coach are filled in before loading, since TryLoadingProgression compares
        // ids and saves the car's name along with the progress.
        manager.seasonalEventProgression.eventId = data.eventId;
        manager.seasonalEventProgression.car = data.rewardData.megaRewardCar();
        manager.seasonalEventProgression.TryLoadingProgression(data);
        return manager;
    }
};

TEST_F(Seasonal, ShippedEventHasItsMilestonesACatalogueCoachAndEveryTextInEveryLanguage) {
    const SeasonalEventData& data = SeasonalEventManager::shipped();
    std::vector<Crate> order;
    for (const Milestone& milestone : data.rewardData.all()) order.push_back(milestone.crateType);
    // Compares the whole list, so an added, missing or reordered milestone in the shipped event
    // fails here.
    EXPECT_EQ(order, (std::vector{Crate::SILVER, Crate::GOLD, Crate::SUPREME_PRIZE, Crate::GRAND}));
    EXPECT_TRUE(isCar(data.rewardData.megaRewardCar().car));
    // One interval is for the first time and at least one more is needed to cycle; with too few,
    // GetTimer falls back to five seconds.
    EXPECT_GE(data.spawnTimer.size(), 2u);
    std::vector<std::string> keys{"SE_Collect.text"};
    for (const std::string* key : data.localisationData.keys()) keys.push_back(*key);
    // One key is added by hand above, so the event itself must name 19. The count catches a text
    // that was added to the event but left out of keys().
    EXPECT_EQ(keys.size(), 20u);
    for (const std::string& language : Localisation::languages()) {
        // Stops the test if the language cannot be set, as the lookups below would otherwise be
        // answered by the language set before.
        ASSERT_TRUE(Localisation::trySetLanguage(language));
        for (const std::string& key : keys) EXPECT_TRUE(Localisation::has(key)) << language << " " << key;
    }
}

TEST_F(Seasonal, ServedRewardsApplyWholeOrNotAtAll) {
    SeasonalEventData data = tenTwentyThirty();
    // The document is laid over the event already there. Its first milestone has no crate type and
    // is taken as silver, and its third replaces the coach line but gives no second line, so the
    // 20 blueprints set up for grand remain.
    ASSERT_TRUE(data.SetRewardsJson(R"({"eventId": 5, "collectableSetCount": 3, "spawnTimer": [9, 1],
        "rewards": [{"CollecablesRequired": 12, "rewards": [{"RewardType": 1, "rewardCount": 4}]},
                    {"CollecablesRequired": 22, "crateType": 1},
                    {"CollecablesRequired": 40, "crateType": 2,
                     "rewards": [{"RewardType": 2, "vehicleData": {"carToReward": "hm_bus_010", "colorNo": 1}}]}]})",
                                    isCar));
    EXPECT_EQ(data.eventId, 5);
    EXPECT_EQ(data.collectableSetCount, 3);
    EXPECT_EQ(data.spawnTimer, (std::vector{9, 1}));
    EXPECT_EQ(data.rewardData.GetRbpsCount(Crate::SILVER), 4);
    const MegaRewardCar car = data.rewardData.megaRewardCar();
    EXPECT_EQ(car.car, "hm_bus_010");
    EXPECT_EQ(car.actualCar, "Big_Bus") << "a new vehicle record, named as set up";
    EXPECT_EQ(car.decalNo, 0);
    EXPECT_EQ(data.rewardData.GetRbpsCount(Crate::GRAND), 20) << "lines past the document's stay";

    // Each document breaks one thing: not an object, not JSON, four milestones where there are
    // three, two reward lines for silver where there is one, an unknown crate type, silver in
    // gold's place, a car outside the catalogue, a vehicle with no car, and zero items a pick-up.
    for (const char* bad : {
             "[1]",
             "{oops",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 1}, {"crateType": 2}, {}]})",
             R"({"eventId": 9, "rewards": [{"crateType": 0, "rewards": [{}, {}]}]})",
             R"({"eventId": 9, "rewards": [{"crateType": 5}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 0}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 1}, {"crateType": 2, "rewards": [{"RewardType": 2,
                 "vehicleData": {"carToReward": "no_such_coach"}}]}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 1}, {"crateType": 2, "rewards": [{"RewardType": 2,
                 "vehicleData": {}}]}]})",
             R"({"eventId": 9, "collectableSetCount": 0})",
         }) {
        // A fresh copy for each document, so one that was wrongly applied cannot spoil the checks
        // of the next. Most of them carry id 9, so still reading 5 afterwards shows that the valid
        // part was not applied either.
        SeasonalEventData refused = data;
        EXPECT_FALSE(refused.SetRewardsJson(bad, isCar)) << bad;
        EXPECT_EQ(refused.eventId, 5) << bad;
        EXPECT_EQ(refused.collectableSetCount, 3) << bad;
        EXPECT_EQ(refused.rewardData.GetMaxRequired(), 40) << bad;
        EXPECT_EQ(refused.spawnTimer, (std::vector{9, 1})) << bad;
    }
}

TEST_F(Seasonal, ARefusedServedDocumentLeavesTheOneLastAppliedSaved) {
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    const std::string good = R"({"eventId": 5, "collectableSetCount": 3, "spawnTimer": [9, 1]})";
    ZivGameConstants::SeasonalEventRewardEventData = good;
    manager.applyRewards(good);
    ASSERT_EQ(manager.seasonalEventData.eventId, 5);

    const std::string refused = R"({"eventId": 9, "collectableSetCount": 0})";
    // The stored value already holds the refused document when applyRewards runs, so leaving it
    // alone is not enough: applyRewards must write the last good one back.
    ZivGameConstants::SeasonalEventRewardEventData = refused;
    manager.applyRewards(refused);
    EXPECT_EQ(manager.seasonalEventData.eventId, 5);
    EXPECT_EQ(ZivGameConstants::SeasonalEventRewardEventData.get(), good)
        << "the next start applies the last good document, not the refused one";
}

TEST_F(Seasonal, TheClipboardCopyIsAServedDocumentThatGivesTheSameEventBack) {
    const SeasonalEventData data = tenTwentyThirty();
    data.CopyJSONToClipBoard();
    const std::string copied = services.device().clipboard();
    EXPECT_TRUE(copied.starts_with(R"({"eventId":4,"rewards":[{"CollecablesRequired":10,"crateType":0,"rewards":[)"))
        << copied;
    SeasonalEventData other = tenTwentyThirty();
    // Moves the second event away from the first in id, set count, intervals and first milestone.
    // Without this the round trip would pass even if SetRewardsJson changed nothing, which the
    // ASSERT_NE below guards against.
    ASSERT_TRUE(other.SetRewardsJson(
        R"({"eventId": 1, "collectableSetCount": 1, "spawnTimer": [30, 30], "rewards": [{"CollecablesRequired": 3}]})",
        isCar));
    ASSERT_NE(other.GetJson(), copied);
    ASSERT_TRUE(other.SetRewardsJson(copied, isCar));
    EXPECT_EQ(other.GetJson(), copied);
}

TEST_F(Seasonal, IntervalsCycleAfterTheFirstAndTooFewAnswerFiveSeconds) {
    SeasonalEventData data = tenTwentyThirty();
    // With intervals 7, 3 and 4, the first-time interval is 5 until GetTimer has been called once,
    // and 7 from then on. The order of these calls is therefore part of what is tested.
    EXPECT_EQ(data.getFtueSpawnTimer(), 5) << "before the cycle starts";
    EXPECT_EQ(data.GetTimer(), 3);
    EXPECT_EQ(data.getFtueSpawnTimer(), 7);
    EXPECT_EQ(data.GetTimer(), 4);
    EXPECT_EQ(data.GetTimer(), 3) << "entry 0 never comes round again";
    data.resetTimers();
    EXPECT_EQ(data.GetTimer(), 3);

    // The intervals are replaced as a whole, so leaving them out does not keep the old ones, and
    // both getters then answer 5.
    ASSERT_TRUE(data.SetRewardsJson(R"({"eventId": 4})", isCar));
    EXPECT_TRUE(data.spawnTimer.empty()) << "a document without intervals empties them";
    EXPECT_EQ(data.GetTimer(), 5);
    EXPECT_EQ(data.getFtueSpawnTimer(), 5);
}

TEST_F(Seasonal, TheManagerDrawsTheRunningEventsIntervalsAndStartsThemAgainWhenReset) {
    startManager(tenTwentyThirty());
    EXPECT_EQ(SeasonalEventManager::GetSpawnTimer(), 3);
    // Without the reset the second draw would be 4, so getting 3 again shows that the static call
    // reached the running event's cycle.
    SeasonalEventManager::ResetSpawnTimer();
    EXPECT_EQ(SeasonalEventManager::GetSpawnTimer(), 3) << "the cycle starts again";
    EXPECT_EQ(SeasonalEventManager::GetSpawnTimer(), 4);
}

TEST_F(Seasonal, ANewIdStartsTheEventAgainAndBadSavesReadAsNothing) {
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    EXPECT_EQ(SavedAt<int>{"SeasonalEventeventId"}.get(), 4);
    // One pick-up adds collectableSetCount, so the saved count becomes 2 rather than 1.
    manager.IncrementCollectableCollected();
    manager.RewardClaimed(Crate::SILVER);
    // Claiming silver a second time is recorded again, not merged, which gives the saved list
    // "0,0".
    manager.RewardClaimed(Crate::SILVER);
    manager.RewardPopupShown(Crate::GOLD);
    manager.seasonalEventProgression.SaveProgression();
    EXPECT_EQ(SavedAt<int>{"SeasonalCollectablesCollected"}.get(), 2);
    EXPECT_EQ(SavedAt<std::string>{"SeasonalEventrewardsClaimed"}.get(), "0,0");
    EXPECT_EQ(SavedAt<std::string>{"SeasonalEventrewardsshown"}.get(), "1");
    EXPECT_EQ(SavedAt<std::string>{"SeasonalEventActualCarName"}.get(), "Coach");

    SeasonalEventData next = tenTwentyThirty();
    // Id 8 differs from the saved 4, so loading clears the count and the claims. The document
    // names no rewards, so the coach set up before stays and its colour 2 is the one unlocked.
    ASSERT_TRUE(next.SetRewardsJson(R"({"eventId": 8, "spawnTimer": [1, 2]})", isCar));
    manager.seasonalEventData = next;
    manager.seasonalEventProgression.TryLoadingProgression(next);
    EXPECT_EQ(SeasonalEventManager::GetCollecablesCollected(), 0);
    EXPECT_EQ(SavedAt<std::string>{"SeasonalEventrewardsClaimed"}.get(), "");
    EXPECT_TRUE(keys::colorUnlocked("hm_bus_004", 2)) << "the coach's colour is given in advance";

    SavedAt<int>{"SeasonalCollectablesCollected"} = 5;
    manager.seasonalEventProgression.TryLoadingProgression(next);
    EXPECT_EQ(manager.seasonalEventProgression.ColleablesCollected(), 5) << "the same id keeps its saved count";
    // A negative saved count is read as zero, both through the static getter and on the
    // progression itself.
    SavedAt<int>{"SeasonalCollectablesCollected"} = -7;
    manager.seasonalEventProgression.TryLoadingProgression(next);
    EXPECT_EQ(SeasonalEventManager::GetCollecablesCollected(), 0);
    EXPECT_EQ(manager.seasonalEventProgression.ColleablesCollected(), 0);
    // A stored 2 means night, while values outside the range on either side, -1 and 9, fall back
    // to day.
    for (const auto& [stored, mode] : {std::pair{2, LightMode::Night}, {-1, LightMode::Day}, {9, LightMode::Day}}) {
        services.preferences().setInt("OpenWorldMapNightMode", stored);
        EXPECT_EQ(kb::SeasonalEvent::GetMapMode(), mode) << stored;
    }
}

TEST_F(Seasonal, SwitchedOffTheEventCountsAsOverAndSwitchedOnItEndsWithTheGrandPrize) {
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    // Nothing has been claimed yet; the answer is true purely because the event is switched off,
    // and that also closes its link.
    EXPECT_TRUE(manager.IsActualMegaRewardClaimed());
    EXPECT_FALSE(links::isSeasonalEventOpen());
    seasonalEventState().DisableSeasonalEvent = false;
    EXPECT_TRUE(links::isSeasonalEventOpen());
    // Claiming grand alone ends the event. The count is still 0 and neither silver nor gold was
    // claimed.
    manager.RewardClaimed(Crate::GRAND);
    EXPECT_TRUE(manager.IsActualMegaRewardClaimed());
    EXPECT_FALSE(links::isSeasonalEventOpen());
}

TEST_F(Seasonal, APickUpOffersTheLastMilestoneReachedOnceItsPopupWasNotShown) {
    seasonalEventState().DisableSeasonalEvent = false;
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    std::vector<Crate> offered;
    SeasonalMilestones::ClaimRewardUI = [&](Crate crate) { offered.push_back(crate); };
    // Ten pick-ups of two items reach 20. The fifth brings the count to 10 and offers silver, the
    // sixth to ninth offer nothing because silver's popup was already shown, and the tenth offers
    // gold.
    for (int pickUp = 0; pickUp < 10; ++pickUp) {
        manager.IncrementCollectableCollected();
        SeasonalMilestones::checkAfterPickUp(manager);
    }
    // The hook refers to the local vector, so it is cleared before that vector goes out of scope.
    SeasonalMilestones::ClaimRewardUI = nullptr;
    runFrames(2);
    EXPECT_EQ(offered, (std::vector{Crate::SILVER, Crate::GOLD})) << "silver at 10, then gold at 20, not silver";
    EXPECT_TRUE(manager.isRewardPopupShown(Crate::SILVER));
    EXPECT_TRUE(logged("unlock_item", {"item_category=premium", "source=ingame"}));
}

/// The collectible on the plain: a spawner riding with the car that puts it at points 1.6 m up, as the map's.
class SeasonalPickUps : public Seasonal {
protected:
    void enter(const std::vector<Vec3>& points) {
        // Long enough that no blueprint turns up during the 20 seconds the first test waits; a
        // test that wants one lowers this value later.
        RBPAppearingTimeOut = 60;
        FreeDrive_Destruct_Time = 15;
        // The points are captured by value, so the setup does not depend on how long the caller's
        // list lives.
        loadLevel(1, 0, [points](Scene& scene, GameManager&) {
            findObject("Ground")->setLayer(TERRAIN_AND_ROAD_LAYER);
            for (const Vec3& at : points) {
                Object& point = scene.add("Star Point", at + Vec3{0, 1.6f, 0});
                point.setTag(StarSpawner::kPointTag);
                // A trigger can be detected without blocking the car, which matters for the point
                // placed right where the car stands.
                point.add<SphereCollider>(0.5f).setTrigger(true);
            }
            scenes::addStarSpawner(scene, Template::load(scenes::kSeasonalCollectibleTemplate));
        });
        runFrames(3);
    }
    // Gives the first collectible still in the scene, or null when there is none. It reads the
    // spawner's instance, so enter() has to come first.
    static Object* live() {
        // The list may keep references to collectibles that are already gone; those test as false
        // and are skipped.
        for (const Ref<Object>& star : StarSpawner::instance->spawnedStars)
            if (star) return star.get();
        return nullptr;
    }
};

TEST_F(SeasonalPickUps, SwitchedOffOnlyBlueprintsComeAndOnePaysItsBlueprints) {
    startManager(tenTwentyThirty());
    // The point lies 30 m to the side, so the car does not pick the blueprint up and its fall,
    // bobbing and removal can be watched.
    enter({{30, 0, 0}});
    // Twenty seconds is well past the intervals of 7, 3 and 4, so an event that was running would
    // have dropped something by now.
    runSeconds(20);
    EXPECT_EQ(live(), nullptr) << "no seasonal collectible while the event is off";
    RBPAppearingTimeOut = 2;
    ASSERT_TRUE(runUntil([] { return live() != nullptr; }, 3));
    Object& blueprint = *live();
    ASSERT_TRUE(runUntil([&] { return findObject("Blueprint") && findObject("Blueprint")->activeInHierarchy(); }, 2))
        << "it falls, then shows as a blueprint";
    EXPECT_FALSE(isRbPCollectible) << "the next is an ordinary one";
    EXPECT_NEAR(blueprint.position().y, 1, 0.15f);
    // The limits start the wrong way round so that the first frame sets them both. A child resting
    // at 0 would give a spread of 0 and fail the check below.
    float lowest = 1, highest = -1;
    for (int frame = 0; frame < 70; ++frame) {
        runFrames();
        lowest = std::min(lowest, blueprint.child(0).localPosition().y);
        highest = std::max(highest, blueprint.child(0).localPosition().y);
    }
    EXPECT_NEAR(blueprint.localScale().x, 1, 1e-3) << "grown into view";
    EXPECT_GT(highest - lowest, 0.4f) << "bobbing";
    EXPECT_TRUE(runUntil([] { return live() == nullptr; }, 16)) << "gone 15 s after it came down";
}

TEST_F(SeasonalPickUps, TouchingABlueprintPaysOneAndAnOrdinaryOneCreditsTheEvent) {
    seasonalEventState().DisableSeasonalEvent = false;
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    int hits = 0;
    SeasonalEventCollectiblePickup::SeasonalCollectibleHit.subscribe(&manager, [&] { ++hits; });
    // The point is at the car's own position, so whatever drops there is collected without
    // driving.
    enter({{0, 0, 0}});
    runSeconds(1.5); // the remote values, and the starting blueprints, come in first
    const int blueprints = ScoreManager::GetRBPBalance();
    RBPAppearingTimeOut = 1;
    ASSERT_TRUE(runUntil([&] { return ScoreManager::GetRBPBalance() == blueprints + 1; }, 4));
    runFrames(2);
    EXPECT_TRUE(logged("collectibles_collected", {"item_name=rare_bps"}));
    // A blueprint pays into the balance and leaves the event's count alone.
    EXPECT_EQ(SeasonalEventManager::GetCollecablesCollected(), 0);

    // Puts the next blueprint far beyond the wait below, and restarts its timer so the short
    // timeout set earlier no longer counts. The next thing to drop is then an ordinary
    // collectible.
    RBPAppearingTimeOut = 600;
    StarSpawner::instance->ResetRbpTimer();
    ASSERT_TRUE(runUntil([] { return SeasonalEventManager::GetCollecablesCollected() == 2; }, 12))
        << "the first-time interval, then one falls on the car";
    runFrames(2);
    // Counted over both pick-ups, so a single hit shows that the blueprint did not raise the
    // event.
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(logged("collectibles_collected", {"item_name=ow_collectible"}));
    EXPECT_EQ(ScoreManager::GetRBPBalance(), blueprints + 1);
}

} // namespace
} // namespace kb

namespace kb {
namespace {

/// The bar as the HUD lays it out, its slider 420 units wide, over a manager of milestones at 10, 20 and 30.
class SeasonalBar : public Seasonal {
protected:
    // Builds a new HUD at each call and returns its bar, which belongs to that HUD. The search
    // includes inactive objects, so a bar that is hidden is still found.
    SeasonalEventProgressBar& makeBar() {
        Object& root = Object::create("HUD");
        ui::screen(root, {scenes::seasonalProgressBar("SeasonalEventProgressBar")});
        return *root.getInChildren<SeasonalEventProgressBar>(Search::IncludeInactive);
    }
};

TEST_F(SeasonalBar, SwitchedOffItHidesItselfAndOnItCountsEachPickUp) {
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    SeasonalEventProgressBar& off = makeBar();
    runFrames();
    EXPECT_FALSE(off.object().activeInHierarchy()) << "the event is over";

    seasonalEventState().DisableSeasonalEvent = false;
    // A second bar is made because the first one has already hidden itself.
    SeasonalEventProgressBar& bar = makeBar();
    runFrames();
    ASSERT_TRUE(bar.object().activeInHierarchy());
    EXPECT_EQ(bar.count->text(), "<color=#FFFFFF>Collect 30</color>");
    EXPECT_FLOAT_EQ(bar.slider->value, 0);
    // A third and two thirds along, less 10.
    EXPECT_NEAR(bar.silverMilestone->object().require<ui::Element>().anchoredPosition().x, 130, 0.01);
    EXPECT_NEAR(bar.goldMilestone->object().require<ui::Element>().anchoredPosition().x, 270, 0.01);

    for (int pickUp = 0; pickUp < 7; ++pickUp) {
        manager.IncrementCollectableCollected();
        // There is no collectible in this scene, so the signal that makes the bar redraw is raised
        // by hand after each credit.
        SeasonalEventCollectiblePickup::SeasonalCollectibleHit.raise();
    }
    EXPECT_EQ(bar.count->text(), "<color=#FFCC00>14</color>/30");
    // Every milestone takes 0.33 of the slider whatever its size. At 14 the silver part is full
    // and gold is (14 - 10) / (20 - 10) = 0.4 of the way, giving about 0.462.
    EXPECT_NEAR(bar.slider->value, 0.33f + 0.33f * 0.4f, 1e-5);
    // Silver was passed at 10 but not claimed, and the tick marks a claim, not a milestone
    // reached.
    EXPECT_FALSE(bar.silverMilestone->claimedImage->activeSelf());
    manager.RewardClaimed(Crate::SILVER);
    SeasonalEventProgressBar::UpdateUI.raise();
    EXPECT_TRUE(bar.silverMilestone->claimedImage->activeSelf());
}

TEST_F(SeasonalBar, TheBarOffersTheFirstMilestoneNotClaimedEvenOnceShown) {
    seasonalEventState().DisableSeasonalEvent = false;
    SeasonalEventManager& manager = startManager(tenTwentyThirty());
    // Eleven pick-ups make 22, past both silver and gold, with silver shown but not claimed. The
    // bar goes by claims and offers silver, where the check after a pick-up goes by popups shown
    // and takes the last milestone reached.
    for (int pickUp = 0; pickUp < 11; ++pickUp) manager.IncrementCollectableCollected();
    manager.RewardPopupShown(Crate::SILVER);
    std::vector<Crate> offered;
    SeasonalMilestones::ClaimRewardUI = [&](Crate crate) { offered.push_back(crate); };
    makeBar().checkMilestonesAndClaim();
    SeasonalMilestones::ClaimRewardUI = nullptr;
    EXPECT_EQ(offered, (std::vector{Crate::SILVER}));
}

TEST(SeasonalTablet, OnlyALargeAndroidScreenIsATablet) {
    // The first two rows differ only in density: the same pixels measure about 9.2 inches across
    // the diagonal at 240 dpi and 5 inches at 440. The last row comes to about 12.3 inches and is
    // still refused, so the diagonal in inches is not the sole condition.
    for (const auto& [width, height, dpi, android, tablet] : {
             std::tuple{1920, 1080, 240.f, true, true},
             {1920, 1080, 440.f, true, false},
             {1920, 1080, 240.f, false, false},
             {780, 600, 80.f, true, false},
         })
        EXPECT_EQ(SeasonalEventProgressBar::IsTablet(width, height, dpi, android), tablet) << dpi;
}

} // namespace
} // namespace kb
