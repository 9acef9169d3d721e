/*
 * Checks how a full-screen event panel picks its parts from a table of rows, each holding an
 * event's name, a set of screen kinds and the objects to show. The fixture builds one panel with a
 * small table, and each test asks it for a screen and reads which objects are active. The same
 * panel is used for several requests in a row, so each request must also clear what the one before
 * it showed.
 */
#include "engine/core/scene.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "support/engine_test.hpp"

#include <gtest/gtest.h>

namespace kb {
namespace {

/// A panel of four rows: bus parking's intro and win together, bus parking's loss, a parade's intro, and one part
/// shared by bus parking's intro and the parade's win. Events are named by their kinds' names, a parade's too,
/// though nothing numbers it.
class EventPanel : public EngineTest {
protected:
    EventPanel() {
        Object& root = SceneManager::active().add("Panel");
        panel = root.add<HudFullScreenUiManager>();
        vehicle = root.addChild("Vehicle");
        buttons = root.addChild("Buttons");
        panel->vehicleTolOadImage = vehicle;
        panel->bottomButtons = buttons;
        // The kinds are bits, so one row can serve several screens, as INTRO | WIN does. The last
        // two values are the row's wishes for the vehicle and for the buttons, kept equal here.
        const auto row = [&](unsigned kinds, const char* event, std::vector<Ref<Object>> parts, bool withVehicle) {
            panel->eventBasedUiObjectReferences.push_back({kinds, event, std::move(parts), withVehicle, withVehicle});
        };
        row(INTRO | WIN, "bus_parking", {part("Parking")}, true);
        row(LOSE, "bus_parking", {part("ParkingLoss")}, false);
        row(INTRO, "parade", {part("Parade")}, false);
        row(WIN, "parade", {part("Shared")}, false);
        // Finds the part that the parade's win row has just made, so both rows hold the same
        // object. Being made last, it is also listed last.
        panel->eventBasedUiObjectReferences[0].Uis.push_back(part("Shared"));
    }

    // Looks for the part before making it, so that naming it twice gives one object and not two of
    // the same name.
    Ref<Object> part(const std::string& name) {
        Object* found = panel->object().findChild(name);
        return found ? found : &panel->object().addChild(name);
    }
    /// The parts shown, in the order they were made.
    std::string shown() {
        // Every name is followed by a space, so two parts read "Parking Shared " and none reads as
        // an empty string. The vehicle and the buttons are left out because they follow rules of
        // their own.
        std::string names;
        for (Object* child : panel->object().children())
            if (child->activeSelf() && child != vehicle.get() && child != buttons.get()) names += child->name() + " ";
        return names;
    }

    Ref<HudFullScreenUiManager> panel;
    Ref<Object> vehicle, buttons;
};

TEST_F(EventPanel, ShowsTheRowsOfTheEventAndScreenKindAndHidesEveryOtherPart) {
    struct Case {
        const char* event;
        unsigned kinds;
        const char* shown;
    };
    // A shared part must survive the rows that do not match: at the parade's win, bus parking's
    // row holds it too, yet it has to stay shown. An event without rows hides everything.
    const Case cases[] = {
        {"bus_parking", INTRO, "Parking Shared "},
        {"bus_parking", WIN, "Parking Shared "},
        {"bus_parking", LOSE, "ParkingLoss "},
        {"parade", WIN, "Shared "},
        {"parade", INTRO, "Parade "},
        {"christmas", INTRO, ""},
    };
    for (const Case& each : cases) {
        panel->DisplayRequiredUis(each.event, each.kinds);
        EXPECT_EQ(shown(), each.shown) << each.event << " " << each.kinds;
    }
}

TEST_F(EventPanel, AnIntroSetsTheVehicleAndButtonsByItsRowsWhileALossLeavesThem) {
    panel->DisplayRequiredUis("parade", INTRO);
    EXPECT_FALSE(vehicle->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    panel->DisplayRequiredUis("bus_parking", INTRO);
    EXPECT_TRUE(vehicle->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    // The loss row says false for both, so they would go off here if a loss applied its row's
    // wishes.
    panel->DisplayRequiredUis("bus_parking", LOSE);
    EXPECT_TRUE(vehicle->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
}

TEST_F(EventPanel, TheInfoPanelIsTheEventsOwn) {
    Object& parking = panel->object().addChild("ParkingInfo");
    Object& parade = panel->object().addChild("ParadeInfo");
    // Two events may lead to one panel, so the table is searched by the event's name and not by
    // the object.
    panel->levelScoreInfoPanels = {{"bus_parking", &parking}, {"safari_bus_parking", &parking}, {"parade", &parade}};
    panel->ShowInfoPanels("safari_bus_parking");
    EXPECT_TRUE(parking.activeSelf());
    EXPECT_FALSE(parade.activeSelf());
    panel->ShowInfoPanels("parade");
    EXPECT_FALSE(parking.activeSelf());
    EXPECT_TRUE(parade.activeSelf());
    // An event without a panel of its own shows none.
    panel->ShowInfoPanels("cop_bust");
    EXPECT_FALSE(parking.activeSelf() || parade.activeSelf());
}

} // namespace
} // namespace kb
