/*
 * Holds the safari pack's bus parking event to its shipped documents: its routes can be driven in
 * time, bad edits are refused, the park's bays start switched off, and the home's button deals out
 * events without repeats. The fixture reads the park's document first, since the event's places
 * and bays are checked against it. A test that needs the event's own document reads it itself,
 * because one test must begin without it. The collection is shared through static calls, so the
 * fixture's destructor takes it away again.
 */
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace kb::scenes {
namespace {

using testing::HasSubstr;

// The packs lie beside the real assets folder: `canonical` follows links first, so if the assets
// are a link, the packs are sought next to its target. It throws if the folder is missing.
std::filesystem::path packFolder() {
    return std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
}

std::string packDocument(const std::string& name) { return *readFile(packFolder() / (name + ".json")); }

class SafariBusParkingScenes : public GameDataTest {
protected:
    SafariBusParkingScenes() {
        registerAll();
        read("Safari", packDocument("Safari"));
    }
    // Without this, the button's test could find events left by an earlier test, and its check
    // that nothing opens yet would fail.
    ~SafariBusParkingScenes() override { SafariBusParkingEventlDataCollection::provide(nullptr); }

    static void read(const std::string& name, std::string_view text) {
        readSafariDocument(nullptr, name, Json::parse(text, name + ".json"));
    }
};

TEST_F(SafariBusParkingScenes, EveryShippedLevelCanBeDrivenInItsTimeByDayDuskAndNight) {
    read(SafariBusParkingEventlDataCollection::kDocumentName, packDocument("SafariBusParking_Data"));
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    ASSERT_TRUE(collection);
    ASSERT_EQ(collection->LevelsData().size(), 10u);
    // A bus that keeps well under the tracks' limit, with a start and a stop, makes this on average.
    constexpr float kEasyPace = 7;
    // A set, so that ten levels come down to the distinct lights they use: it reaches three only
    // if more than one level's light differs.
    std::set<LightMode> lights;
    for (const SafariBusParkingEventData& event : collection->LevelsData()) {
        const SafariBusParkingEventData::Level& level = *event.GetSpecialEventIndex(1);
        SCOPED_TRACE(level.levelName);
        EXPECT_EQ(level.levelName, fmt::format("Safari_Bus_Parkg_lvl_{}", event.eventId));
        std::vector<std::string> stops{level.startPoint};
        stops.insert(stops.end(), level.destinations.begin(), level.destinations.end());
        const std::optional<Route> route = safariPark().roads.route(stops);
        ASSERT_TRUE(route);
        // A route of 700 m takes 100 s at this pace, so its limit must be more than 100 s.
        EXPECT_LT(route->path.length() / kEasyPace, safariBusParkingTimeLimit(level.levelName));
        lights.insert(level.lightMode);
    }
    EXPECT_EQ(lights.size(), 3u);
}

TEST_F(SafariBusParkingScenes, ALevelThatNamesNoPlaceOrBayOfTheParkIsRefused) {
    const std::string shipped = packDocument("SafariBusParking_Data");
    const struct {
        std::string_view from, to, field;
    } cases[] = {
        {R"("startPoint": "gate_stop")", R"("startPoint": "car_park")", "startPoint"},
        // The vet's stop is a place of the park, but no bay of the first event is there.
        {R"("baobab_stop"
     ],)",
         R"("vet_stop"
     ],)",
         "destinations"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.to);
        // Each edit starts from a fresh copy, so that only one fault is in the document at a time.
        // The second search text spans a line break and its indent, so a new layout of the
        // document stops the test at the next assertion, before `replace` would throw on `npos`.
        std::string document = shipped;
        ASSERT_NE(document.find(edit.from), std::string::npos);
        document.replace(document.find(edit.from), edit.from.size(), edit.to);
        try {
            read(SafariBusParkingEventlDataCollection::kDocumentName, document);
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string(edit.field)));
        }
    }
}

TEST_F(SafariBusParkingScenes, TheParkKeepsEachEventsBaysOffUntilItsLevel) {
    ZivGameConstants::gameMode = GameMode::Safari;
    SceneManager::load("Safari");
    runFrames();
    // The bays are switched off, so a search of active objects alone would miss them.
    const std::vector<SafariCheckPointIdentifier*> bays =
        findAllOfType<SafariCheckPointIdentifier>(Search::IncludeInactive);
    EXPECT_EQ(bays.size(), safariPark().busBays.size());
    for (const SafariCheckPointIdentifier* bay : bays) EXPECT_FALSE(bay->object().activeSelf()) << bay->object().name();

    SafariObjectsManager* registry = SafariObjectsManager::Instance();
    ASSERT_TRUE(registry);
    const auto* own = registry->GetCheckPoints(ZooPassengerTypes::BUS_PARKING, 7);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front()->object().name(), "Bus Bay 7 kopje_view");
}

// The home's own button: nothing until the pack is read, then every event once, in a random order, before any again.
TEST_F(SafariBusParkingScenes, TheHomesButtonWaitsForThePackThenOffersEveryEventOnceBeforeAnyAgain) {
    EXPECT_FALSE(EventIntros::openOnHome("safari_bus_parking", "home_screen"));
    EXPECT_TRUE(specialEventState().SafariBusParkingLevels.empty());

    read(SafariBusParkingEventlDataCollection::kDocumentName, packDocument("SafariBusParking_Data"));
    std::vector<int> offered;
    for (int draw = 0; draw < 10; ++draw) {
        ASSERT_TRUE(EventIntros::openOnHome("safari_bus_parking", "home_screen"));
        // The draw takes its event off the list: the first leaves 9 and the tenth leaves 0.
        EXPECT_EQ(specialEventState().SafariBusParkingLevels.size(), 9u - draw);
        offered.push_back(safariState().zooPassengereventIdGoingToload);
    }
    // The order is random, so only the sorted ids can be compared; a repeat would push one of the
    // ten out.
    std::ranges::sort(offered);
    EXPECT_EQ(offered, (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The eleventh draw finds the list empty: it is filled with all ten again and one is taken,
    // which leaves 9.
    ASSERT_TRUE(EventIntros::openOnHome("safari_bus_parking", "home_screen"));
    EXPECT_EQ(specialEventState().SafariBusParkingLevels.size(), 9u);
}

} // namespace
} // namespace kb::scenes
