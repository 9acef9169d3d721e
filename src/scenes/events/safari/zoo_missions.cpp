/*
 * Sets up the passenger missions of the safari park: the stops where they start and end, the
 * markers that offer them, the riders, the HUD toast and the intro dialog. Registration defines
 * riders and screens as templates, and the mission documents are then read against the park's
 * places and the known cars. When the scene is built, the stops and the running mission's
 * passenger are entered in the registry that the caller hands in. The result depends on shared
 * mission state at that moment, so this state has to be set before the scene is built.
 */
#include "scenes/events/safari/zoo_missions.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "art/people/cast.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/world_text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using namespace ui;
using Sub = SPECIAL_EVENT_SUB_TYPE;

// The prefix of the riders' template keys. It is a plain character pointer, so each use adds a
// std::string to it; registration and loading have to build the key in the same way.
constexpr auto kRiders = "ZooPassengers/";
/// A start's trigger: the length of the safari bus, and room either side. A destination's is as long, and as wide
/// as the road, so that the bus arrives on whichever side the way there brings it.
constexpr Vec3 kStopTrigger{5, 4, 16};
// Lifts a destination's pad a little above the stop's origin, because a pad in the same plane as
// the ground would flicker against it.
constexpr float kPadHeight = 0.06f;

/// Who rides the park's missions, and how each kind of passenger is dressed.
struct ZooPassenger {
    // Matched exactly, case included, with the running mission's passenger id, and used as the
    // tail of the template key. After a rename, an id that carries the old name falls back to the
    // first row.
    const char* name;
    // Chooses the outfit in lookOf and names the waiting area. The strings here and there have to
    // match letter for letter, since a type that lookOf doesn't list is dressed as a visitor.
    const char* type;
    // The number handed to pupil, teacher or townsperson, depending on the type. The rows use 2 to
    // 13, each once, so no two riders share a number.
    int person;
};
// The first row also rides when a mission's passenger id is unknown, so the table can't be empty,
// and a change of its first row changes that fallback.
constexpr ZooPassenger kZooPassengers[] = {
    {"Keeper_Amara", "ZOOKEEPER", 2}, {"Keeper_Tomas", "ZOOKEEPER", 3}, {"Vet_Ngozi", "VETINARY", 4},
    {"Vet_Henrik", "VETINARY", 5},    {"Ranger_Joseph", "RANGER", 7},   {"Ranger_Lena", "RANGER", 6},
    {"Student_Maya", "STUDENT", 8},   {"Student_Kofi", "STUDENT", 9},   {"Teacher_Ruth", "TEACHER", 10},
    {"Teacher_Malik", "TEACHER", 11}, {"Guest_Olga", "GUEST", 12},      {"Guest_Daniel", "GUEST", 13},
};

/// Khaki for the keepers, white coats for the vets, green for the rangers; the visitors as they come.
art::Look lookOf(const ZooPassenger& passenger) {
    // A view, so that == compares the characters; two character pointers would be compared by
    // address.
    const std::string_view type = passenger.type;
    // Pupils and teachers come dressed from the cast and return at once. The others start as a
    // townsperson and have only some fields replaced, so whatever isn't set below stays that
    // person's own.
    if (type == "STUDENT") return art::cast::pupil(passenger.person);
    if (type == "TEACHER") return art::cast::teacher(passenger.person);
    art::Look look = art::cast::townsperson(passenger.person);
    if (type == "ZOOKEEPER") {
        look.top = art::Top::Vest;
        look.topColor = Color::hex(0xB59A62);
        look.bottom = art::Bottom::Shorts;
        look.bottomColor = Color::hex(0x6E5B3A);
        look.hat = art::Hat::Brimmed;
        look.accent = Color::hex(0x5B4A2C);
    } else if (type == "VETINARY") {
        // Hat and accent aren't set for a vet, so both stay as the townsperson has them.
        look.top = art::Top::Jacket;
        look.topColor = Color::hex(0xF4F6F8);
        look.bottomColor = Color::hex(0x3C6E8F);
    } else if (type == "RANGER") {
        look.top = art::Top::Jacket;
        look.topColor = Color::hex(0x4E6B3A);
        look.bottomColor = Color::hex(0x39462C);
        look.hat = art::Hat::Cap;
        look.accent = Color::hex(0x2F3D22);
    } else {
        // Reached by "GUEST" and by any type that isn't named above.
        look.glasses = art::Glasses::Dark;
        look.hat = art::Hat::Brimmed;
        look.hasBackpack = true;
    }
    return look;
}

// Searches the table for an exact name and gives null if nobody has it. The pointer leads into the
// constant table, so it stays valid for the whole run.
const ZooPassenger* passengerNamed(std::string_view name) {
    const auto found = std::ranges::find(kZooPassengers, name, &ZooPassenger::name);
    return found == std::end(kZooPassengers) ? nullptr : found;
}

// One material shared by all the destination pads, made at the first call and kept. A change to it
// would show on every pad at once.
MaterialPtr stopPaint() {
    static const MaterialPtr paint = glow(theme::kGreen);
    return paint;
}

/// A destination's trigger across the road at a place, in the place's own frame: the kerb is on its right.
void addArrivalTrigger(Object& stop, const RoadMap& roads, const Place& place, bool missionRuns) {
    // The place names its lane and the lane names its road, both by index, so the place has to
    // come from this same map.
    const Road& road = roads.roads[roads.lanes[place.lane].road];
    const float toMiddle = road.centre.project(place.kerbside.position).distance;
    // The box is as wide as the road but never narrower than kStopTrigger.x: a half width of 4
    // gives 8, while a half width of 2 would give 4 and is raised to 5.
    const Vec3 size{std::max(kStopTrigger.x, 2 * road.halfWidth()), kStopTrigger.y, kStopTrigger.z};
    // With the kerb on the right, the middle of the road lies towards negative x. For a half width
    // of 4 and a kerb 4 from the centre line, the box is centred at x = -4 and spans -8 to 0, the
    // whole road. Raising it by half its height stands it on the ground.
    stop.add<BoxCollider>(size, Vec3{-toMiddle, size.y / 2, 0}).setTrigger(true).setEnabled(missionRuns);
}

/// A start and a destination marker at every place of the park, which missions name by the place's name.
void addPlaceMarkers(Object& parent, SafariObjectsManager& registry, const SafariPark& park, bool missionRuns) {
    // A start and a stop share one pose at each place, so a mission can use any place for either
    // end without a layout of its own.
    for (const Place& place : park.roads.places) {
        Object& start = parent.addChild("Start_" + place.name, place.kerbside.position, place.kerbside.rotation());
        auto& startMarker = start.add<MarkerIdentifier>();
        startMarker.pointType = MarkerIdentifier::TypeOfPoint::startPoint;
        startMarker.markerPositionName = place.name;
        start.addChild("Visual").setActive(false);
        // Built disabled whether or not a mission runs, unlike the destination's trigger below,
        // which follows missionRuns.
        start.add<BoxCollider>(kStopTrigger, Vec3{0, kStopTrigger.y / 2, 0}).setTrigger(true).setEnabled(false);
        registry.startPointParkers.emplace_back(startMarker);

        Object& stop = parent.addChild("Stop_" + place.name, place.kerbside.position, place.kerbside.rotation());
        auto& stopMarker = stop.add<MarkerIdentifier>();
        stopMarker.pointType = MarkerIdentifier::TypeOfPoint::destinations;
        stopMarker.markerPositionName = place.name;
        Object& visual = stop.addChild("Visual", kPadHeight * kUp);
        visual.add<MeshRenderer>(markerPad(), stopPaint()).castShadows = false;
        // Unless a mission runs, a destination is dark and lets the car through.
        visual.setActive(missionRuns);
        addArrivalTrigger(stop, park.roads, place, missionRuns);
        stop.add<SafariDestinationMarkerManager>();
        // Each pass adds one start and one stop, so if both lists were empty before, the same
        // index in each belongs to the same place.
        registry.EndPointParkers.emplace_back(stopMarker);
    }
}

/// The running mission's passenger waits on the pavement by the start, and rides once aboard.
void addRunningPassenger(Scene& scene, Object& parent, SafariObjectsManager& registry, const SafariPark& park) {
    // Null when no zoo mission is running; the scene then gets neither a character manager nor a
    // waiting area from here.
    const ZooMissionKind* kind = runningZooMission();
    if (!kind) return;
    const ZooPassenger* rider = passengerNamed(specialEventState().passengerId);
    // An id that isn't in the table is logged and replaced by the first row, so that the mission
    // still has somebody to carry.
    if (!rider) {
        Log::warn("The zoo mission's passenger \"{}\" is no one the park knows", specialEventState().passengerId);
        rider = &kZooPassengers[0];
    }
    auto& characters = scene.add("Character Manager").add<CharacterManager>();
    // The key has to be one that registerZooMissionScenes has defined, so registration comes
    // before any scene with a running mission.
    characters.InGameCharacter = Template::load(kRiders + std::string(rider->name));
    // The kerb of a place is on its right, so that is the side where the passenger waits.
    characters.StartVehicleSide = VehicleSide::RIGHT;
    characters.isCharacterVisibleatStart = true;
    characters.useInstructorInCharge();

    const Place* start = park.roads.findPlace(safariState().ZooPassengerMissionStartPoint);
    // Without a known start only the waiting area and its entry in the registry are left out; the
    // character manager above stays.
    if (!start) return;
    Object& area =
        parent.addChild("Waiting " + std::string(rider->type), start->pavement.position, start->pavement.rotation());
    auto& staging = area.add<ZooPassengerStagingManager>();
    // Taken from the mission's kind and not from the rider's type, so a rider who replaces an
    // unknown id doesn't change what the staging area expects.
    staging.zoopassengerType = zooPassengerTypeOf(kind->sub);
    staging.eventId = specialEventState().currentZooPassngerEventId;
    registry.stagingManagers.emplace_back(staging);
}

/// A zoo job's sign: a paw print.
void drawPaw(art::MeshBuilder& b, float z) {
    b.color(kWhite).panel(art::ellipse({0, -0.2f}, {0.3f, 0.24f}, 14), z);
    for (const Vec2& toe : {Vec2{-0.38f, 0.1f}, Vec2{-0.14f, 0.32f}, Vec2{0.14f, 0.32f}, Vec2{0.38f, 0.1f}})
        b.color(kWhite).panel(art::ellipse(toe, {0.11f, 0.14f}, 10), z);
}

/// A tour's sign: a camera, its lens in the board's blue.
void drawCamera(art::MeshBuilder& b, float z) {
    // z is the step between layers: the body lies at z, the lens and the yellow patch at 2z, the
    // lens's middle at 3z. With a step of 0.01 these are 0.01, 0.02 and 0.03. Overlapping shapes
    // of different colours need different depths, or they would flicker into each other.
    b.color(kWhite).panel(art::roundedRectangle({-0.52f, -0.34f}, {0.52f, 0.22f}, 0.1f, 3), z);
    // Overlaps the body between y 0.18 and 0.22 in the same layer, which doesn't show because both
    // are white.
    b.color(kWhite).panel(art::roundedRectangle({-0.2f, 0.18f}, {0.14f, 0.36f}, 0.05f, 2), z);
    // This is the board's colour only because addZooMissionMarkers passes theme::kSky for tours;
    // the two have to change together.
    b.color(theme::kSky).panel(art::ellipse({0, -0.06f}, {0.21f, 0.21f}, 16), 2 * z);
    b.color(kWhite).panel(art::ellipse({0, -0.06f}, {0.1f, 0.1f}, 12), 3 * z);
    b.color(theme::kYellow).panel(art::rectangle({0.28f, 0.06f}, {0.42f, 0.15f}), 2 * z);
}

/// The sign of a kind of mission: its own picture on a board of its colour, the bus stop's for the parking.
MeshPtr offerSign(Sub kind, Color color) {
    // Bus parking has no drawing here: addMarker is handed null, and the colour goes unused in
    // this function.
    if (kind == Sub::SAFARI_JOB) return boardSign(color, drawPaw);
    if (kind == Sub::SAFARI_TOURS) return boardSign(color, drawCamera);
    return nullptr;
}

/// What a safari bus-parking level pays, on a board over the marker's sign that grows with it; written as the
/// marker comes into view.
void addEarnUpTo(Object& sign) {
    Object& board = sign.addChild("EarnUpto", {0, 1.7f, 0});
    auto& words = board.add<WorldText>();
    words.size = {3.f, 0.86f};
    words.letters = theme::kYellow;
    auto& earn = board.add<EarnUptoForSafarBusParking>();
    earn.earnUpto = words;
}

/// A marker on the park that offers one kind of mission.
void addOfferMarker(Scene& scene, const SafariPark& park, const Json& name, Sub kind, Color color) {
    const Place* place = park.roads.findPlace(name.asText());
    // The name arrives as a Json value so that the failure can point at its field. The code below
    // relies on fail not returning, since it uses place without another check.
    if (!place) name.fail("the park has no such place");
    Object& marker = addMarker(scene, "SafariMissionMarker", place->name, place->kerbside, glow(color),
                               offerSign(kind, color), markerBend(park.roads, place->lane, place->along));
    auto& offer = marker.add<SafariMissionMarker>();
    offer.kind = kind;
    offer.specialEventMarker = marker.get<SpecialEventMarker>();
    // The earnings board hangs from the sign that addMarker has made, so it can be added only once
    // the marker is complete.
    if (kind == Sub::SAFARI_BUS_PARKING) addEarnUpTo(*offer.specialEventMarker->hailingTransform);
}

// The screens.

void buildMissionHud(Object& root) {
    // The component is added first, because the nodes below bind themselves to its fields as they
    // are made.
    auto& hud = root.add<ZooMissionHud>();
    // The two headings lie in one stack with the second hidden, so that "next" can take the place
    // of "reached" on the same card. The continue button starts hidden as well.
    const Node card = ui::card({row({emblem(Icon::Flag, theme::kGreen, 64),
                                     column({stack({heading("zoo.habitattoast1").bind(hud.reachedDestination),
                                                    heading("Safari.Toast.Next").hidden().bind(hud.nextDestination)}),
                                             title(plain("")).fontSize(34).singleLine().bind(hud.destinationName)})
                                         .align(Anchor::Left)
                                         .spacing(2),
                                     primaryButton("Continue", "Safari.Toast.Continue", Icon::Play)
                                         .hidden()
                                         .bind(hud.continueButton)
                                         .onTap([] {
                                             // The running flow is looked up at the tap and not
                                             // captured, because it may have changed or ended
                                             // since the HUD was built. With none running, the tap
                                             // does nothing.
                                             if (ZooMissionFlow::running)
                                                 ZooMissionFlow::running->ContinueToNextDestination();
                                         })})
                                    .spacing(18)})
                          .padding(20, 14)
                          .named("ToastCard")
                          .at(Anchor::Bottom, {0, 36})
                          .bind(hud.toastCard);
    // The group and the card inside it are bound to separate fields, so the whole toast can be
    // hidden without touching the card's own state.
    const Node toast = group("DestinationToast", {card}).hidden().bind(hud.destinationReachedToast);
    const Node hint = pill({icon(Icon::Rotate, 30).color(theme::kYellow), label("Safari.Hint.LookAround")})
                          .spacing(10)
                          .at(Anchor::Top, {0, 28})
                          .hidden()
                          .named("LookAroundHint")
                          .with<Disable360Ftue>()
                          .bind(hud.zooSafari360Ftue);
    // Beneath the HUD's panels, the park's revive among them, and over the drag that looks round the car.
    screen(root, {toast, hint}, kEventHudOrder);
}

// One line of the intro: an icon, a caption from the key, and an empty text. value refers to the
// component's own field, so binding it here is what lets the intro fill the text in later.
Node introFigure(Sprite sprite, Color tint, Ref<ui::Text>& value, const char* key) {
    return row({icon(sprite, 34).color(tint),
                column({note(key), label().font(Font::ExtraBold).fontSize(26).maxWidth(400).bind(value)})
                    .align(Anchor::Left)})
        .spacing(10)
        .align(Anchor::Left);
}

void buildMissionIntro(Object& root) {
    auto& intro = root.add<ZooMissionIntro>();
    const Node car = picture().size(360, 230).bind(intro.carToLoad);
    // "Later" and the dialog's close button call the same method, so both ways out behave alike.
    const Node buttons = row({quietButton("Later", "Safari.Intro.Later").onTap(intro, &ZooMissionIntro::Later),
                              primaryButton("Play", "Safari.Intro.Play", Icon::Play)
                                  .keys({Key::Enter})
                                  .onTap(intro, &ZooMissionIntro::Play)})
                             .spacing(24);
    const Node words = column({paragraph().maxWidth(440).bind(intro.descriptionText),
                               introFigure(Icon::Person, theme::kSky, intro.passengerText, "Safari.Intro.Passenger"),
                               introFigure(Icon::Pin, theme::kRed, intro.destinationText, "Safari.Intro.To"),
                               introFigure(coinSprite(), kWhite, intro.earnUpTo, "Safari.Intro.EarnUpTo"), buttons})
                           .spacing(16)
                           .width(470)
                           .align(Anchor::Left);
    Node page = dialog("ZooMissionIntro", "Safari.Jobs.Title",
                       {closeButton().onTap(intro, &ZooMissionIntro::Later), row({car, words}).spacing(28)})
                    .hidden()
                    .bind(intro.panel);
    // The dialog makes its title from the key, so the object is found by name afterwards and
    // bound. The result is used without a check, so the dialog has to keep a descendant called
    // "Title".
    Node(*page.object().findDescendant("Title")).bind(intro.title);
    // The popup is placed beside the page and not inside it, so hiding the page doesn't hide the
    // popup too.
    screen(root, {page, noInternetPopup().bind(intro.noInternetPopup)}, Order::Popup);
}

/// The pack's documents of missions: checked against the park, whose document comes before them.
void readMissions(Pack* /*pack*/, const ZooMissionKind& kind, const Json& document) {
    const SafariPark& park = safariPark();
    const auto isPlace = [&park](const std::string& name) { return park.roads.findPlace(name) != nullptr; };
    // A car counts as known if a template exists under its name, so the cars have to be defined
    // before a mission document is read.
    const auto isCar = [](const std::string& car) { return static_cast<bool>(Template::find("CarsPrefab/" + car)); };
    // The document is read in full before anything is provided: if the reader throws,
    // provideZooMissions isn't called and the missions it held before stay.
    provideZooMissions(kind.sub, readZooMissions(document, isPlace, isCar));
}

} // namespace

void addZooMissionPoints(Scene& scene, SafariObjectsManager& registry, const SafariPark& park) {
    Object& points = scene.add("Mission Points");
    // Asked once, while the scene is being built. The passenger below follows runningZooMission
    // instead, so the stops and the passenger rest on two separate answers.
    addPlaceMarkers(points, registry, park, ZivGameConstants::IsSafariEventRunning());
    addRunningPassenger(scene, points, registry, park);
}

void addZooMissionMarkers(Scene& scene, const SafariPark& park, const Json& markers) {
    // The three keys are the whole vocabulary, so that a misspelt list is refused and not taken
    // for an absent one.
    markers.allowOnly({"jobs", "tours", "bus_parking"});
    // The limit is given to each list by itself, so the three together allow 3 x 16 = 48 markers.
    constexpr int kMostOfAKind = 16;
    for (const Json& place : markers["jobs"].items(kMostOfAKind))
        addOfferMarker(scene, park, place, Sub::SAFARI_JOB, theme::kGreen);
    for (const Json& place : markers["tours"].items(kMostOfAKind))
        addOfferMarker(scene, park, place, Sub::SAFARI_TOURS, theme::kSky);
    for (const Json& place : markers["bus_parking"].items(kMostOfAKind))
        addOfferMarker(scene, park, place, Sub::SAFARI_BUS_PARKING, theme::kYellow);
}

// The name is matched exactly against the documents of the mission kinds. False means that the
// document wasn't read, so the caller can try it as something else; it doesn't report a bad
// document.
bool readZooMissionDocument(Pack* pack, const std::string& name, const Json& document) {
    for (const ZooMissionKind& kind : zooMissionKinds()) {
        if (name != kind.document) continue;
        readMissions(pack, kind, document);
        return true;
    }
    return false;
}

void registerZooMissionScenes() {
    // lookOf runs here, once for each row, and not when a rider is loaded, so a change to the
    // table takes effect at registration.
    for (const ZooPassenger& passenger : kZooPassengers)
        defineRider(kRiders + std::string(passenger.name), passenger.name, lookOf(passenger));
    Template::define(ZooMissionHud::kTemplate, buildMissionHud);
    Template::define(ZooMissionIntro::kTemplate, buildMissionIntro);
}

} // namespace kb::scenes
