/*
 * Plays the minimap as a player would: drive() brings up a level with its controls, taps on named
 * widgets or on projected world points work the map, and the results are read from the map, its
 * screen handler, its tutorial and the logged events. The marked destination lives in static
 * MiniMapVariables, and the finished lessons live in saved settings, so both outlast a level.
 * Tests that loop over several cases therefore set or clear that state before each drive. Most
 * geometry goes through onScreen(), which turns a world point into the place on the screen to tap
 * or check.
 */
#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/query.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/hud/driving_buttons.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/open_world/minimap/minimap_parts.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "kits/minimap/mini_map.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/level/city/city_plan.hpp"
#include "support/hud_test.hpp"

#include <filesystem>

namespace kb {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A lesson on the bare plain, under the real HUD and the real map of the town.
class Minimap : public HudTest {
protected:
    // Opened before a test body runs, because many of the tests read what loggedEvents returns.
    Minimap() { links::analyticsReady.open(); }

    // These accessors dereference the singletons unchecked, so call them only once drive() has
    // brought the level up.
    static bl_MiniMap& map() { return *bl_MiniMap::instance; }
    static MinimapUIHandler& screen() { return *MinimapUIHandler::instance; }
    static MinimapTutorialManager& steps() { return *MinimapTutorialManager::instance; }

    /// A lesson of that chapter, through its intro; or, in free drive, with the controls up as its flow brings them.
    void drive(GameMode mode = GameMode::School, const Content& content = {}) {
        ZivGameConstants::gameMode = mode;
        if (mode == GameMode::FREE_DRIVE) {
            // Free drive skips the intro that startDriving() plays, so the on-screen panel has to
            // be switched on by hand; the small map comes and goes with that panel.
            startLevel(1, 1, content);
            hud().ToggleOnScreenUIPanel(true);
        } else {
            startDriving(1, content);
        }
        // The handler and the map may appear some frames after the level starts, so they are
        // polled for up to five seconds before anything uses them.
        ASSERT_TRUE(runUntil([] { return MinimapUIHandler::instance && bl_MiniMap::instance; }, 5));
        runSeconds(2);
    }

    /// Where a point of the world is drawn on the screen, on the map's picture.
    static Vec2 onScreen(Vec3 world) { return middleOf("MapPicture") + map().toMapPosition(world); }
    /// The middle of a road that the full-screen map shows, clear of the places' icons and away from the car.
    static Vec3 roadPoint() {
        // A point passes when it is at least 80 from each place and more than 80 but less than 300
        // from the world's origin, which stands for the car's position. A point 250 out with a
        // place 79 away is refused.
        const auto isClear = [](Vec3 point) {
            for (const MiniMapItem* place : findAllOfType<MiniMapItem>())
                if (glm::distance(place->object().position(), point) < 80) return false;
            return glm::length(flattened(point)) > 80 && glm::length(flattened(point)) < 300;
        };
        // The first road in list order whose middle passes is taken, so repeated calls give the
        // same point while the places stay put. Tests rely on this when they compare a mark with a
        // fresh roadPoint().
        for (const Road& road : RoadMap::named().roads)
            if (const Vec3 middle = road.centre.pointAt(road.centre.length() / 2); isClear(middle)) return middle;
        // Throwing stops the test here, where a made-up point would only surface later as a tap
        // that marks nothing.
        throw std::logic_error("no road is clear of the places");
    }

    // Leaves the map full screen with the mark set, so the caller decides how to leave it: by
    // closing, by clearing or by starting to drive. The small map has to be showing when this is
    // called, since it begins with a tap on its button.
    void markRoad() {
        tapWidget("MinimapButton");
        tapAt(onScreen(roadPoint()));
        runFrames(3);
    }

    // An empty reference counts as not shown, and so does an active object under an inactive
    // parent.
    static bool shown(const Ref<Object>& object) { return object && object->activeInHierarchy(); }
};

TEST_F(Minimap, EveryChaptersSmallMapComesWithTheControlsAndFollowsTheCar) {
    for (const GameMode chapter : kLessonChapters) {
        SCOPED_TRACE(nameOf(chapter));
        drive(chapter);
        EXPECT_EQ(map().Target(), &car().object());
        EXPECT_EQ(screen().minimapCanvasGroup->alpha, 1);
        hud().ToggleOnScreenUIPanel(false);
        EXPECT_EQ(screen().minimapCanvasGroup->alpha, 0);
        EXPECT_FALSE(screen().minimapCanvasGroup->interactable);
    }
    // Medium and high quality get the sharper full-screen map; the engine's quality is one less than the saved level.
    // The small map's picture is only as large as the disc.
    EXPECT_LT(map().miniMapCamera->targetTexture->width(), 512);
    // The size is changed on the map directly, and a frame is run before the new target texture is
    // measured. Level 1 expects 512 and other levels 1024.
    map().ToggleSize();
    runFrames();
    EXPECT_EQ(map().miniMapCamera->targetTexture->width(), ZivGameConstants::QLevel == 1 ? 512 : 1024);
}

TEST_F(Minimap, MarkingARoadStartsTheRouteThereAndEveryLessonKeepsItForFreeDrive) {
    drive(GameMode::Teacher);
    tapWidget("MinimapButton");
    EXPECT_TRUE(MiniMapVariables::isFullScreen);
    EXPECT_FALSE(car().activeControl) << "the car waits while the map covers the road";
    EXPECT_EQ(map().miniMapCamera->orthographicSize, screen().fullScreenMapCameraSize);
    EXPECT_TRUE(shown(screen().placeMarker));
    EXPECT_FALSE(shown(steps().startdriveButton));

    tapAt(onScreen(roadPoint()));
    runFrames(3);
    ASSERT_TRUE(map().mapPointer);
    // The point goes to a screen position and comes back through the tap, so it is compared within
    // 1.5 and not exactly.
    EXPECT_LT(glm::distance(flattened(map().mapPointer->position()), flattened(roadPoint())), 1.5f);
    EXPECT_EQ(MiniMapVariables::Destination, "road");
    EXPECT_TRUE(MiniMapVariables::isMarkerPresent);
    EXPECT_TRUE(car().activeControl);
    EXPECT_TRUE(shown(steps().startdriveButton) && shown(steps().clearButton));
    EXPECT_FALSE(shown(screen().placeMarker));
    EXPECT_EQ(MiniMapVariables::lastMarkedPoint, map().mapPointer->position());
    EXPECT_THAT(loggedEvents("display_minimap"), Contains(HasSubstr("button_name=position level=1 destination=road")));

    const Vec3 marked = map().mapPointer->position();
    // The map stays full screen after a mark, so this second tap needs no new press of the map's
    // button.
    tapAt(onScreen(roadPoint() + 60.0f * kRight)); // a mark is moved by marking again
    runFrames(3);
    EXPECT_NE(map().mapPointer->position(), marked);
}

TEST_F(Minimap, ClosingTheMapKeepsTheDestinationInFreeDriveAndDropsItInALesson) {
    struct Case {
        GameMode mode;
        bool kept;
    };
    // Both cases make the same mark and close the same way, so only the mode can account for the
    // difference. The pointer and isMarkerPresent must agree in each, while Destination keeps its
    // text even where the mark is dropped.
    for (const Case& test : {Case{GameMode::School, false}, Case{GameMode::FREE_DRIVE, true}}) {
        SCOPED_TRACE(nameOf(test.mode));
        drive(test.mode);
        markRoad();
        tapWidget("CloseMap");
        runFrames(2);
        EXPECT_FALSE(MiniMapVariables::isFullScreen);
        EXPECT_EQ(static_cast<bool>(map().mapPointer), test.kept);
        EXPECT_EQ(MiniMapVariables::isMarkerPresent, test.kept);
        EXPECT_EQ(MiniMapVariables::Destination, "road") << "a quiet clearing keeps what reports call it";
        EXPECT_EQ(map().miniMapCamera->orthographicSize, screen().mininMapCameraSize);
    }
    EXPECT_THAT(loggedEvents("start_level"),
                Contains(AllOf(HasSubstr("event_level_type=minimap"), HasSubstr("item_category=bus"))));
    // The lesson's mark was dropped by closing, not by the clear button, and that must leave no
    // clear_it report.
    EXPECT_THAT(loggedEvents("end_level"), Not(Contains(HasSubstr("clear_it"))));
}

TEST_F(Minimap, ClosingWithNoMarkReportsNoStartAndTheClearButtonReportsAndForgets) {
    drive(GameMode::FREE_DRIVE);
    tapWidget("MinimapButton");
    tapWidget("CloseMap");
    // Checked before markRoad(), while this drive has had no destination that a start could be
    // reported for.
    EXPECT_THAT(loggedEvents("start_level"), Not(Contains(HasSubstr("minimap"))));
    markRoad();
    tapWidget("ClearDestination");
    EXPECT_FALSE(map().mapPointer);
    EXPECT_THAT(MiniMapVariables::Destination, IsEmpty());
    EXPECT_THAT(loggedEvents("end_level"), Contains(HasSubstr("destination=road gameplay=event button_name=clear")));
    // Clearing leaves the map open, so the prompt to place a marker comes back at once.
    EXPECT_TRUE(shown(screen().placeMarker));
}

TEST_F(Minimap, ReachingTheMarkShowsTheNoticeForSevenSecondsAndEndsTheDrive) {
    drive(GameMode::FREE_DRIVE);
    markRoad();
    tapWidget("CloseMap");
    // What the map follows stands in for the car, so that the lesson's car stays where it is.
    Object& standIn = Object::create("StandIn");
    // Nine metres from the mark is near enough for a road's mark to count as reached, without
    // being exactly on it.
    standIn.setPosition(map().mapPointer->position() + 9.0f * kRight);
    map().setTarget(&standIn);
    runFrames(2);
    EXPECT_FALSE(map().mapPointer);
    EXPECT_FALSE(MiniMapVariables::isMarkerPresent);
    EXPECT_THAT(MiniMapVariables::Destination, IsEmpty());
    EXPECT_TRUE(shown(DestinationReachedNotification::instance->notificationPanel));
    EXPECT_THAT(loggedEvents("end_level"),
                Contains(AllOf(HasSubstr("destination=road"), HasSubstr("end_reason=complete"))));
    EXPECT_THAT(loggedEvents("display_ingame_notification_popup"),
                Contains(HasSubstr("popup_shown=destination_reached")));
    // 6.5 seconds and then one more bracket the seven: the notice is still up at 6.5 and gone at
    // 7.5.
    runSeconds(6.5);
    EXPECT_TRUE(shown(DestinationReachedNotification::instance->notificationPanel));
    runSeconds(1);
    EXPECT_FALSE(shown(DestinationReachedNotification::instance->notificationPanel));
}

TEST_F(Minimap, APlacesIconIsReachedFromFiftyMetresAndNamedInTheReports) {
    drive(GameMode::FREE_DRIVE);
    tapWidget("MinimapButton");
    tapWidget("FARM");
    runFrames(3);
    ASSERT_TRUE(map().mapPointer);
    // A place is reached from farther off than the mark itself, and the pointer carries that
    // reach, so whatever measures the arrival reads it from there.
    EXPECT_EQ(map().mapPointer->require<bl_MapPointer>().distance, 50);
    EXPECT_EQ(MiniMapVariables::Destination, "farm");
    EXPECT_TRUE(MiniMapVariables::isIconPressed);
    EXPECT_THAT(shownTexts(), Contains("FARM")) << "its label shows";
    runSeconds(bl_IconItem::kLabelSeconds + 1);
    EXPECT_THAT(shownTexts(), Not(Contains("FARM")));
}

// Wherever the car is, the full-screen map opens on both towns whole (or, on the park, its roads and lots), below
// its top row and its hint; and neither "You are here", nor the hint to tap a road, nor the car's arrow, covers a
// place's icon, even with the car standing at the place; nor does one icon lie on another.
// Full screen, the map's picture covers the screen opaque: the world's camera, which sees nothing there, draws not even
// its sky, while the picture and what lies over it are drawn. The small map hides nothing.
TEST_F(Minimap, TheFullScreenMapLeavesTheWorldUndrawnAndTheSmallMapDoesNot) {
    drive(GameMode::FREE_DRIVE);
    // Whether the overlay hides the world, and whether it shows the map's picture.
    const auto drawn = [this] {
        // The frame lets the last tap take effect before anything is drawn. The camera's target
        // texture is fetched on each call, because the map has a different one at each size and a
        // kept pointer could miss the batch.
        runFrames();
        DrawList list;
        ui::draw(list);
        const TexturePtr picture = map().miniMapCamera->targetTexture;
        const bool showsMap = std::ranges::any_of(
            list.batches(), [&picture](const DrawList::Batch& batch) { return batch.texture == picture; });
        return std::pair(ui::worldHidden(), showsMap);
    };
    EXPECT_EQ(drawn(), std::pair(false, true)) << "small";
    tapWidget("MinimapButton");
    ASSERT_TRUE(MiniMapVariables::isFullScreen);
    EXPECT_EQ(drawn(), std::pair(true, true)) << "full screen";
    tapWidget("CloseMap");
    ASSERT_FALSE(MiniMapVariables::isFullScreen);
    EXPECT_EQ(drawn(), std::pair(false, true)) << "small again";
}

TEST_F(Minimap, TheFullScreenMapShowsBothTownsAndItsWordsCoverNoIcon) {
    // Both lessons are marked as done, because an unfinished one puts its overlays over the map in
    // free drive, and on the park it also replaces the usual camera size.
    kMinimapOnboarding = 1;
    kSafariMinimapOnboarding = 1;
    drive(GameMode::FREE_DRIVE);
    const auto rectOf = [](const Object& object) { return *ui::screenRect(object); };
    const auto meets = [](const Rect& a, const Rect& b) { return !a.intersection(b).empty(); };
    // A town's rectangle lies flat on the ground, so its y becomes the world's z and the height is
    // 0.
    const auto corners = [](const Rect& area) {
        return std::vector<Vec3>{{area.min.x, 0, area.min.y},
                                 {area.max.x, 0, area.max.y},
                                 {area.min.x, 0, area.max.y},
                                 {area.max.x, 0, area.min.y}};
    };
    std::vector<Vec3> townCorners;
    for (const Rect& town : scenes::CityPlan::shipped().scenery.towns)
        std::ranges::copy(corners(town), std::back_inserter(townCorners));
    // canonical() resolves links first, so packs is looked for beside the real assets folder even
    // when the install folder only links to it. It throws if the assets folder does not exist.
    const auto pack = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
    // The park is global state: it has to be set before safariPark() is read below, and it is
    // reset to null at the end of the test.
    scenes::setSafariPark(std::make_shared<const scenes::SafariPark>(
        scenes::SafariPark::read(Json::parse(*readFile(pack / "Safari.json"), "Safari.json"))));
    const RoadMap& park = scenes::safariPark().roads;
    std::vector<Vec3> parkGround;
    for (const Road& road : park.roads) std::ranges::copy(road.centre.points(), std::back_inserter(parkGround));
    // Adds the middle of the lot's far side, one depth in from the gate along its forward
    // direction. A gate at z = 10 facing +z with depth 20 gives z = 30.
    for (const Lot& lot : park.lots) parkGround.push_back(lot.gate.position + lot.depth * lot.gate.forward());
    // shows is a reference, so both vectors must be filled before this table is built and must
    // outlive it. The park's row also reads front() and back(), which needs at least one road
    // point.
    const struct {
        std::string_view map;
        const std::vector<Vec3>& shows;
        std::vector<Vec3> carAt;
    } kMaps[] = {{"town", townCorners, {{-840, 0, -420}, {-576, 0, -2}, {40, 0, 100}, {920, 0, 380}}},
                 {"park", parkGround, {parkGround.front(), parkGround[parkGround.size() / 2], parkGround.back()}}};
    Object& standIn = Object::create("StandIn");
    for (const auto& [name, shows, carAt] : kMaps) {
        // A copy, because the park adds one more position that is known only after its own map has
        // been loaded.
        std::vector<Vec3> cars = carAt;
        if (name == "park") {
            // The park's own map in place of the town's, shown over the controls as a drive's start shows it.
            ZivGameConstants::gameMode = GameMode::Safari;
            // The town's map is destroyed immediately, before the park's is created, so that map()
            // and screen() afterwards refer to the new one and widget names match a single map.
            map().object().root().destroyNow();
            Template::load("Minimap/SafariMinimap").instantiate();
            runFrames(2);
            hud().ToggleOnScreenUIPanel(true);
            runSeconds(2);
            // The car at a place's marker, as a drive that starts at the water hole's view is.
            cars.push_back(findAllOfType<MiniMapItem>().front()->object().position());
        }
        map().setTarget(&standIn);
        // Both sizes are 720 high, about 1.78 and 2.33 times as wide as high, so the layout is
        // tried on an ordinary and on a very wide screen.
        for (const IVec2& size : {IVec2{1280, 720}, IVec2{1680, 720}}) {
            Screen::setSize(size);
            for (const Vec3& at : cars) {
                SCOPED_TRACE(fmt::format("the {}, {} wide, the car at {}, {}", name, size.x, at.x, at.z));
                standIn.setPosition(at);
                tapWidget("MinimapButton");
                runFrames(2);
                Rect room = rectOf(widget("MapPicture"));
                // Screen y grows upwards, so lowering max.y cuts the top row off the allowed area.
                // The clearance is given for a height of 720 and scales with the screen: at 1440
                // it would count double.
                room.max.y -= map().layout().labelTopClearance * static_cast<float>(size.y) / 720;
                for (const Vec3& point : shows)
                    EXPECT_TRUE(room.contains(onScreen(point))) << point.x << ", " << point.z;
                const Rect here = rectOf(widget("YouAreHere")), hint = rectOf(widget("PlaceMarkerHint")),
                           arrow = rectOf(*map().PlayerIconPointer);
                // The intersection equals the label's own rectangle only when the label lies
                // wholly inside the room.
                EXPECT_TRUE(room.intersection(here) == here) << "on the map, below its top row";
                std::vector<const bl_IconItem*> icons;
                for (const MiniMapItem* place : findAllOfType<MiniMapItem>()) {
                    const bl_IconItem* icon = place->icon();
                    // A place may have no icon or a hidden one, and neither can be covered or
                    // cover anything.
                    if (!icon || !icon->object().activeInHierarchy()) continue;
                    EXPECT_FALSE(meets(rectOf(icon->object()), here)) << icon->object().name();
                    EXPECT_FALSE(meets(rectOf(icon->object()), hint)) << icon->object().name();
                    EXPECT_FALSE(meets(rectOf(icon->object()), arrow)) << icon->object().name() << " and the car";
                    // Icons are round.
                    const Rect seen = rectOf(icon->object());
                    // Each icon is compared with those already collected, so each pair is checked
                    // once. Circles 40 and 30 wide need their centres at least 35 apart; comparing
                    // rectangles would refuse round icons that only meet at the corners.
                    for (const bl_IconItem* other : icons)
                        EXPECT_GE(glm::distance(seen.centre(), rectOf(other->object()).centre()),
                                  (seen.size().x + rectOf(other->object()).size().x) / 2)
                            << icon->object().name() << " and " << other->object().name();
                    icons.push_back(icon);
                }
                // Without this, a map that showed no icons would pass the checks above without
                // testing anything.
                EXPECT_GT(icons.size(), 5);
                // The next pass opens the map with its button again, so each pass has to end on
                // the small map.
                tapWidget("CloseMap");
                runFrames(2);
            }
        }
    }
    // Dropped again so that the park does not stay set for tests that run later in the same
    // process.
    scenes::setSafariPark(nullptr);
}

TEST_F(Minimap, TheFirstLessonAboutTheMapPlaysOnlyInAFirstFreeDrive) {
    struct Case {
        GameMode mode;
        bool done;
        bool plays;
    };
    for (const Case& test : {Case{GameMode::FREE_DRIVE, false, true}, Case{GameMode::FREE_DRIVE, true, false},
                             Case{GameMode::School, false, false}}) {
        SCOPED_TRACE(fmt::format("{}, done {}", nameOf(test.mode), test.done));
        // The saved flag outlasts a drive, so each case writes it out: the second row sets it, and
        // the third would pass for the wrong reason if it were not erased again.
        if (test.done)
            kMinimapOnboarding = 1;
        else
            kMinimapOnboarding.erase();
        drive(test.mode);
        EXPECT_EQ(shown(steps().overlay1) && shown(steps().tapObject), test.plays);
    }
}

TEST_F(Minimap, OnTheParkTheFullScreenMapShowsTheWholeParkUntilItsLessonIsDone) {
    kSafariMinimapOnboarding.erase();
    drive(GameMode::FREE_DRIVE);
    // The town's map stays loaded and only the mode changes, which is enough to make the handler
    // use the park's rule for the camera size.
    ZivGameConstants::gameMode = GameMode::Safari;
    // The unfinished pass has to come first, since the flag is erased only once, before the loop.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(fmt::format("done {}", done));
        if (done) kSafariMinimapOnboarding = 1;
        tapWidget("MinimapButton");
        ASSERT_TRUE(MiniMapVariables::isFullScreen);
        EXPECT_EQ(map().miniMapCamera->orthographicSize, done ? screen().fullScreenMapCameraSize : 1000);
        screen().CloseFullScreen("close");
        runFrames(2);
    }
}

TEST_F(Minimap, APlayerWhoLeavesTheMapAloneHasTheLessonOver3SecondsAfterItsTappingEnds) {
    drive(GameMode::FREE_DRIVE);
    ASSERT_TRUE(shown(steps().tapObject));
    // The tapping hint ends by itself, at a time the test does not fix; it only has to happen
    // within 15 seconds. The lesson must still be open at that moment, so that the delay after it
    // can be measured.
    ASSERT_TRUE(runUntil([&] { return !shown(steps().tapObject); }, 15));
    EXPECT_FALSE(kMinimapOnboarding.exists());
    runSeconds(DistableMinimapFTUE::kDelay + 0.1);
    EXPECT_TRUE(kMinimapOnboarding.exists());
}

TEST_F(Minimap, TheLessonWalksThroughTappingMarkingAndStartingToDrive) {
    drive(GameMode::FREE_DRIVE);
    tapWidget("MinimapButton");
    EXPECT_FALSE(shown(steps().tapObject));
    EXPECT_TRUE(shown(steps().overlay2) && shown(steps().youAreHereText) && shown(steps().markDestinationHand));
    runSeconds(2.1);
    EXPECT_FALSE(shown(steps().overlay2));
    EXPECT_TRUE(shown(steps().overlay3) && shown(steps().markerTutorialHand));
    EXPECT_FALSE(shown(steps().buttonsObject));
    // Twice the delay is allowed to pass, long enough for the ending that an idle player gets to
    // have come if it were still pending.
    runSeconds(DistableMinimapFTUE::kDelay * 2);
    EXPECT_FALSE(kMinimapOnboarding.exists()) << "the tap put off the lesson's end";

    tapAt(onScreen(roadPoint()));
    runFrames(3);
    EXPECT_FALSE(shown(steps().overlay3) || shown(steps().markerTutorialHand));
    EXPECT_TRUE(shown(steps().buttonsObject) && shown(steps().startDrivingHand));
    tapWidget("StartDriving");
    EXPECT_TRUE(kMinimapOnboarding.exists());
    EXPECT_FALSE(MiniMapVariables::isFullScreen);
    EXPECT_TRUE(MiniMapVariables::isMarkerPresent) << "free drive goes on to the destination";
    EXPECT_THAT(loggedEvents("tap_ftue_minimap"), Contains(HasSubstr("button_name=start_driving")));
}

TEST_F(Minimap, StartingToDriveFromALessonsMapGivesUpTheLessonForFreeDrive) {
    drive(GameMode::Teacher);
    markRoad();
    tapWidget("StartDriving");
    // This flag and lastMarkedPoint carry the destination out of the lesson; the test below sets
    // the same two by hand to check the other end.
    EXPECT_TRUE(MiniMapVariables::DrawNavigationOnStart);
    EXPECT_EQ(ZivGameConstants::startLevelSource, "drive_teachers_minimap");
    EXPECT_THAT(loggedEvents("end_level"),
                Contains(AllOf(HasSubstr("end_reason=abandon_minimap"), HasSubstr("source=drive_teachers_minimap"))));
}

TEST_F(Minimap, TheNextMapMarksTheCarriedDestinationAgainWithTheWiderReach) {
    // Both values have to be in place before drive(), because the new map looks at them as it
    // starts. The flag is spent once the mark is made, so a later map does not mark the point
    // again.
    MiniMapVariables::DrawNavigationOnStart = true;
    MiniMapVariables::lastMarkedPoint = roadPoint();
    drive(GameMode::FREE_DRIVE);
    ASSERT_TRUE(map().mapPointer);
    EXPECT_EQ(map().mapPointer->position(), MiniMapVariables::lastMarkedPoint);
    EXPECT_EQ(map().mapPointer->require<bl_MapPointer>().distance, 50);
    EXPECT_TRUE(MiniMapVariables::isMarkerPresent);
    EXPECT_FALSE(MiniMapVariables::DrawNavigationOnStart);
}

TEST_F(Minimap, ANewPlayersFirstFreeDriveStartsWhereTheMapsLessonSuits) {
    const Vec3 start{-300, 0, 150};
    const auto withSpawnPoint = [&](Scene& scene, GameManager&) {
        scene.add("MinimapSpawnPoint", start, euler(0, 90, 0)).add<MinimapSpawnPoint>();
    };
    // Relies on the map's lesson not being done yet. The same content is loaded again below with
    // the lesson marked done, and there the car must start more than 100 from this point.
    drive(GameMode::FREE_DRIVE, withSpawnPoint);
    EXPECT_LT(glm::distance(flattened(car().object().position()), flattened(start)), 1);
    EXPECT_NEAR(headingOf(car().object().forward()), 90, 1);

    kMinimapOnboarding = 1;
    drive(GameMode::FREE_DRIVE, withSpawnPoint);
    EXPECT_GT(glm::distance(flattened(car().object().position()), flattened(start)), 100);
}

TEST_F(Minimap, AMarkedRoadIsKeptForTheNextMapInEveryLessonAndEveryEvent) {
    struct Case {
        GameMode mode;
        SPECIAL_EVENT_SUB_TYPE event;
        bool kept;
    };
    // The last two rows share the mode and differ only in the event, so they show that free drive
    // keeps the mark only while an event is running.
    for (const Case& test : {Case{GameMode::VIP, SPECIAL_EVENT_SUB_TYPE::NONE, true},
                             Case{GameMode::FREE_DRIVE, SPECIAL_EVENT_SUB_TYPE::STUNT, true},
                             Case{GameMode::FREE_DRIVE, SPECIAL_EVENT_SUB_TYPE::NONE, false}}) {
        SCOPED_TRACE(nameOf(test.event));
        // Static, so a point kept by an earlier case would otherwise make a later one look kept.
        // The zero vector stands for no mark.
        MiniMapVariables::lastMarkedPoint = {};
        ZivGameConstants::SetRunningEvent(levelKind(test.event));
        drive(test.mode);
        // A fun level is driven once its popup of stars has been closed.
        if (test.event == SPECIAL_EVENT_SUB_TYPE::STUNT) tapWidget("LetsGo");
        markRoad();
        EXPECT_EQ(MiniMapVariables::lastMarkedPoint != Vec3{}, test.kept);
        // Undone after each case, so the event reaches neither the next case nor a later test.
        ZivGameConstants::ResetSpecialEventSubType();
    }
}

TEST_F(Minimap, TheLookAroundHintEndsOnTheSecondAnimalsHintWhichAPedalOrTheFullScreenMapPutsAway) {
    drive(GameMode::FREE_DRIVE);
    Object& lookAround = Object::create("LookAroundHint");
    // Inactive before the component is added, so that its countdown begins when the loop activates
    // it and not here.
    lookAround.setActive(false);
    lookAround.add<Disable360Ftue>();
    const auto hint = [] { return shown(steps().secondAnimalFTUEPanel); };
    // The object is activated anew for each way of putting the hint away, which also shows that
    // the countdown starts over: each time the hint is absent half a second before kSeconds and
    // present half a second after.
    for (const auto& putAway : std::initializer_list<std::function<void()>>{
             [this] { hud().Accelerator(1); }, [this] { hud().Brake(1); }, [] { tapWidget("MinimapButton"); }}) {
        lookAround.setActive(true);
        runSeconds(Disable360Ftue::kSeconds - 0.5);
        EXPECT_FALSE(hint());
        runSeconds(1);
        EXPECT_FALSE(lookAround.activeSelf());
        EXPECT_TRUE(hint());
        putAway();
        runFrames(2);
        EXPECT_FALSE(hint());
        EXPECT_FALSE(steps().isSecondAnimalFTUEActive);
        // Only the way that taps the map's button leaves it full screen; it is closed so that the
        // controls are back.
        if (MiniMapVariables::isFullScreen) tapWidget("CloseMap");
    }
}

} // namespace
} // namespace kb
