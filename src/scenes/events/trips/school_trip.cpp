/*
 * Puts the school trips into the game: markers with waiting pupils, tiles in two menus, a toast,
 * an intro popup, the trip's level and its HUD. The level builder pairs the pick-up spots with the
 * document's groups and hands the resulting sets of checkpoints to one LongTripManager. The HUD
 * builder makes its managers first, and the node builders then bind their widgets into those
 * managers' fields. One picture, shared by name, serves the intro, the tiles and the drill-down
 * thumbnail. Registration has to come first, since it defines the picture, template and scene that
 * are later looked up by name.
 */
#include "scenes/events/trips/trips.hpp"

#include "art/icons/icons.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/icon.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/long_trip_ui.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_marker.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

/// What a trip's intro at the school's marker shows: a town of its own, built and photographed.
constexpr const char* kTripPicture = "DrillDownImage/school_trip";

using namespace ui;
using theme::kInk;
using theme::kPanel;
using theme::kPaper;

// The seats popup makes this many seat icons at once, whatever the bus holds; a larger bus needs a
// larger number here.
constexpr int kMostSeats = 18;

// A spot without animation settings counts as no pick-up, and so does one whose type is anything
// but ENTER.
bool isPickUp(const MainParker& spot) {
    const auto* stop = spot.object().get<PSCharacterAnimationSettings>();
    return stop && stop->parkType == ParkingType::ENTER;
}

/// The trip's own part of its level: the sets of spots, one for the main route and one for each stop, with the
/// group that waits there, from the document's "event": {"traffic": ..., "groups": [{"students": 4, "timer": 90}]}.
void addSchoolTrip(Scene& scene, GameManager& level, const Json& event) {
    event.allowOnly({"traffic", "groups"});
    // Passes on a fresh document that holds the traffic alone, so the shared event code does not
    // meet the "groups" key. Without a traffic entry it reads {"traffic": "none"}; the doubled
    // braces are fmt's way to write single ones.
    addEventLevelManager(scene, level,
                         Json::parse(fmt::format(R"({{"traffic": "{}"}})", event["traffic"].asText("none")), "event"));
    auto& characters = scene.add("Character Manager").add<CharacterManager>();
    characters.StartVehicleSide = VehicleSide::RIGHT;
    // Nobody stands ready at the start, unlike on a premium ride: the pupils come from the sets
    // made below.
    characters.isCharacterVisibleatStart = false;

    Object& root = scene.add("Long Trip Manager");
    auto& trip = root.add<LongTripManager>();
    auto& main = root.add<CheckPointsData>();
    // The main route holds the level's whole list of spots, pick-ups included. It goes in first,
    // at index 0, so the set of the first pick-up lands at index 1, the same as its pickUpPointID.
    main.checkpointsToEndPoint = level.allParkings;
    // Left empty because the main route has no group of its own to collect.
    main.characterToBeInstantiated = {};
    trip.checkPointData.emplace_back(main);

    const SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData* data = runningSchoolTrip();
    // When no trip is running, as when the level is opened by itself, the plain pupils take the
    // group's place.
    const Template group = Template::find(data ? data->passengers : "Passengers/Pupils");
    const std::vector<Json> groups = event["groups"].items();
    // The last spot of the level is taken to be the school, so the order of the level's spots
    // matters. With no spots the reference is empty, but the loop below then has nothing to visit
    // and does not use it.
    const Ref<MainParker> school = level.allParkings.empty() ? Ref<MainParker>() : level.allParkings.back();
    // Counts the groups handed out so far, and so is also the index of the next one.
    std::size_t next = 0;
    for (const Ref<MainParker>& spot : level.allParkings) {
        // Other spots use up no group. With spots plain, pick-up, pick-up, plain and two groups,
        // the second spot gets group 0 and id 1, the third gets group 1 and id 2.
        if (!isPickUp(*spot)) continue;
        // Checked before the group is read, since the next line would otherwise reach past the end
        // of the list.
        if (next >= groups.size()) event["groups"].fail("every pick_up has a group");
        const Json& entry = groups[next];
        entry.allowOnly({"students", "timer", "counts_as_stop"});
        auto& set = spot->object().add<CheckPointsData>();
        // Ids start at 1 because the counter is raised before it is stored; the same step moves on
        // to the next group.
        set.pickUpPointID = static_cast<int>(++next);
        set.StudentsToPickUpCounter = entry["students"].asInt();
        // Zero and negative numbers are refused along with a missing crowd, as a stop with nobody
        // to collect makes no sense to the trip.
        if (set.StudentsToPickUpCounter < 1) entry["students"].fail("a group has someone in it");
        // In seconds, 100 if the document gives none; values below 1 are refused next.
        set.PickUpTimer = entry["timer"].asInt(100);
        if (set.PickUpTimer < 1) entry["timer"].fail("the way back takes a second at least");
        // The document's flag is turned round: a group that does not count as a stop starts out
        // marked as picked up. Left out, the flag is true and the group starts as not picked up.
        set.ActuallyPickedUp = !entry["counts_as_stop"].asBool(true);
        set.characterToBeInstantiated = group;
        // One leg leads to the school and the other names this very spot, so both ends of the
        // detour are kept with its group.
        set.checkpointsToEndPoint = {school};
        set.checkpointsFromEndPoint = {spot};
        // Sets are added in the order of the level's spots, which keeps each index equal to the
        // set's pickUpPointID.
        trip.checkPointData.emplace_back(set);
    }
    // Catches spare groups: with three groups and two pick-ups, next ends at 2 and the document is
    // refused. Too few were caught inside the loop.
    if (next != groups.size()) event["groups"].fail("there is a group for each pick_up, and no more");
}

/// The seats taken and the seats; a tap opens the seats popup.
Node seatCounter() {
    // Kept in a variable of its own because it can be bound only once the HUD component exists,
    // and that sits on the pill made around it.
    const Node count = label().font(Font::ExtraBold).fontSize(28).textColor(kPaper);
    const Node counter = pill({icon(Icon::Seat, 30).color(theme::kYellow), count}).named("SeatCounter");
    auto& seats = counter.object().add<LongTripCapacityHUD>();
    count.bind(seats.countText);
    return counter.onTap(seats, &LongTripCapacityHUD::OnClickedHUD);
}

// Index 0 takes the first set of the manager's fields and any other value the second. The choices
// are references, so binding fills the manager's own fields and not copies.
Node upgradeOption(LongTripUIManager& ui, int index) {
    Ref<ui::Text>& seats = index == 0 ? ui.UpgradeText1 : ui.UpgradeText2;
    Ref<ui::Text>& price = index == 0 ? ui.UpgradeButtonText1 : ui.UpgradeButtonText2;
    Ref<ui::Image>& currency = index == 0 ? ui.UpgradeButtonIcon1 : ui.UpgradeButtonIcon2;
    Ref<ui::Button>& buy = index == 0 ? ui.UpgradeButton1 : ui.UpgradeButton2;
    // The index counts from 0 but the names from 1, giving "Upgrade1" and "Upgrade2". The coin is
    // just the starting picture; it is bound so that the manager can put another currency there.
    const Node button = ui::button(fmt::format("Upgrade{}", index + 1), "", {}, theme::kGreen)
                            .add({row({icon(coinSprite(), 30).bind(currency),
                                       label().font(Font::ExtraBold).fontSize(28).textColor(kPaper).bind(price)})
                                      .spacing(8)})
                            .bind(buy);
    // The handler has to match the fields picked above, or a tap would buy the offer shown on the
    // other card.
    if (index == 0)
        button.onTap(ui, &LongTripUIManager::UpgradeFirst);
    else
        button.onTap(ui, &LongTripUIManager::UpgradeSecond);
    return card({icon(Icon::Seat, 56).color(theme::kYellow), heading().textColor(kPaper).bind(seats), button})
        .color(theme::kRaised)
        .padding(24, 18)
        .spacing(12)
        .width(260);
}

Node seatsPopup(LongTripUIManager& ui) {
    Nodes seats;
    // Each round adds an empty reference to the manager's list and binds an icon to it straight
    // away, so ui.seats runs in the same order as the icons in the row.
    for (int i = 0; i < kMostSeats; ++i)
        seats.push_back(icon(Icon::Person, 26).color(theme::kYellow).named("Seat").bind(ui.seats.emplace_back()));
    // The cross and the "no thanks" button call different methods, Close and Decline, so the
    // manager can tell the two ways out apart. The popup stays hidden until it is shown through
    // the bound field.
    const Node page =
        dialog("SeatsPopup", "out.of.seats",
               {closeButton("CloseSeats").onTap(ui, &LongTripUIManager::Close),
                paragraph("SchoolTrip.Seats.Text").maxWidth(560), row(seats).spacing(2).named("Seats"),
                row({upgradeOption(ui, 0), upgradeOption(ui, 1)}).spacing(28),
                quietButton("NoThanks", "SchoolTrip.Seats.NoThanks").onTap(ui, &LongTripUIManager::Decline)})
            .hidden()
            .bind(ui.CapacityUpgradePopup);
    // dialog() makes the title itself and does not hand it back, so it is found by its name. The
    // result is used at once, which means the dialog's title has to go on being called "Title".
    Node(*page.object().findDescendant("Title")).bind(ui.upgradePopupTitle);
    return page;
}

/// The clock, in the corner: its ring, the seconds, the bonus it keeps and its warning.
Node clock() {
    // Starts as an empty column so that TimerDetails has an object to live on before the parts are
    // made; they bind into its fields and are added at the end.
    const Node corner = column({}).spacing(8).named("PickUpClock");
    TimerDetails& timer = corner.object().add<TimerDetails>();
    const Node dial = clockDial({timer.TimerFiller, timer.secondsText, timer.tickMark, timer.clock});
    const Node bonus = clockBonus("SchoolTrip.Clock.Bonus", timer.bonusCross);
    const Node message =
        pill({label("SchoolTrip.Clock.HurryUp").textColor(kPaper).font(Font::ExtraBold).bind(timer.hurryUpText)})
            .color(theme::kRed)
            .hidden()
            .bind(timer.TimerMessage);
    return corner.add({dial, bonus, message});
}

// Two cards share one place in the middle, both hidden at first: one for the filling and one for
// when it is done. The pit stop shows them through its bound fields, and should have one up at a
// time, as they overlap.
Node refuelling(AdBreakManager& pit) {
    // The yellow bar lies over a dark one of the same size and is cut from left to right, so the
    // dark part that shows is what is still to be filled.
    const Node gauge =
        stack({box(kInk, 12).size(360, 28),
               box(theme::kYellow, 12)
                   .size(360, 28)
                   .edit<ui::Image>([](ui::Image& bar) { bar.fillMethod = ui::Image::FillMethod::LeftToRight; })
                   .bind(pit.fuelFillImage)});
    const Node filling =
        card({row({icon(Icon::Fuel, 48).color(theme::kYellow), title("SchoolTrip.Refuel.Title").textColor(kPaper)})
                  .spacing(14),
              gauge, note("SchoolTrip.Refuel.Text").textColor(theme::kMuted)})
            .color(kPanel)
            .padding(36, 24)
            .spacing(16)
            .popIn()
            .named("Refuelling")
            .hidden()
            .bind(pit.refuelingBusUI);
    const Node done =
        card({row({icon(Icon::Check, 48).color(theme::kGreen), title("SchoolTrip.Refuel.Done").textColor(kPaper)})
                  .spacing(14),
              note("SchoolTrip.Refuel.Back").textColor(theme::kMuted)})
            .color(kPanel)
            .padding(36, 24)
            .spacing(12)
            .popIn()
            .named("Refuelled")
            .hidden()
            .bind(pit.refuelingCompleteUI);
    return stack({filling, done}).at(Anchor::Centre, {0, 40});
}

// Fills the managers before the screens are laid out, since the parts of both screens refer to
// them. The seats popup sits in a second root object but is bound to the same LongTripUIManager.
void buildHud(Scene& scene) {
    Object& root = scene.add(LongTripUIManager::kSceneName);
    auto& ui = root.add<LongTripUIManager>();
    auto& pit = root.add<AdBreakManager>();
    // The manager gets both currencies' pictures here because the upgrade buttons are built
    // showing a coin whatever their price is in.
    ui.coinsIcon = coinSprite();
    ui.rbpIcon = blueprintSprite();
    ui.tickMark = Icon::Check;
    // The clock has to be built before the screen is put together: its TimerDetails is read back
    // from the node, given to the manager and then used again for the big countdown.
    const Node clockNode = clock();
    TimerDetails& timer = clockNode.object().require<TimerDetails>();
    ui.TimerUIDetails = timer;
    const Node toast = card({row({icon(Icon::School, 40).color(theme::kYellow),
                                  paragraph("SchoolTrip.KeepDriving").textColor(kPaper).maxWidth(460)})
                                 .spacing(16)})
                           .color(kPanel)
                           .padding(24, 16)
                           .popIn()
                           .named("KeepDriving")
                           .hidden()
                           .bind(ui.keepDrivingToast)
                           .at(Anchor::Top, {0, 120});
    // Its starting place, 175 off the centre, is the same as the TIMER entry's below, so a time
    // bonus appears where the panel was laid out.
    const Node bonusPanel =
        card({label().textColor(kPaper).bind(ui.bonusDesctionText),
              row({icon(coinSprite(), 44),
                   number(0).fontSize(48).font(Font::ExtraBold).textColor(theme::kYellow).bind(ui.bonusText)})
                  .spacing(12)})
            .color(kPanel)
            .padding(40, 24)
            .spacing(10)
            .popIn()
            .named("Bonus")
            .hidden()
            .bind(ui.BonusRewardUI)
            .at(Anchor::Centre, {0, -175});
    auto& places = bonusPanel.object().add<LongTripRewardUIPositionar>();
    // The positioner moves the panel it sits on, so it is given that same object's element.
    places.rectTransform = bonusPanel.object().require<ui::Element>();
    // The time bonus lands under the clock's flight; the seats' bonus, which has no clock to follow, a little larger.
    places.uI_Datas = {{.bonusType = SchoolTripBonusType::TIMER, .scale = {1, 1, 1}, .postion = {0, -175, 0}},
                       {.bonusType = SchoolTripBonusType::UPGRADE, .scale = {1.1f, 1.1f, 1}, .postion = {0, -150, 0}}};
    ui.uiPositionar = places;
    // The counter stands beside the engine switch, which keeps the corner under the pause button.
    screen(root,
           {seatCounter().bind(ui.seatCounter).at(Anchor::TopLeft, {theme::kMargin + 72, 103}),
            clockNode.at(Anchor::TopRight, {theme::kMargin, 96}), clockCountdown(timer.countDownTimer), toast,
            bonusPanel, refuelling(pit)},
           kEventHudOrder);
    // The seats popup, and a shortfall of the seats over it, open over the HUD's panels.
    screen(scene.add("SchoolTripPopups"), {seatsPopup(ui), notEnoughCoinsPopup().bind(ui.notEnoughPopup)}, Order::Hud);
}

// Binds its texts and the pointing hand into SchoolTripIntro, which fills them in. The bus picture
// is found under kTripPicture, the name registration defines, and may already have been painted
// while free drive was loading.
void buildIntro(Object& root) {
    auto& intro = root.add<SchoolTripIntro>();
    // Enter does the same as a tap on the button.
    const Node play = primaryButton("Play", "SchoolTrip.Intro.Play", Icon::Play)
                          .keys({Key::Enter})
                          .onTap(intro, &SchoolTripIntro::Play);
    const Node hand = icon(art::pointingHandIcon(), 72)
                          .bob({8, 8})
                          .hidden()
                          .at(Anchor::BottomRight, {-34, -40})
                          .bind(intro.schooltripHandAnimation);
    const Node buttons =
        row({quietButton("Later", "SchoolTrip.Intro.Later").onTap(intro, &SchoolTripIntro::Later), stack({play, hand})})
            .spacing(24);
    const Node destination =
        row({icon(Icon::School, 34).color(theme::kYellow),
             column({note("SchoolTrip.Intro.To"),
                     label().font(Font::ExtraBold).fontSize(26).bind(intro.schoolTripSpecialeventIntroDestination)})
                 .align(Anchor::Left)})
            .spacing(10)
            .align(Anchor::Left);
    const Node figures =
        row({introFigure(Icon::Person, theme::kYellow, intro.schooltripPassengersCountText, "SchoolTrip.Intro.Pupils"),
             introFigure(Icon::Pin, theme::kRed, intro.schooltripStopsCountText, "SchoolTrip.Intro.Stops"),
             introFigure(coinSprite(), kWhite, intro.earnUpTo, "SchoolTrip.Intro.EarnUpTo")})
            .spacing(16);
    const Node words = column({paragraph().maxWidth(520).bind(intro.schoolTripSpecialeventIntroDescription),
                               destination, figures, buttons})
                           .spacing(18)
                           .width(560);
    // The school bus at the kerb, as the menus show the trips.
    const Node bus = picture(Resources::find<Texture>(kTripPicture), theme::kCardRadius).size(220, 220).named("Bus");
    const Node page = introPage("SchoolTripIntro", "SchoolTrip.Title", intro, bus, words);
    screen(root, {page, noInternetPopup().bind(intro.noInternetPopup)}, Order::Popup);
}

} // namespace

namespace {

/// Painted where the intro first opens, the picture's town was built and drawn over the drive, beside all that the
/// drive holds, with the driver's compiler for it: that frame was the trip's peak. Free drive's loading paints it once
/// the scenes before it are gone and before its own town is built, into their room, and keeps it for the intro.
void paintTheTripsPictureAhead() {
    // The subscription has no owner to end it, so it stays for the rest of the run; subscribing
    // twice would do the check twice at each change of scene.
    SceneManager::scenesLeftFor.subscribeUnowned([](std::string_view next) {
        // Both tests are needed: the map loader also serves other game modes, and for those the
        // picture is not painted ahead.
        if (next != MapLoader::kSceneName || ZivGameConstants::gameMode.get() != GameMode::FREE_DRIVE) return;
        // Without drawn frames there is no use in painting, so the picture is left as it was.
        if (!display::framesAreDrawn()) return;
        const auto picture = std::dynamic_pointer_cast<RenderTexture>(keptPicture(kTripPicture));
        // The cast gives null if the kept picture is not a render texture, and one with no
        // painting left to do is skipped. Either way the loading goes on as usual.
        if (!picture || !picture->paintOnFirstUse) return;
        // No scene is loaded now: the picture's stage is built in one of its own, gone once the town is in.
        constexpr std::string_view kRoom = "SchoolTripPicture";
        // The order matters: the room has to exist before the stage is built in it, and may go
        // only after the picture is developed.
        SceneManager::create(std::string(kRoom));
        developAhead(*picture);
        SceneManager::unload(kRoom);
    });
}

/// The pupils wait beside it.
void addSchoolTripMarker(Scene& scene, const RoadMap& map, const Place& place) {
    static const MaterialPtr pad = glow(theme::kYellow);
    // The null stands where a premium marker passes its sign, so this one has a pad but no board.
    Object& marker = addMarker(scene, "SchoolTripMarker", place.name, place.kerbside, pad, nullptr,
                               markerBend(map, place.lane, place.along));
    auto& school = marker.add<SchoolTripMarkerCharacterManager>();
    // As on the premium marker, the component is found on the object addMarker returned, so it
    // cannot be set earlier.
    school.specialEventMarker = marker.get<SpecialEventMarker>();
    school.cityType = isInSecondTown(map, place) ? SchoolTripMarkerCharacterManager::city::city_2
                                                 : SchoolTripMarkerCharacterManager::city::city_1;
    addTripApproach(marker);
    // A child of the marker, so the group keeps its distance of 3.2 to the side wherever the
    // marker stands and however it is turned.
    Object& pupils = marker.addChild("Students", {3.2f, 0, 0});
    addWaitingPupils(pupils);
    school.students = pupils;
}

/// The school levels: the trips and the academy among them, and what a trip pays at best.
/// The list makes way for the menu, which leaves the car to the player when it is closed.
Node schoolTile(UIManager&) {
    // Captures nothing and looks up the HUD and the menu at the moment of the tap, so it does not
    // hold on to objects that may be gone by then. Either may be missing: each is tested by
    // itself, and the list is closed before the menu opens.
    const auto openSchool = [] {
        if (UIManager* hud = UIManager::ui.get()) hud->CloseSpecialEventDirectAcess();
        if (SchoolLevelsEventSelectMenuPopup::instance)
            SchoolLevelsEventSelectMenuPopup::instance->Show("ow_eventlist");
    };
    const Node earnings =
        label().font(Font::ExtraBold).fontSize(24).textColor(theme::kYellow).edit<ui::Text>([](ui::Text& text) {
            // The lower figure is simply 100 less than the best, so a best of 500 would read
            // "400-500". Changing the constant moves both ends.
            const int most = ZivGameConstants::SchoolSpecialEventLongMaxPoints;
            text.setText(fmt::format("{}-{}", most - 100, most));
        });
    // The button and the tile around it share one action, so a tap beside the button opens the
    // menu too.
    return tile("SchoolEvent",
                {ui::picture(keptPicture(kTripPicture), 12).size(280, 140), heading("SchoolLevels.Title"),
                 note("WinBuses.SchoolLevels.Text").maxWidth(280), row({icon(coinSprite(), 26), earnings}).spacing(6),
                 primaryButton("PlaySchool", "FunLevels.Play", Icon::Play).onTap(openSchool)})
        .spacing(8)
        .padding(14)
        .onTap(openSchool);
}

} // namespace

namespace {

/// The school trips' tile of the school-levels menu.
Node schoolTripsTile(SchoolLevelsEventSelectMenuPopup& menu) {
    return schoolLevelsTile("SchoolTrips", kTripPicture, {}, "SchoolLevels.SchoolTrips",
                            "SchoolLevels.SchoolTrips.Text", {}, menu,
                            &SchoolLevelsEventSelectMenuPopup::OnSchoolTripsEventClicked);
}

} // namespace

// Mostly defines things by name or leaves callbacks behind; the names used here are the ones the
// builders above look up.
void registerSchoolTripScenes() {
    schoolLevelsTiles().add(2, "school_trip", schoolTripsTile);
    // May come before the picture is defined, because it just subscribes; the picture is looked up
    // when a scene change calls back.
    paintTheTripsPictureAhead();
    // The camera stands 2.6 high and looks at a point 1.6 high, so it sees the bus slightly from
    // above.
    defineVehiclePicture(kTripPicture, {.size = {720, 480},
                                        .town = MapConfig::City1,
                                        .light = LightMode::Day,
                                        .place = "park_gate",
                                        .vehicle = "hm_bus_001",
                                        .eye = {-8, 2.6f, -9},
                                        .focus = {0.8f, 1.6f, 0},
                                        .fieldOfView = 44});
    defineDrillDownThumbnail(
        {"school_trip", kTripPicture, "DrillDown.SchoolTrip", "DrillDown.SchoolTrip.Text", ui::theme::kYellow});
    // Makes a marker for each name in the data. Unlike the premium rides, the markers get no
    // number, so the order of the names does not matter to them.
    eventMarkers().add(7, "school_trip", [](Scene& scene, const RoadMap& map, const Json& names) {
        for (const Json& name : names.items()) addSchoolTripMarker(scene, map, markerPlace(map, name));
    });
    eventListTiles().add(4, "school_trip", schoolTile);
    eventToastParts().add(4, "school_trip", [] {
        return eventToast("SchoolTripToast", "ow_school_trip", emblem(Icon::School, theme::kYellow, 64),
                          "Toast.SchoolTrip.Title", "Toast.SchoolTrip.Text", "SchoolToastPlayNow",
                          TapPlayNowNotificationSchoolTrip);
    });
    // The intro's template and the HUD's scene are registered under names their own classes hold,
    // so the code that opens them and this code cannot drift apart.
    Template::define(SchoolTripIntro::kTemplate, buildIntro);
    // Ties the builder to the levels under this path, whose documents carry the "event" part that
    // addSchoolTrip reads.
    defineEventLevels("events/school_trip/", addSchoolTrip);
    SceneManager::define(LongTripUIManager::kSceneName, buildHud);
}

} // namespace kb::scenes
