/*
 * Checks the combo run, a list of levels of several kinds whose stars add up to milestone crates
 * and a grand car. The first cases test the data: the shipped document, the documents that must be
 * refused, and rewards served as JSON. The next follow saved progress, which startManager loads
 * from the "ComboEvent" keys, so a case must plant saved values before calling it. The last ones
 * look at the run's neighbours: the name used in reports, a trip's next button and the intro's
 * play and later choices. Several of them change shared state such as the running event type and
 * LevelFlow's link.
 */
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/level_kinds.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/level/level_flow.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/services/service_links.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/scenes.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "support/game_data_test.hpp"
#include "support/make_component.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <set>

namespace kb {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;
using Crate = RewardCrateType;
using Pay = MilestoneRewardType;

// The fleet is registered on construction because isCar finds a car by its template. Without that
// step every car name would look unknown and good documents would be refused.
class ComboEvent : public GameDataTest {
protected:
    ComboEvent() { scenes::registerFleet(); }

    // Passed to the readers as their test of a car name, so that they need no knowledge of
    // templates themselves.
    static bool isCar(const std::string& car) { return static_cast<bool>(Template::find("CarsPrefab/" + car)); }

    /// A run of three levels: silver at 2 stars, gold at 4, grand at 9 with a bus in colour 2 and blueprints.
    static ComboEventData threeLevels() {
        ComboEventData data;
        data.eventId = 6;
        data.eventName = "combo_test";
        // Three levels at three stars each hold nine stars, exactly what the grand milestone below
        // asks for. Level ids count from one.
        for (int id = 1; id <= 3; ++id)
            data.levelData.push_back({.eventType = SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT,
                                      .subEventType = Sub::BUS_PARKING,
                                      .levelToLoad = id});
        data.rewardData = MilestoneList({
            {.required = 2, .crateType = Crate::SILVER, .rewards = {{.type = Pay::COINS, .rewardCount = 100}}},
            {.required = 4,
             .crateType = Crate::GOLD,
             .rewards = {{.type = Pay::COINS, .rewardCount = 200}, {.type = Pay::RBP, .rewardCount = 3}}},
            {.required = 9,
             .crateType = Crate::GRAND,
             .rewards = {{.type = Pay::VEHICLE, .carToReward = "hm_bus_010", .colorNo = 2},
                         {.type = Pay::RBP, .rewardCount = 20}}},
        });
        return data;
    }

    // The manager is set up by hand: the data first, then the id and prize car of the run in
    // progress, and the saved progress last. TryLoadingProgression needs the earlier two in place,
    // since an id that differs from the data's means a new run and wipes the stars.
    ComboEventManager& startManager(const ComboEventData& data) {
        ComboEventManager& manager = make<ComboEventManager>();
        manager.comboEventData = data;
        manager.progression.eventId = data.eventId;
        manager.progression.car = data.rewardData.megaRewardCar();
        manager.progression.TryLoadingProgression(data);
        return manager;
    }

    // Reads the saved text and not the manager's memory, so a change that was never saved fails
    // the checks.
    static std::string stars() { return SavedAt<std::string>{"ComboEventstarsEarned"}; }
    static int levelsPlayed() { return SavedAt<int>{"ComboEventlevelsPlayed"}; }
};

// Finds a document of the safari pack beside the assets folder. canonical resolves links before
// parent_path climbs, so the climb starts from the real folder; it throws if the folder does not
// exist.
Json packDocument(const std::string& name) {
    const auto pack = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
    return Json::parse(*readFile(pack / name), name);
}

TEST_F(ComboEvent, ShippedRunCoversEveryKindWithinItsStarsAndAGrandCarNoOtherPrizeGives) {
    const ComboEventData& data = ComboEventManager::shipped();
    EXPECT_GT(data.levelData.size(), 10u);
    EXPECT_EQ(data.comboEventType, SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT);
    std::set<Sub> kinds;
    for (const ComboLevelData& level : data.levelData) kinds.insert(level.subEventType);
    // Compared as whole sets, so a kind that has dropped out fails and so does one that was never
    // planned for.
    EXPECT_EQ(kinds, (std::set{Sub::BUS_PARKING, Sub::SCHOOL_TRIP, Sub::PREMIUM_TRIP, Sub::SAFARI_JOB,
                               Sub::SAFARI_TOURS, Sub::SAFARI_BUS_PARKING}));

    std::vector<Crate> order;
    for (const Milestone& milestone : data.rewardData.all()) order.push_back(milestone.crateType);
    EXPECT_EQ(order, (std::vector{Crate::SILVER, Crate::GOLD, Crate::SUPREME_PRIZE, Crate::GRAND}));
    // A level gives three stars at most. A top milestone above three times the number of levels
    // could never be reached.
    EXPECT_LE(data.rewardData.GetMaxRequired(), 3 * static_cast<int>(data.levelData.size()));
    for (const Milestone& milestone : data.rewardData.all()) {
        const bool grand = milestone.crateType == Crate::GRAND;
        // Each crate but the grand one must pay coins, and the grand one must pay none.
        EXPECT_EQ(data.rewardData.GetCoinsCount(milestone.crateType) > 0, !grand) << nameOf(milestone.crateType);
        EXPECT_TRUE(grand || milestone.rewards.size() == 1 || milestone.rewards.size() == 2);
    }
    const MegaRewardCar car = data.rewardData.megaRewardCar();
    EXPECT_TRUE(isCar(car.car));
    // A prize car needs a colour or a decal of its own, numbered from nought; a negative number in
    // both would leave it a plain car.
    EXPECT_TRUE(car.colorNo >= 0 || car.decalNo >= 0);
    EXPECT_GT(data.rewardData.GetRbpsCount(Crate::GRAND), 0);

    // The safari's levels name missions of the pack's documents, which come with it.
    const std::pair<Sub, const char*> documents[] = {{Sub::SAFARI_JOB, "ZooJobsEventData.json"},
                                                     {Sub::SAFARI_TOURS, "ZooTourEventData.json"},
                                                     {Sub::SAFARI_BUS_PARKING, "SafariBusParking_Data.json"}};
    for (const auto& [kind, name] : documents) {
        std::set<int> ids;
        for (const Json& event : packDocument(name)["_levelsData"].items()) ids.insert(event["eventId"].asInt());
        // Reads as "if the level is of this kind, its id is in this document". Levels of other
        // kinds pass untested and meet their own document in another round.
        for (const ComboLevelData& level : data.levelData)
            EXPECT_TRUE(level.subEventType != kind || ids.contains(level.levelToLoad)) << name;
    }
}

TEST_F(ComboEvent, EveryPopupKeyAndKindNameHasItsTextInEveryLanguage) {
    const ComboEventData& data = ComboEventManager::shipped();
    // The names of the six kinds are written out, and the rest come from the run's own
    // localisation data.
    std::vector<std::string> keys{"bus_parking", "school_trip",  "premium_trip",
                                  "safari_job",  "safari_tours", "safari_bus_parking"};
    for (const std::string* key : data.localisationData.keys()) keys.push_back(*key);
    // Fifteen keys must come from the data to make 21 with the six above. The count catches a key
    // that is no longer listed, which the loop below could not miss on its own.
    EXPECT_EQ(keys.size(), 21u);
    for (const std::string& language : Localisation::languages()) {
        ASSERT_TRUE(Localisation::trySetLanguage(language));
        for (const std::string& key : keys) EXPECT_TRUE(Localisation::has(key)) << language << " " << key;
    }
}

TEST_F(ComboEvent, AssetIsRefusedForALevelTheRunCannotStartOrAnEventThatIsMissing) {
    // Wraps one level in a document that is otherwise acceptable. The texts are taken from the
    // shipped asset so that they cannot cause the refusal, and the doubled braces are how fmt
    // writes a single one.
    const auto withLevel = [](const std::string& level) {
        return Json::parse(
            fmt::format(R"({{"eventId": 1, "comboEventType": 3, "eventName": "c", "vehicleToRewardIcon": "",
                "levelData": [{}],
                "rewardData": [{{"starsRequired": 1, "rewardIcon": "", "crateType": "SILVER", "rewards": []}},
                               {{"starsRequired": 2, "rewardIcon": "", "crateType": "GOLD", "rewards": []}}],
                "localisationData": {}}})",
                        level, Assets::json(ComboEventData::kAssetName)["localisationData"].dump()),
            "combo");
    };
    // Takes the place of the lookup of real events: ids up to 5 exist, each with levels 1 and 2.
    const auto exists = [](Sub, int eventId, int levelNo) { return eventId <= 5 && levelNo <= 2; };
    // Shows that the wrapper itself is accepted at the very edge of exists (5 and 2). The refusals
    // below can then only come from their level.
    EXPECT_NO_THROW(ComboEventData::read(
        withLevel(R"({"eventType": 1, "subEventType": "SCHOOL_TRIP", "levelIcon": "", "levelToLoad": 5,
                     "subLevelToLoad": 2})"),
        exists, isCar));
    // The first three rows pair a kind with an event type the run cannot start. The next two ask
    // for event 6 and sub-level 3, which exists turns down. The last one passes exists (1 <= 5, 2
    // <= 2) and is still refused, so a bus parking level may not name a second sub-level.
    for (const char* bad : {
             R"({"eventType": 1, "subEventType": "STUNT", "levelIcon": "", "levelToLoad": 1})",
             R"({"eventType": 1, "subEventType": "SAFARI_JOB", "levelIcon": "", "levelToLoad": 1})",
             R"({"eventType": 2, "subEventType": "BUS_PARKING", "levelIcon": "", "levelToLoad": 1})",
             R"({"eventType": 1, "subEventType": "BUS_PARKING", "levelIcon": "", "levelToLoad": 6})",
             R"({"eventType": 1, "subEventType": "PREMIUM_TRIP", "levelIcon": "", "levelToLoad": 1,
                 "subLevelToLoad": 3})",
             R"({"eventType": 1, "subEventType": "BUS_PARKING", "levelIcon": "", "levelToLoad": 1,
                 "subLevelToLoad": 2})",
         })
        EXPECT_THROW(ComboEventData::read(withLevel(bad), exists, isCar), DocumentError) << bad;
}

TEST_F(ComboEvent, ServedRewardsApplyWholeOrNotAtAll) {
    ComboEventData data = threeLevels();
    // Served milestones are matched to the run's by position. The first gets 3 stars and a payment
    // of 8.9 blueprints, the second 5 stars, and the third is not mentioned.
    ASSERT_TRUE(data.SetRewardsJson(R"({"eventId": 7, "comboEventType": 1,
        "rewards": [{"starsRequired": 3, "rewards": [{"comboRewardType": 1, "rewardCount": 8.9}]},
                    {"starsRequired": 5, "crateType": 1}]})",
                                    isCar));
    EXPECT_EQ(data.eventId, 7);
    EXPECT_EQ(data.comboEventType, SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT);
    // A milestone without a crate type is a silver one; payments are cut to whole numbers.
    EXPECT_EQ(data.rewardData.all()[0].crateType, Crate::SILVER);
    EXPECT_EQ(data.rewardData.GetRbpsCount(Crate::SILVER), 8);
    // The silver crate had 100 coins. A served list of rewards replaces the old one and does not
    // add to it.
    EXPECT_EQ(data.rewardData.GetCoinsCount(Crate::SILVER), 0);
    EXPECT_EQ(data.rewardData.all()[1].required, 5);
    EXPECT_EQ(data.rewardData.GetMaxRequired(), 9) << "a document changes only what it names";
    ASSERT_TRUE(data.SetRewardsJson("", isCar));
    EXPECT_EQ(data.eventId, 7);

    // Each object here also carries eventId 9, so a reader that writes fields as it goes would
    // leave that id behind. The rows with four milestones, or with a crate type that does not fit
    // its position, show that a document may not change the shape of the run. In the last row the
    // first two milestones fit and the fault comes only in the third, when a careless reader would
    // have applied the others.
    for (const char* bad : {
             "[1, 2]",
             "{not json",
             R"({"eventId": 9, "comboEventType": 2})",
             R"({"eventId": 9, "rewards": [{}, {}, {}, {}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 1, "rewards": [{}, {}, {}]}]})",
             R"({"eventId": 9, "rewards": [{"crateType": 4}]})",
             R"({"eventId": 9, "rewards": [{"crateType": 1}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 0}]})",
             R"({"eventId": 9, "rewards": [{}, {"crateType": 1},
                 {"crateType": 2, "rewards": [{"comboRewardType": 2, "carToReward": "no_such_bus"}]}]})",
         }) {
        // A fresh copy for each row, so that one row's damage cannot hide or cause a failure in
        // the next.
        ComboEventData refused = data;
        EXPECT_FALSE(refused.SetRewardsJson(bad, isCar)) << bad;
        EXPECT_EQ(refused.eventId, 7) << bad;
        EXPECT_EQ(refused.rewardData.GetMaxRequired(), 9) << bad;
        EXPECT_EQ(refused.rewardData.all()[0].crateType, Crate::SILVER) << bad;
        EXPECT_EQ(refused.rewardData.all()[1].crateType, Crate::GOLD) << bad;
    }
}

TEST_F(ComboEvent, MilestoneQueries) {
    const MilestoneList milestones({
        {.required = 2,
         .crateType = Crate::SILVER,
         .rewards = {{.type = Pay::COINS, .rewardCount = 10}, {.type = Pay::COINS, .rewardCount = 30}}},
        {.required = 5, .crateType = Crate::GOLD},
        {.required = 8,
         .crateType = Crate::GRAND,
         .rewards = {{.type = Pay::COINS}, {.type = Pay::RBP}, {.type = Pay::VEHICLE, .carToReward = "big_bus"}}},
    });
    // The two coin lines are 10 and 30, and they are not summed to 40.
    EXPECT_EQ(milestones.GetCoinsCount(Crate::SILVER), 30) << "the last coins line";
    // The reward kinds are joined in list order, so reordering a crate's rewards changes this
    // string.
    EXPECT_EQ(milestones.GetRewardString(Crate::GRAND), "coins_rbp_vehicle");
    EXPECT_EQ(milestones.GetRewardString(Crate::GOLD), "");
    EXPECT_EQ(milestones.megaRewardCar().car, "big_bus");
    // A grand crate without a vehicle still gives an answer, with colour 0.
    EXPECT_EQ(MilestoneList({{.crateType = Crate::GRAND}}).megaRewardCar().colorNo, 0);
    // A crate type the list lacks gives -1, so the result must be tested before it is used as an
    // index.
    EXPECT_EQ(milestones.GetRewardIndex(Crate::SUPREME_PRIZE), -1);
    EXPECT_EQ(milestones.GetMegaRewardIndex(), 2);
    // Numbers past the known crates fall back to the last name, as 7 does.
    for (const auto& [crate, name] :
         {std::pair{0, "elite"}, {1, "premium"}, {2, "grand"}, {3, "supreme"}, {7, "supreme"}})
        EXPECT_EQ(GetRewardType(crate), name);
    // The bar gives its three stretches fixed ends at 0.33, 0.66 and 1, whatever the distance
    // between milestones, and fills evenly within each. With milestones at 2, 5 and 8, one star is
    // 0.33 * 1 / 2 = 0.165, and seven are 0.66 + 0.34 * (7 - 5) / (8 - 5). Counts past the last
    // milestone stay at 1.
    for (const auto& [count, fraction] :
         {std::pair{0, 0.f}, {1, 0.165f}, {2, 0.33f}, {5, 0.66f}, {7, 0.66f + 0.34f * 2 / 3}, {8, 1.f}, {20, 1.f}})
        EXPECT_NEAR(milestones.progressFraction(count), fraction, 1e-5) << count;
    EXPECT_EQ(joinNumbers({3, 0, 2}), "3,0,2");
    // Blanks, text and numbers that are no crate are dropped, and the order of what is left is
    // kept.
    EXPECT_EQ(readCrateList(",1,,x,-1,0,9"), (std::vector{Crate::GOLD, Crate::SILVER}));
}

TEST_F(ComboEvent, FirstStartSavesAnEmptyRunAndANewIdStartsItAgain) {
    ComboEventManager& manager = startManager(threeLevels());
    // A run with no saved stars is written out at once as a nought for each level.
    EXPECT_EQ(stars(), "0,0,0");
    EXPECT_EQ(SavedAt<int>{"ComboEventeventId"}.get(), 6);
    EXPECT_FALSE(keys::colorUnlocked("hm_bus_010", 2)) << "no reset on a first start under the set-up id";

    manager.AddStarsForLevel(1, 3);
    // Gold is claimed before silver to show that claims are saved in the order they were made. The
    // popup is reported twice below and saved once.
    manager.RewardClaimed(Crate::GOLD);
    manager.RewardClaimed(Crate::SILVER);
    manager.RewardPopupShown(Crate::SILVER);
    manager.RewardPopupShown(Crate::SILVER);
    EXPECT_EQ(SavedAt<std::string>{"ComboEventrewardsClaimed"}.get(), "1,0");
    EXPECT_EQ(SavedAt<std::string>{"ComboEventrewardsshown"}.get(), "0");

    ComboEventData next = threeLevels();
    // Only the id changes, so the reset that follows can have no other cause.
    next.eventId = 7;
    manager.progression.TryLoadingProgression(next);
    EXPECT_EQ(stars(), "0,0,0");
    EXPECT_EQ(levelsPlayed(), 0);
    EXPECT_TRUE(manager.progression.rewardsClaimedForRewardType.empty());
    EXPECT_TRUE(keys::colorUnlocked("hm_bus_010", 2)) << "the prize's colour is given in advance";
    EXPECT_EQ(ComboEventScore.get(), 3) << "a new run leaves the bar's last gain";
}

TEST_F(ComboEvent, SavedProgressIsFittedToTheRun) {
    // Each row gives the saved stars and levels played, then what they become. A short list is
    // filled with noughts and a long one cut to three. In "9,-4,x" the 9 comes down to 3, while
    // the negative and the text become 0. The levels played are held between 0 and 3 in the same
    // way.
    for (const auto& [saved, played, loaded, playedAfter] : {
             std::tuple{"3", 1, "3,0,0", 1},
             {"3,2,1,3,3", 5, "3,2,1", 3},
             {"9,-4,x", -2, "3,0,0", 0},
             {"", 0, "0,0,0", 0},
         }) {
        // The saved id matches the run's. With another id the progress would be wiped and not
        // fitted, and the rows would prove nothing.
        SavedAt<int>{"ComboEventeventId"} = 6;
        SavedAt<std::string>{"ComboEventstarsEarned"} = saved;
        SavedAt<int>{"ComboEventlevelsPlayed"} = played;
        ComboEventManager& manager = startManager(threeLevels());
        EXPECT_EQ(stars(), loaded) << saved;
        EXPECT_EQ(manager.GetLevelsPlayed(), playedAfter) << saved;
        // Destroyed at once, so the next row starts with one manager that loads from the saved
        // keys.
        manager.object().destroyNow();
    }
}

TEST_F(ComboEvent, StarsCountALevelPlayedOnceAndKeepTheBest) {
    ComboEventManager& manager = startManager(threeLevels());
    manager.AddStarsForLevel(2, 3);
    // Level numbers count from one, so level 2 fills the second place.
    EXPECT_EQ(stars(), "0,3,0");
    EXPECT_EQ(levelsPlayed(), 1);
    EXPECT_EQ(ComboEventScore.get(), 3);

    // Cleared by hand, so that the check below can tell a score left alone from one written again.
    ComboEventScore = 0;
    manager.AddStarsForLevel(2, 2);
    EXPECT_EQ(stars(), "0,3,0");
    EXPECT_EQ(ComboEventScore.get(), 0);

    // One star and then three on the same level: the best rises by 2, and the level counts as
    // played once.
    manager.AddStarsForLevel(1, 1);
    manager.AddStarsForLevel(1, 3);
    EXPECT_EQ(ComboEventScore.get(), 2) << "the gain, not the stars";
    EXPECT_EQ(levelsPlayed(), 2);

    // A level finished without stars counts as played each time, up to the run's length.
    for (int i = 0; i < 4; ++i) manager.AddStarsForLevel(3, 0);
    // Two levels had been played, so four more finishes would make six; the count stops at the
    // run's three.
    EXPECT_EQ(levelsPlayed(), 3);
    // The run has no level 4, so this changes nothing. The 7 on the next line is cut to the three
    // stars a level can hold.
    manager.AddStarsForLevel(4, 3);
    manager.AddStarsForLevel(3, 7);
    EXPECT_EQ(stars(), "3,3,3");
    EXPECT_EQ(manager.GetTotalStarsEarned(), 9);
}

TEST_F(ComboEvent, NameIsReportedInsideTheRunAndJustAfterIt) {
    using namespace ZivGameConstants;
    ComboEventManager& manager = startManager(threeLevels());
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    specialEventState().IsBackToOpenWEorldFromOpenWorldEvent = true;
    // The flag says the player has just come back from an event, but the running type is no longer
    // the run's. Only a caller that passes true accepts that state and gets the name.
    EXPECT_EQ(manager.GetComboEventName(false), "");
    EXPECT_EQ(manager.GetComboEventName(true), "combo_test");
    specialEventState().IsBackToOpenWEorldFromOpenWorldEvent = false;
    specialEventState().sPECIAL_EVENT_TYPE = manager.ComboEventType();
    EXPECT_EQ(manager.GetComboEventName(false), "combo_test");
    // The running type is shared state, so it is put back to none.
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
}

// Reports name the seasonal event while it runs, ahead of the run's name.
TEST_F(ComboEvent, ReportsNameTheSeasonalEventAheadOfTheRun) {
    using namespace ZivGameConstants;
    // The links have to be made before a name is asked for, because runningEventName reaches the
    // run and the seasonal event through them.
    registerLevelKinds();
    linkEventSelection();
    linkComboEvent();
    linkSeasonalEvent();
    const ComboEventManager& combo = startManager(threeLevels());
    make<SeasonalEventManager>();
    // Lets the newly made components start before they are asked.
    runFrames();
    specialEventState().sPECIAL_EVENT_TYPE = combo.ComboEventType();
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(links::runningEventName(false), "combo_test") << "the seasonal event is switched off";
    seasonalEventState().DisableSeasonalEvent = false;
    // An empty seasonal name would make the next comparison say little, so the test stops here if
    // there is none.
    ASSERT_FALSE(SeasonalEventManager::SpecialEventName().empty());
    EXPECT_EQ(links::runningEventName(false), SeasonalEventManager::SpecialEventName());
    gameMode = GameMode::School;
    EXPECT_EQ(links::runningEventName(false), "combo_test") << "no pick-ups in a lesson";
    // With no event type set, the run's name goes too. The lesson mode from above still keeps the
    // seasonal name away, so nothing is left to report.
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    EXPECT_EQ(links::runningEventName(false), "");
}

TEST_F(ComboEvent, GrandPrizeOwnershipAndLevelTexts) {
    ComboEventManager& manager = startManager(threeLevels());
    EXPECT_FALSE(manager.isMegaRewardVehicleIsOwned());
    // Ownership follows the car's own unlock and not the run's claims, so a car gained elsewhere
    // counts as owned too.
    ZivGameConstants::UnlockCar("hm_bus_010");
    EXPECT_TRUE(manager.isMegaRewardVehicleIsOwned());
    ASSERT_TRUE(Localisation::trySetLanguage("English"));
    EXPECT_EQ(manager.GetLevelTypeText(1), "Bus parking");
    // Level 9 is past the end of the run and gives an empty icon name, with no failure.
    EXPECT_EQ(manager.GetLevelIcon(9), "");
    // Before any stars are earned, only the first level is open.
    EXPECT_TRUE(manager.isLevelOpen(1));
    EXPECT_FALSE(manager.isLevelOpen(2));
}

} // namespace
} // namespace kb

namespace kb {
namespace {

// A trip's next inside the run leads back to the run's list: it says so, on the run's face; outside, the trip's own.
TEST_F(ComboEvent, ATripsNextInsideTheRunWearsTheRunsFace) {
    scenes::registerAll();
    Object& made = Template::load(kTripInterimScreen).instantiate();
    SpecialEventInterimScreen& screen = *made.get<SpecialEventInterimScreen>();
    ASSERT_TRUE(screen.trip.nextTripIcon);
    const ui::Text& label = *screen.bottomButtonsPanel->nextLevelButton->object().getInChildren<ui::Text>();
    // The link is static and shared, so the old one is kept and put back at the end. The checks
    // that can leave the test early come before it is replaced.
    const Link<bool()> before = LevelFlow::isRunsLevel;
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run);
        LevelFlow::isRunsLevel = [run] { return run; };
        // Both rounds pass the same key. Inside the run it is set aside for the run's own text,
        // and outside it is used as given.
        PremiumTripEnd::labelNextTrip(screen, "Openworld.Levelendscreen.Text6");
        runFrames(1);
        EXPECT_EQ(screen.trip.nextTripIcon->sprite.icon, run ? ui::Icon::Star : ui::Icon::Play);
        EXPECT_EQ(label.text(),
                  Localisation::text(run ? "InterimScreen.Next.Button" : "Openworld.Levelendscreen.Text6"));
    }
    LevelFlow::isRunsLevel = before;
}

} // namespace
} // namespace kb

namespace kb {
namespace {

TEST(ComboIntroHost, PlayTakesTheRunsTypeOnceAndLaterIsTheRunsOnce) {
    int laters = 0;
    IntroHosts::serve({.playsAs = SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT, .later = [&laters] { ++laters; }});
    // Asking for the type uses up the whole offer, the later action included, which is why
    // takeLater finds nothing afterwards.
    EXPECT_EQ(IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT), SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT);
    // Served once: the next intro plays its own kind.
    EXPECT_EQ(IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT), SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    EXPECT_FALSE(IntroHosts::takeLater());

    IntroHosts::serve({.playsAs = SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT, .later = [&laters] { ++laters; }});
    // The other way round: taking later runs its action and uses up the offer, so the type asked
    // for at the end comes back unchanged.
    EXPECT_TRUE(IntroHosts::takeLater());
    EXPECT_FALSE(IntroHosts::takeLater());
    // Two offers were served but only one action has run; the first was dropped when its type was
    // taken.
    EXPECT_EQ(laters, 1);
    EXPECT_EQ(IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::SAFARI_EVENT), SPECIAL_EVENT_TYPE::SAFARI_EVENT);
}

} // namespace
} // namespace kb
