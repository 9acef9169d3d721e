/*
 * Checks which ways of getting or driving a car GarageOffer::of derives from its record, and what
 * a GarageButton leaves behind when it opens the garage. The offer tests build a record with
 * car(), set the saved keys and run flags that the offer depends on, and compare the result as a
 * string of letters from ways(). That state is global and outlives a single call, so cases that
 * share it put it back before the next one. The door test loads a scene and then reads the origin
 * flags, the running event and the logged events.
 */
#include "engine/core/scene.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::SizeIs;

using GaragePartsTest = GameDataTest;

// All records share the name test_car, so ownership set under that key applies to whichever record
// a test builds. A test about a particular car must change _CarName itself.
_DynamicCarProperties car(VehicleCategory category, bool coins, bool blueprints, bool videos, bool testDrive) {
    _DynamicCarProperties record;
    record._CarName = "test_car";
    record._CarCategory = category;
    record._UnlockByCoin = coins;
    record._UnlockByBluePrints = blueprints;
    record._UnlockByAds = videos;
    record._IsTestDrive = testDrive;
    record._AdsValue = 3;
    return record;
}

/// The ways shown, as letters: coins, blueprints, video, select, test drive by videos, test drive free.
std::string ways(const GarageOffer& offer) {
    std::string shown;
    // Letters are added in the order of this table, so expected strings must follow it: select
    // with a video test drive reads "st", never "ts". An offer with no way on gives an empty
    // string.
    for (const auto& [on, letter] : {std::pair{offer.coins, 'c'},
                                     {offer.blueprints, 'b'},
                                     {offer.video, 'v'},
                                     {offer.select, 's'},
                                     {offer.testDriveVideo, 't'},
                                     {offer.testDriveFree, 'f'}})
        if (on) shown += letter;
    return shown;
}

TEST_F(GaragePartsTest, TheHudOffersTheWaysOfTheCarsRecordThatTheTuningShows) {
    struct Case {
        const char* name;
        _DynamicCarProperties record;
        // May be empty, which leaves the case on the defaults that the loop sets.
        std::function<void()> given;
        std::string expected;
    };
    // The flags after the category are coins, blueprints, videos and test drive. The SUV and the
    // FREE car with the same flags differ while VideoUnlockVisibility is 0: the SUV gives "st",
    // the FREE car still shows its video.
    const Case cases[] = {
        {"owned", car(VehicleCategory::SPORTS, true, true, false, false), [] { keys::carOwned("test_car") = true; },
         "s"},
        {"for coins or blueprints", car(VehicleCategory::SPORTS, true, true, false, false), {}, "cb"},
        {"with the coin price hidden by the tuning", car(VehicleCategory::SPORTS, true, true, false, false),
         [] { CoinBuyVisibility = 0; }, "b"},
        // Videos are not shown by default, so the car falls back on drive, and offers its test drive.
        {"for videos, test-drivable", car(VehicleCategory::SUV, false, false, true, true), {}, "st"},
        {"the same with the all-access pass", car(VehicleCategory::SUV, false, false, true, true),
         [] { AllAccessPassOwned = true; }, "sf"},
        {"for videos, shown", car(VehicleCategory::SUV, false, false, true, false), [] { VideoUnlockVisibility = 1; },
         "v"},
        {"free for videos", car(VehicleCategory::FREE, false, false, true, true), {}, "v"},
        {"free and owned", car(VehicleCategory::FREE, false, false, true, true),
         [] { keys::carOwned("test_car") = true; }, "s"},
    };
    for (const Case& each : cases) {
        // Undoes what the case before left behind. Without the erase, the first case's ownership
        // would carry over and the second would read "s" instead of "cb". The defaults go in
        // before given runs, so that it can override them.
        store::erase("CarIsUnlock_test_car");
        CoinBuyVisibility = 1;
        VideoUnlockVisibility = 0;
        AllAccessPassOwned = false;
        if (each.given) each.given();
        EXPECT_EQ(ways(GarageOffer::of(each.record)), each.expected) << each.name;
    }
}

TEST_F(GaragePartsTest, TheChristmasPrizeIsDrivenOnlyOnceEveryChristmasLevelIsWon) {
    _DynamicCarProperties prize = car(VehicleCategory::TRUCKS, true, true, false, true);
    prize.isEventReward = true;
    keys::carOwned("test_car") = true;
    // One level short of the ten: the prize is already owned, yet neither drive nor customisation
    // is offered.
    CompletedChristmasLevelCount = 9;
    GarageOffer offer = GarageOffer::of(prize);
    EXPECT_EQ(ways(offer), "");
    EXPECT_FALSE(offer.customisation);
    CompletedChristmasLevelCount = 10;
    EXPECT_EQ(ways(GarageOffer::of(prize)), "s");
    // A count saved beyond the ten kinds reads as all of them.
    CompletedChristmasLevelCount = 12;
    EXPECT_EQ(ways(GarageOffer::of(prize)), "s");
}

TEST_F(GaragePartsTest, TheSafariBusOffersOnlyItsWayToTheParkUntilTheParkHasBeenExploredFromTheGarage) {
    _DynamicCarProperties bus = car(VehicleCategory::BUS, true, true, false, true);
    // The name, not the category, singles this car out: the last check asks about another BUS
    // record under the plain test name and gets no banner.
    bus._CarName = ZivGameConstants::safariVehicle;
    keys::carOwned(bus._CarName) = true;
    GarageOffer offer = GarageOffer::of(bus);
    EXPECT_TRUE(offer.safariBanner);
    EXPECT_EQ(ways(offer), "");
    isExploreSafariNowShown = true;
    // An offer holds what was true when it was made, so it has to be asked for again after the
    // flag changes.
    offer = GarageOffer::of(bus);
    EXPECT_FALSE(offer.safariBanner);
    EXPECT_EQ(ways(offer), "s");
    EXPECT_FALSE(GarageOffer::of(car(VehicleCategory::BUS, true, true, false, false)).safariBanner);
}

TEST_F(GaragePartsTest, AnEventsPrizeIsOnlyWonInItsEventWhoseWayItOffersUntilOwned) {
    const _DynamicCarProperties prize = car(VehicleCategory::BUS, true, true, true, true);
    // With videos shown, the record alone would offer coins, blueprints and a video. The empty
    // result below therefore comes from the event and not from the tuning.
    VideoUnlockVisibility = 1;
    for (const bool combo : {true, false}) {
        SCOPED_TRACE(combo ? "combo" : "seasonal");
        // The round before ended with the car owned, which would hide the event's way in this one.
        keys::carOwned("test_car") = false;
        (combo ? links::comboRewardCar : links::seasonalRewardCar) = [] { return std::string("test_car"); };
        GarageOffer offer = GarageOffer::of(prize);
        EXPECT_EQ(ways(offer), "");
        EXPECT_EQ(offer.comboEvent, combo);
        EXPECT_EQ(offer.seasonalEvent, !combo);
        keys::carOwned("test_car") = true;
        offer = GarageOffer::of(prize);
        EXPECT_EQ(ways(offer), "s");
        EXPECT_FALSE(offer.comboEvent || offer.seasonalEvent);
        // Both links are emptied, so that the seasonal round does not still find the combo's prize
        // and later tests find neither.
        links::comboRewardCar = std::function<std::string()>{};
        links::seasonalRewardCar = std::function<std::string()>{};
    }
}

TEST_F(GaragePartsTest, ATestDriveUnlockedEarlierEndsWithTheNextLookAtTheCar) {
    keys::testDriveUnlocked("test_car") = true;
    // Making the offer also writes: it clears the saved unlock, and the car asks for a video test
    // drive again in the same call.
    EXPECT_EQ(ways(GarageOffer::of(car(VehicleCategory::SUV, false, false, true, true))), "st");
    EXPECT_FALSE(keys::testDriveUnlocked("test_car"));
}

TEST_F(GaragePartsTest, EachDoorTellsTheGarageWhereItWasOpenedFromAndReportsItsSource) {
    // An empty scene under the garage's name is enough for the door to load.
    SceneManager::define("Garage", [](Scene&) {});
    links::analyticsReady.open();
    struct Case {
        GameStates from;
        const char* sourceForGA;
        // The one origin flag that this door must raise; the loop compares addresses to tell it
        // from the other five.
        bool* origin;
        const char* source;
    };
    const Case cases[] = {
        {GameStates::CHAPTER_SELECT, "Chapter Select", &GarageFromChapterSelect, "chapter_select"},
        {GameStates::LEVEL_SELECT, "Level Select", &GarageFromLevelSelect, "level_select"},
        {GameStates::GAME_END, "Interim Screen", &GarageFromLevelEnd, "end_screen"},
        {GameStates::GAME_LOSE, "revive_screen", &GarageFromGameLose, "revive_screen_busparking"},
        {GameStates::STORE, "Store", &GarageFromStore, "store"},
        {GameStates::ACADEMY_LEVEL_SELECT, "academy_level_select", &GarageFromAcademyLevelSelect,
         "academy_level_select"},
    };
    for (const Case& each : cases) {
        // Set anew for each door, so that finding NONE afterwards shows that this door ended the
        // event. The lose screen's expected source also ends in busparking.
        SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::BUS_PARKING));
        auto& door = Object::create("Door").add<GarageButton>();
        door.GarageFrom = each.from;
        door.SourceForGA = each.sourceForGA;
        door.OpenGarage();
        runFrames();
        // The flags are not reset between rounds, so each door must also lower the one raised
        // before it: after the level list's door, the chapter list's flag has to be false again.
        for (const bool* flag : {&GarageFromChapterSelect, &GarageFromLevelSelect, &GarageFromLevelEnd,
                                 &GarageFromGameLose, &GarageFromStore, &GarageFromAcademyLevelSelect})
            EXPECT_EQ(*flag, flag == each.origin) << each.sourceForGA;
        EXPECT_EQ(garageFromSource, each.source);
        EXPECT_EQ(gameState, GameStates::GARAGE);
        EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::NONE);
        EXPECT_TRUE(SceneManager::isLoaded("Garage"));
    }
    // Six doors were opened in turn, but the first-time event is logged for the first alone, while
    // open_garage comes once for each.
    EXPECT_THAT(loggedEvents("ftue_open_garage"), SizeIs(1));
    EXPECT_THAT(loggedEvents("open_garage"), SizeIs(std::size(cases)));
    EXPECT_TRUE(store::has("newGarageTag"));
}

} // namespace
} // namespace kb
