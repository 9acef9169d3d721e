/*
 * Builds what the player sees of the bus parking event: its clock, its win screen, its markers in
 * the city, its tile in the event list and its developer tools. `registerBusParkingScenes` hands
 * the builders to shared registries and to the template and scene tables, which run them when a
 * screen needs them. The builders share one pattern: the game component goes on the root object
 * first, then the widgets are made and bound to its fields, through which the game code reaches
 * them. Texts and amounts shown here as blank or 0 are therefore only starting values.
 */
#include "scenes/events/bus_parking/bus_parking.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/icon.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/devtools/event_cheats.hpp"
#include "game/events/bus_parking/bus_parking_cheats.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_end.hpp"
#include "game/events/bus_parking/bus_parking_kind.hpp"
#include "game/events/bus_parking/bus_parking_marker.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/core/parking/special_event_intro.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;
using theme::kPanel;
using theme::kPaper;

// The four fields are matched by position, not by name, so their order here must follow that of
// the type `clockDial` takes.
Node dial(BusParkingTimer& clock) {
    return clockDial({clock.busParkingTimerFiller, clock.secondsLeftText, clock.tickMark, clock.clock});
}

Node bonusBadge(BusParkingTimer& clock) {
    return clockBonus("BusParking.Clock.Bonus", clock.bonusCross).named("Bonus");
}

// Only the pill is bound to the clock. Its two lines start hidden and have no field of their own,
// so code that shows one has to reach it through the pill; keep their order and number when you
// change them.
Node message(BusParkingTimer& clock) {
    return pill({label("BusParking.Clock.HurryUp").textColor(kPaper).font(Font::ExtraBold).hidden(),
                 label("BusParking.Clock.BonusLost").textColor(kPaper).font(Font::ExtraBold).hidden()})
        .color(theme::kRed)
        .named("Message")
        .hidden()
        .bind(clock.busParkingTimerMessage);
}

// The toast starts hidden, and both its numbers, the seconds to park within and the coins of the
// bonus, start at 0. They are bound one by one because they change with the level, while the words
// around them are fixed text keys.
Node toast(BusParkingTimer& clock) {
    return card(
               {row({icon(Icon::Timer, 40).color(theme::kYellow),
                     column(
                         {label("BusParking.Clock.ParkWithin").textColor(kPaper),
                          row({number(0).fontSize(34).font(Font::ExtraBold).textColor(kPaper).bind(clock.toastTimeText),
                               label("BusParking.Clock.Seconds").textColor(kPaper)})
                              .spacing(8)})
                         .align(Anchor::Left),
                     column({label("BusParking.Clock.TimeBonus").textColor(kPaper), number(0)
                                                                                        .fontSize(34)
                                                                                        .font(Font::ExtraBold)
                                                                                        .textColor(theme::kYellow)
                                                                                        .bind(clock.toastBonusText)})})
                    .spacing(24)})
        .color(kPanel)
        .padding(24, 16)
        .named("Toast")
        .popIn()
        .hidden()
        .bind(clock.busParkingTimerToast)
        .at(Anchor::Top, {0, 120});
}

// The field takes the whole stack, scrim and card together, so showing or hiding that one object
// does it for both. The scrim comes first to lie behind the card.
Node finale(BusParkingTimer& clock) {
    return stack({scrim(),
                  card({title("BusParking.Clock.InTime").textColor(kPaper),
                        row({icon(Icon::Timer, 40).color(theme::kYellow), number(0)
                                                                              .fontSize(48)
                                                                              .font(Font::ExtraBold)
                                                                              .textColor(theme::kYellow)
                                                                              .bind(clock.busParkingFinalRewardValue)})
                            .spacing(12),
                        label("BusParking.Clock.BonusClaimed").textColor(kPaper)})
                      .color(kPanel)
                      .padding(40, 28)
                      .spacing(12)
                      .popIn()})
        // The scrim dims the whole screen, not a box behind the card.
        .fill()
        .named("Final")
        .hidden()
        .bind(clock.timerFinalFadeBg);
}

void buildClock(Scene& scene) {
    // The clock component has to exist before the widgets, as each helper below binds into its
    // fields.
    Object& root = scene.add("BusParkingTimer");
    auto& clock = root.add<BusParkingTimer>();
    // The dial, the bonus badge and the message share a column, so they stay stacked in the
    // corner, while the rest place themselves on the screen. The finale comes last so that its
    // scrim lies over the others.
    screen(root,
           {column({dial(clock), bonusBadge(clock), message(clock)})
                .spacing(8)
                .named("Corner")
                .at(Anchor::TopRight, {theme::kMargin, 96}),
            clockCountdown(clock.countDownTimer), toast(clock), finale(clock)},
           Order::Hud);
}

} // namespace

namespace {

// Puts one marker at the kerb of `place`. `addMarker` makes the object that carries the
// `SpecialEventMarker`, so it has to run before the manager is added and linked to it. The town is
// worked out from where the place lies on the map, so the document that lists the markers need not
// name it.
void addBusParkingMarker(Scene& scene, const RoadMap& map, const Place& place) {
    Object& marker = addMarker(scene, "BusParkingMarker", place.name, place.kerbside, stopPad(), nullptr,
                               markerBend(map, place.lane, place.along));
    auto& busParking = marker.add<BusParkingMarkerManager>();
    busParking.specialEventMarker = marker.get<SpecialEventMarker>();
    busParking.cityType =
        isInSecondTown(map, place) ? BusParkingMarkerManager::city::city_2 : BusParkingMarkerManager::city::city_1;
}

// The bus of level 1 of event 1, so the tile follows the event's data when that changes. A level
// whose car is "hm_bus_001" gives "CarsImage/hm_bus_001_Image".
Sprite eventBusPicture() {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(1);
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    // Covers both a missing event and an event without that level, as a null event gives a null
    // level above.
    if (!level) return Icon::Bus;
    return Resources::find<Texture>("CarsImage/" + level->carNameToLoad + "_Image");
}

/// The bus on a sky of its own with the bays' sign above it, framed as the list's other pictures are.
Node busParkingPicture(float width, float height) {
    // The bus is sized from the width alone, 0.86 by 0.43 of it, which keeps it twice as wide as
    // high whatever the height. At 280 by 140 it comes to about 241 by 120, with a sign of about
    // 48 set 8.4 in from the corner.
    return stack({box(theme::kSky, 12).size(width, height),
                  picture(eventBusPicture()).size(0.86f * width, 0.43f * width).at(Anchor::Bottom),
                  emblem(Icon::Parking, theme::kInk, 0.34f * height).at(Anchor::TopRight, Vec2(0.06f * height))})
        .size(width, height);
}

Node busParkingTile(UIManager&) {
    // Shared by the tile and its button, so a tap on either does the same. It is a static call, so
    // the tile needs no marker object at hand.
    const auto play = [] { BusParkingMarkerManager::ShowBusParkingLevelsInOrder("ow_eventlist"); };
    return tile("BusParkingEvent", {busParkingPicture(280, 140), heading("EventList.BusParking"),
                                    note("EventList.BusParking.About").maxWidth(280),
                                    row({icon(Icon::Pin, 22).color(theme::kYellow),
                                         note("EventList.BusParking.Where").maxWidth(290).balanced()})
                                        .spacing(6),
                                    primaryButton("PlayBusParking", "BusParking.Intro.Play", Icon::Play).onTap(play)})
        .spacing(8)
        .padding(14)
        .onTap(play);
}

} // namespace

namespace {

// Both titles lie in the same spot, start hidden and bind to the same field. Braces are evaluated
// left to right, so the field gets "Perfect" before "Parked"; swapping them would swap which one
// the game code finds first.
Node winTitles(BusParkingWinUI& lines) {
    const auto titled = [&lines](const char* key) {
        return title(key).fontSize(54).outlined(5).singleLine().hidden().bind(lines.busParkingWinTittle);
    };
    return stack({titled("BusParking.Win.Perfect"), titled("BusParking.Win.Parked")}).height(70);
}

// Takes two components because the lines draw on both: the words of the bonus line belong to the
// shared interim screen, while the amounts and the words of the damage line belong to bus parking.
// The damage line is named as well, so that the whole row can be found and not just its amount.
Node busParkingFare(SpecialEventInterimScreen& screen, BusParkingWinUI& lines) {
    return column({
                      fareLine(label("BusParking.Win.Fare"), coinSprite(), kWhite, lines.busParkingtripFare),
                      fareLine(label().bind(lines.busParkingdamgePenaltyCountDescription), Icon::HeartBroken,
                               theme::kRed, lines.busParkingdamagePenalty, theme::kRed)
                          .named("DamageLine"),
                      fareLine(label().bind(screen.bonusDescriptionText), Icon::Timer, theme::kSky,
                               lines.busParkingTimerBonus, theme::kSky),
                      divider().width(kResultsLineWidth),
                      totalLine("FinalFare", lines.busParkingfinalFare),
                  })
        .spacing(10)
        .named("BusParkingFare");
}

/// The developer's stopwatch of a run, shown while one runs.
Node stopwatch(HudCheats& cheats) {
    // `plain` marks the text as literal, not a key to translate.
    const Node time = label(plain("0")).fontSize(22);
    const Node watch = pill({icon(Icon::Timer, 26), time}).named("StopWatch").at(Anchor::Top, {0, 96}).hidden();
    // Added before the next line, which looks the component up on the same object to give it the
    // label it writes to.
    watch.object().add<StopWatchAnalysis>();
    time.bind(watch.get<StopWatchAnalysis>().timerText);
    // Filed under the kind's name, which lets `HudCheats` hold one such widget for each kind
    // without a field of its own for bus parking.
    return watch.bind(cheats.kindCheats[BusParkingKind::name]);
}

// Both components go on the root before any widget is made, since the titles and the fare lines
// bind to their fields.
void buildInterimScreen(Object& root) {
    auto& screen = root.add<SpecialEventInterimScreen>();
    auto& parking = root.add<BusParkingWinUI>();
    // The titles and lines are built ahead of the call because `busParkingFare` binds the final
    // fare, which is then also passed on its own as the total.
    const Node titles = winTitles(parking);
    const Node lines = busParkingFare(screen, parking);
    buildEventInterimScreen(
        root,
        {.titles = titles, .heading = "BusParking.Win.Heading", .lines = lines, .total = parking.busParkingfinalFare});
}

} // namespace

void registerBusParkingScenes() {
    Template::define(BusParkingWinUI::kTemplate, buildInterimScreen);
    // The picture's name is repeated in the thumbnail below, which finds it by that name, so the
    // two must change together.
    defineVehiclePicture("DrillDownImage/school_bus_parking", {.size = {720, 480},
                                                               .town = MapConfig::City1,
                                                               .light = LightMode::Day,
                                                               .place = "school_gate",
                                                               .vehicle = "hm_bus_001",
                                                               .eye = {-7.5f, 3, 8},
                                                               .focus = {0.8f, 1.6f, 0},
                                                               .fieldOfView = 44});
    defineDrillDownThumbnail({"school_bus_parking", "DrillDownImage/school_bus_parking", "DrillDown.SchoolBusParking",
                              "DrillDown.SchoolBusParking.Text", ui::theme::kYellow});
    // The document gives a plain list of place names for this kind, and each becomes one marker.
    eventMarkers().add(1, "bus_parking", [](Scene& scene, const RoadMap& map, const Json& names) {
        for (const Json& name : names.items()) {
            const Place& place = markerPlace(map, name);
            // A marker may stand only where there is a bus shelter. Failing on `name` reports the
            // very entry that is wrong.
            if (!place.hasShelter) name.fail("names a place where no bus stops");
            addBusParkingMarker(scene, map, place);
        }
    });
    eventListTiles().add(1, "bus_parking", busParkingTile);
    eventToastParts().add(1, "bus_parking", [] {
        return eventToast("BusParkingToast", "ow_schlbus_prkng", emblem(Icon::Bus, theme::kYellow, 64),
                          "Toast.BusParking.Title", "Toast.BusParking.Text", "ToastPlayNow",
                          TapPlayNowNotificationBusParking);
    });
    offerOnSpecialEventIntro(1, BusParkingKind::name, {"busParkingIcon", Icon::Parking, theme::kSky});
    defineEventLevels("events/bus_parking/", addEventLevelManager);
    // Stores the builder under the name that the timer class holds, so code that loads the scene
    // and this line share one constant.
    SceneManager::define(BusParkingTimer::kSceneName, buildClock);
    // `hudCheats` calls this with its own `HudCheats` when it builds the HUD.
    eventCheatPopups().emplace_back(stopwatch);
    // The events are read when the popup is built, not here at registration. An event with id 7
    // gives a button named "BusParking_7" that shows "7" and starts level 1 of it.
    eventCheatSections().emplace(2, [] {
        return firstLevelCheats("DevPanel.BusParking", SpecialEventCheat::typeOfEvent::BUSPARKING, "bus_parking",
                                "BusParking", BusParkingEventDataCollection::shipped().LevelsData());
    });
}

} // namespace kb::scenes
