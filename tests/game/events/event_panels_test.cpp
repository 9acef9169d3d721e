#include "engine/core/scene.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "support/engine_test.hpp"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;

/// A panel of four rows: bus parking's intro and win together, bus parking's loss, the stunt's intro, and one part
/// shared by bus parking's intro and the stunt's win.
class EventPanel : public EngineTest {
protected:
    EventPanel() {
        Object& root = SceneManager::active().add("Panel");
        panel = root.add<HudFullScreenUiManager>();
        vehicle = root.addChild("Vehicle");
        buttons = root.addChild("Buttons");
        panel->vehicleTolOadImage = vehicle;
        panel->bottomButtons = buttons;
        const auto row = [&](unsigned kinds, Sub event, std::vector<Ref<Object>> parts, bool withVehicle) {
            panel->eventBasedUiObjectReferences.push_back({kinds, event, std::move(parts), withVehicle, withVehicle});
        };
        row(INTRO | WIN, Sub::BUS_PARKING, {part("Parking")}, true);
        row(LOSE, Sub::BUS_PARKING, {part("ParkingLoss")}, false);
        row(INTRO, Sub::STUNT, {part("Stunt")}, false);
        row(WIN, Sub::STUNT, {part("Shared")}, false);
        panel->eventBasedUiObjectReferences[0].Uis.push_back(part("Shared"));
    }

    Ref<Object> part(const std::string& name) {
        Object* found = panel->object().findChild(name);
        return found ? found : &panel->object().addChild(name);
    }
    /// The parts shown, in the order they were made.
    std::string shown() {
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
        Sub event;
        unsigned kinds;
        const char* shown;
    };
    const Case cases[] = {
        {Sub::BUS_PARKING, INTRO, "Parking Shared "},
        {Sub::BUS_PARKING, WIN, "Parking Shared "},
        {Sub::BUS_PARKING, LOSE, "ParkingLoss "},
        {Sub::STUNT, WIN, "Shared "},
        {Sub::STUNT, INTRO, "Stunt "},
        {Sub::CHRISTMAS, INTRO, ""},
    };
    for (const Case& each : cases) {
        panel->DisplayRequiredUis(each.event, each.kinds);
        EXPECT_EQ(shown(), each.shown) << nameOf(each.event) << " " << each.kinds;
    }
}

TEST_F(EventPanel, AnIntroSetsTheVehicleAndButtonsByItsRowsWhileALossLeavesThem) {
    panel->DisplayRequiredUis(Sub::STUNT, INTRO);
    EXPECT_FALSE(vehicle->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    panel->DisplayRequiredUis(Sub::BUS_PARKING, INTRO);
    EXPECT_TRUE(vehicle->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    panel->DisplayRequiredUis(Sub::BUS_PARKING, LOSE);
    EXPECT_TRUE(vehicle->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
}

TEST_F(EventPanel, TheInfoPanelIsTheEventsOwn) {
    Object& parking = panel->object().addChild("ParkingInfo");
    Object& stunt = panel->object().addChild("StuntInfo");
    panel->levelScoreInfoPanels = {
        {Sub::BUS_PARKING, &parking}, {Sub::SAFARI_BUS_PARKING, &parking}, {Sub::STUNT, &stunt}};
    panel->ShowInfoPanels(Sub::SAFARI_BUS_PARKING);
    EXPECT_TRUE(parking.activeSelf());
    EXPECT_FALSE(stunt.activeSelf());
    panel->ShowInfoPanels(Sub::STUNT);
    EXPECT_FALSE(parking.activeSelf());
    EXPECT_TRUE(stunt.activeSelf());
    // An event without a panel of its own shows none.
    panel->ShowInfoPanels(Sub::COPBUST);
    EXPECT_FALSE(parking.activeSelf() || stunt.activeSelf());
}

} // namespace
} // namespace kb
