/*
 * Developer cheats are driven here inside running levels: stepping the car from event marker to
 * event marker, starting events from popup buttons, timing a bus parking and listing bonus levels.
 * The tests build the objects a cheat needs, run frames or toggle objects so that it sets itself
 * up, then call its methods or tap its button and read its fields. The cheats act on state that
 * outlives one object, such as the register managers and the parking state, so some tests set that
 * state first or compare against counts taken beforehand.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/devtools/event_cheats.hpp"
#include "game/events/bus_parking/bus_parking_cheats.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "scenes/devtools/devtools.hpp"
#include "support/fingers.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

class EventCheatsTest : public LevelTest {};

/// Where a marker names the point that the marker skip sets the car down on.
enum class Roadside { None, OnItsApproach, UnderItsVisuals };

/// A marker whose first child is its visuals, with three points below it and three below its visuals; it names the
/// first below it, as a fun level's names its approach, or the last below its visuals, as a trip's does.
Object& marker(Scene& scene, Vec3 at, Roadside roadside) {
    Object& root = scene.add("Marker", at);
    // The points inherit this quarter turn, so they lie along the world's x axis from the marker,
    // and the heading check can tell a point's own forward from that of an unturned object.
    root.setEulerAngles({0, 90, 0});
    Object& visuals = root.addChild("Visuals");
    visuals.addChild("Default");
    // The points stand at local z of -4, -8 and -12 and all six share one name, so only the
    // identifier's reference can single one out.
    for (Object* parent : {&root, &visuals})
        for (int i = 1; i <= 3; ++i) parent->addChild("Approach", Vec3{0, 0, -4.0f * i});
    auto& identifier = root.add<SpecialEventMarkerIdentifier>();
    // Child 0 of the root is its visuals and child 0 of the visuals is "Default", so child(1) is
    // the point 4 units off and child(3) the one 12 units off. Adding a child earlier would shift
    // both.
    if (roadside == Roadside::OnItsApproach) identifier.roadside = root.child(1);
    if (roadside == Roadside::UnderItsVisuals) identifier.roadside = visuals.child(3);
    return root;
}

TEST_F(EventCheatsTest, TheMarkerSkipStepsBetweenMarkersAndSetsTheCarOnThePointThatEachNames) {
    startLevel(1, 1, [](Scene& scene, GameManager&) {
        marker(scene, {100, 0, 0}, Roadside::OnItsApproach);
        marker(scene, {200, 0, 0}, Roadside::UnderItsVisuals);
        marker(scene, {300, 0, 0}, Roadside::None);
    });
    auto& skip = Object::create("Skip").add<SpecialeventSkipMarkerCheat>();
    runFrames();
    // pointOf indexes this list unchecked, so the test must stop here if a marker was not found.
    ASSERT_EQ(skip.specialEventMarkers.size(), 3u);
    const auto pointOf = [&skip](int index) -> const Object* {
        return skip.specialEventMarkers[index]->roadside.get();
    };

    // Stepping back from the first marker neither wraps round to the last nor moves the car. The
    // loose tolerance is enough, as the nearest marker is 100 units away.
    skip.PreviousMarker();
    EXPECT_EQ(skip.currentMarker, 0);
    EXPECT_NEAR(glm::distance(car().object().position(), Vec3{0}), 0, 2);

    std::vector<int> reached;
    // Three steps over three markers go 0 to 1, 1 to 2, then stay at 2. Only the first of them
    // lands on a marker with a point, so the position checks run once.
    for (int step = 0; step < 3; ++step) {
        skip.NextMarker();
        reached.push_back(skip.currentMarker);
        if (const Object* point = pointOf(skip.currentMarker)) {
            // The car is put 5 units above the point, and is measured before another frame can let
            // it fall. A dot product of 1 means that both face the same way.
            EXPECT_NEAR(glm::distance(car().object().position(), point->position() + 5.0f * kUp), 0, 0.01f) << step;
            EXPECT_NEAR(glm::dot(car().object().forward(), point->forward()), 1, 1e-4f) << step;
        }
    }
    EXPECT_EQ(reached, (std::vector{1, 2, 2}));
    // A marker that names no point leaves the car where it was.
    EXPECT_NEAR(glm::distance(car().object().position(), pointOf(1)->position() + 5.0f * kUp), 0, 0.01f);
    // The way back crosses the first marker's point, which the car has not yet been set on, since
    // the cheat began at index 0 without moving it.
    skip.PreviousMarker();
    EXPECT_EQ(skip.currentMarker, 1);
    skip.PreviousMarker();
    EXPECT_EQ(skip.currentMarker, 0);
    EXPECT_NEAR(glm::distance(car().object().position(), pointOf(0)->position() + 5.0f * kUp), 0, 0.01f);
}

// Each type of button starts an event of the kind that it names, and only that, once a tap however often its popup
// opened.
TEST_F(EventCheatsTest, AnEventCheatStartsItsKindsEventOnceHoweverOftenItsPopupOpened) {
    startLevel();
    using Type = SpecialEventCheat::typeOfEvent;
    // By the type's number.
    const std::vector<int>* runs[] = {&StuntSpecialEventRegisterManager::instance().specialEventControlIds,
                                      &BusParkingEventRegisterManager::instance().specialEventControlIds,
                                      &CopBustEventRegisterManager::instance().specialEventControlIds};
    struct Case {
        Type type;
        const char* kind;
        int eventId;
        int index;
    };
    for (const Case& each : {Case{Type::FUN, "stunt", 1, 2}, Case{Type::BUSPARKING, "bus_parking", 2, 1},
                             Case{Type::COPBUST, "cop_bust", 1, 4}}) {
        SCOPED_TRACE(static_cast<int>(each.type));
        // In each case the event id and the index differ, so a cheat that swapped the two would
        // fail either the index check or the id check below.
        const ui::Node button = scenes::eventCheat(each.type, each.kind, each.eventId, each.index, "Cheat", "1");
        const ui::Node popup = ui::group("Popup", {button});
        ui::screen(Object::create("Canvas"), {popup});
        runFrames();
        // Each hide and show gives the button another chance to hook up its tap. If the hooks
        // piled up, the single tap below would add several runs instead of one.
        for (int opening = 0; opening < 3; ++opening) {
            popup.object().setActive(false);
            popup.object().setActive(true);
        }
        // The index is already in the shared state before the tap, and for each kind, not just for
        // bus parking.
        EXPECT_EQ(busParkingState().eventIdToLoadForBusParkingIntro, each.index);
        // The managers are singletons that keep the runs of earlier rounds, so growth is measured
        // rather than an absolute size.
        std::vector<std::size_t> before;
        for (const std::vector<int>* kind : runs) before.push_back(kind->size());
        button.get<ui::Button>().tap();
        for (std::size_t kind = 0; kind < std::size(runs); ++kind) {
            // The type's number is used as a position in runs, so that array must keep the order
            // of the enum.
            const bool named = kind == static_cast<std::size_t>(each.type);
            // This has to be an assertion: it proves the named list is not empty before its last
            // entry is read.
            ASSERT_EQ(runs[kind]->size(), before[kind] + (named ? 1 : 0)) << kind;
            if (named) {
                EXPECT_EQ(runs[kind]->back(), each.eventId);
            }
        }
        runFrames();
    }

    // This button is given nothing but an event id. Its caption starts as 1 and must read LEVEL 1
    // after SetButtonText.
    const ui::Node button = ui::button("Chase", ui::plain("1")).with<SpecialEventCheat>([](SpecialEventCheat& cheat) {
        cheat.eventId = 1;
    });
    auto& named = button.get<SpecialEventCheat>();
    named.SetButtonText();
    EXPECT_EQ(named.buttonText->text(), "LEVEL 1");
}

TEST_F(EventCheatsTest, TheStopwatchCountsUntilTheBusParksAndStartsAgainWhenShown) {
    const ui::Node time = ui::label(ui::plain(""));
    ui::screen(Object::create("Canvas"), {time});
    Object& watchObject = Object::create("Watch");
    auto& watch = watchObject.add<StopWatchAnalysis>();
    time.bind(watch.timerText);
    // The flag lives outside the watch, so it is cleared before the count begins and again at the
    // end of the test.
    parkingState().isBusParkingLevelFinishedForCheat = false;
    runSeconds(1);
    EXPECT_NEAR(watch.val, 1, 0.05);
    parkingState().isBusParkingLevelFinishedForCheat = true;
    // The text is kept before another frame runs, so a watch that went on counting after the flag
    // was set would show a different one a second later.
    const std::string stopped = watch.timerText->text();
    runSeconds(1);
    EXPECT_EQ(watch.timerText->text(), stopped);
    watchObject.setActive(false);
    watchObject.setActive(true);
    // No frame has run since the watch was shown, so the value is exactly 0 and needs no
    // tolerance.
    EXPECT_EQ(watch.val, 0);
    parkingState().isBusParkingLevelFinishedForCheat = false;
}

} // namespace
} // namespace kb

namespace kb {
namespace {

TEST_F(EventCheatsTest, TheBonusPanelListsTheChaptersBonusLevelsOnceHoweverOftenShownAndNoneInFreeDrive) {
    scenes::registerDevtools();
    const ui::Node list = ui::column();
    const ui::Node panel = ui::group("Bonus", {list}).with<BonusLevelCheatPanel>([&list](BonusLevelCheatPanel& bonus) {
        bonus.levelCheatButtonPrefab = "UI/CheatBonusButton";
        bonus.buttonContainer = list.object();
    });
    // The panel starts hidden so that its first opening is the one in the loop, after the handler
    // has been initialised.
    ui::screen(Object::create("Canvas"), {panel.hidden()});
    runFrames();
    BonusLevelHandler::Instance().Init();
    const std::size_t shipped = BonusLevelHandler::Instance().GetChapterBonusLevels().bonusLevelData.size();
    // Pinning the number keeps the comparisons below from passing on an empty list. A panel that
    // appended at each opening would hold 6 buttons after two, not 3.
    ASSERT_EQ(shipped, 3u);
    for (int opening = 0; opening < 2; ++opening) {
        panel.object().setActive(true);
        runFrames();
        panel.object().setActive(false);
    }
    EXPECT_EQ(list.object().childCount(), static_cast<int>(shipped));
    // The panel is hidden again by now, so the search must include inactive objects. It also shows
    // that the children are bonus buttons and not just objects.
    EXPECT_EQ(list.object().getAllInChildren<CheatBonusButton>(Search::IncludeInactive).size(), shipped);

    ZivGameConstants::gameMode = GameMode::FREE_DRIVE;
    // A fresh container is needed, as the first one already holds three buttons.
    const ui::Node empty = ui::column();
    auto& freeDrive = Object::create("FreeDrive").add<BonusLevelCheatPanel>();
    freeDrive.levelCheatButtonPrefab = "UI/CheatBonusButton";
    freeDrive.buttonContainer = empty.object();
    freeDrive.ShowBonusLevelButtons();
    EXPECT_EQ(empty.object().childCount(), 0);
}

} // namespace
} // namespace kb
