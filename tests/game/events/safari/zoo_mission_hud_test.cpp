#include "engine/ui/query.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/safari/zoo_missions.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

/// A park mission's toast and look-around hint over the real HUD, with the events' revive panel.
class ZooMissionHudOrder : public HudTest {
protected:
    ZooMissionHudOrder() {
        scenes::registerEventScreens();
        scenes::registerZooMissionScenes();
    }

    static bool reachable(const Ref<Object>& widget) { return widget && ui::reachablePoint(*widget).has_value(); }

    /// The toast of a first stop, with its way on to the next.
    static ZooMissionHud& stopsToast() {
        ZooMissionHud& toast = *ZooMissionHud::get();
        toast.showToast("Safari.Place.ford");
        toast.showNextDestination();
        return toast;
    }
};

TEST_F(ZooMissionHudOrder, TheReviveCoversTheStopsToastHoweverLateEitherWasMade) {
    startDriving();
    // A first wreck, repaired, leaves the revive panel made before the toast; a later wreck shows it again.
    SpecialEventRevivePanel& revive = *SpecialEventRevivePanel::showForParkMission();
    runFrames();
    revive.panel->setActive(false);
    ZooMissionHud& toast = stopsToast();
    runSeconds(0.6);
    // Over the drag that looks round the bus, the toast's button takes its tap.
    EXPECT_TRUE(reachable(toast.continueButton));

    SpecialEventRevivePanel::showForParkMission();
    runSeconds(0.6);
    EXPECT_FALSE(reachable(toast.continueButton)) << "the toast stands over the revive panel";
    EXPECT_TRUE(reachable(revive.levelSelectButton));
}

} // namespace
} // namespace kb
