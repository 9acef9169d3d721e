/*
 * Builds the police chases from their JSON documents and offers them to the game: a level for each
 * shipped chase, a template for each suspect's car, the bar over the suspect, the intro, the
 * results and the markers on the map. Registration loads each document and hands it to the level's
 * builder, which turns it into a route along the road map. That route then places the player, the
 * suspect's spawner, the speed zones and the end point. The level manager is the hub that the
 * spawner, HUD and audio are linked to. The HUD has to be built before the audio, which reaches
 * the end screens through the manager.
 */
#include "scenes/events/cop_bust/cop_bust.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_marker.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/roads/road_map.hpp"
#include "kits/traffic/road_user.hpp"
#include "kits/vehicle_ai/ai_driver.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>
#include <set>

namespace kb::scenes {
namespace {

using namespace ui;
using namespace CopBust;
using theme::kInk;
using theme::kPaper;

// Joined with a chase's scene name and ".json" to find its document.
constexpr auto kFolder = "events/cop_bust/";
// Both the template's definition and the suspect that loads it use this name, so the two can't
// drift apart.
constexpr auto kSuspectBar = "CopBust/SuspectBar";
/// Metres between the points of a suspect's route.
constexpr float kRouteStep = 4;
// The suspect's spawner is raised by the game manager's own lift, so a change there moves both.
constexpr float kSpawnLift = GameManager::kSpawnLift;

// The suspect's running gear: a 1.3 t car that pulls at about 4 m/s² and stops at about 8.
constexpr float kSuspectMass = 1300;
constexpr float kMotorTorque = 1000;
constexpr float kBrakeTorque = 2600;
// Metres of suspension travel. It also sets how high the wheels are mounted: half of it, 0.1 m,
// above the modelled hub.
constexpr float kWheelTravel = 0.2f;

AudioClipPtr clip(std::string_view name) { return AudioClip::named(name); }

// Takes a name list of any fixed length and keeps its order, so the sound tables can grow without
// a change here.
template <size_t N> std::vector<AudioClipPtr> clips(const std::array<std::string_view, N>& names) {
    std::vector<AudioClipPtr> all;
    for (const std::string_view name : names) all.push_back(clip(name));
    return all;
}

/// A suspect's car on wheels: the catalogue car's body, a box to ram, and a driver that keeps to its route.
void buildSuspect(Object& root, const std::string& carId) {
    const BuildScope wiring;
    root.setLayer(ZivGameConstants::AI_LAYER);
    Object& model = Template::load("CarsShowpiece/" + carId).instantiate(&root);
    // The body's mesh gives the car's measurements. A model without a "Body", or whose body has no
    // renderer, gets a box 1.8 m wide, 1.4 m high and 4.4 m long instead.
    Object* body = model.findDescendant("Body");
    const Bounds shape = body && body->get<MeshRenderer>() ? body->get<MeshRenderer>()->mesh()->bounds()
                                                           : Bounds{{-0.9f, 0, -2.2f}, {0.9f, 1.4f, 2.2f}};
    const Vec3 size = shape.max - shape.min;
    Object& hull = root.addChild("Collider");
    hull.setLayer(ZivGameConstants::AI_LAYER);
    // The box loses 0.3 m of height and its centre rises by half of that, so only the underside
    // moves up. A body from 0 to 1.4 m gets a box 1.1 m high centred at 0.85 m, from 0.3 to 1.4 m,
    // which leaves the wheels to meet the ground.
    hull.add<BoxCollider>(size - kUp * 0.3f, (shape.min + shape.max) / 2.f + kUp * 0.15f);
    hull.add<AICarAffector>();
    auto& rigid = root.add<RigidBody>();
    rigid.mass = kSuspectMass;
    // A low centre of mass keeps the car from rolling over in bends and when it is rammed.
    rigid.centreOfMass = Vec3{0, 0.35f, 0};
    // Caps the spin that a ram can give the car.
    rigid.maxAngularVelocity = 4;
    // Other road users are given the whole body's size, not the box with its underside raised.
    root.add<RoadUser>(RoadUser::Kind::Vehicle, size);

    auto& drive = root.add<AIDriveSystem>();
    drive.motorTorque = kMotorTorque;
    drive.brakeTorque = kBrakeTorque;
    // The order matters: a name's index is also its slot in the drive's wheels and wheel models.
    static constexpr const char* kWheels[] = {"FrontRight", "FrontLeft", "BackRight", "BackLeft"};
    for (size_t i = 0; i < 4; ++i) {
        Object* visual = model.findDescendant(kWheels[i]);
        // A model that lacks this wheel leaves its slot as the drive made it, and the other wheels
        // keep their own slots.
        if (!visual) continue;
        // The hub's height above the model's origin serves as the radius, as for a wheel that
        // stands on the ground at zero. A hub at 0.33 m gives 0.33, and one at 0.2 m is raised to
        // the least radius, 0.25.
        const float radius = std::max(visual->localPosition().y, 0.25f);
        // Mounted half the travel above the hub: a hub at 0.33 m is mounted at 0.43 m. Suspension
        // that hangs 0.2 m down from there has the modelled height in its middle, with equal room
        // to rise and drop.
        auto& wheel =
            root.addChild("Wheel Collider", visual->localPosition() + kUp * kWheelTravel / 2.f).add<WheelCollider>();
        wheel.radius = radius;
        wheel.suspensionDistance = kWheelTravel;
        drive.wheels[i] = wheel;
        drive.wheelModels[i] = *visual;
    }
    auto& driver = root.add<AIDriver>();
    // The mask holds the suspect's own layer, shared with other AI cars, and the player's. Leaving
    // either out would hide those cars from the driver.
    driver.settings.obstacles = layerBit(ZivGameConstants::AI_LAYER) | layerBit(ZivGameConstants::PLAYER_LAYER);
    auto& suspect = root.add<AIController>();
    suspect.carName = carId;
    // The bar's template has to be defined by the time a suspect is built.
    suspect.AIStatsHUDPrefab = Template::load(kSuspectBar);
}

/// The bar that floats over the suspect: its name over its health.
void buildSuspectBar(Object& root) {
    // The column is made empty first because its component owns the fields that the parts below
    // bind to. The callback has to have set this pointer before the fill is made, and the finished
    // parts join the column last.
    AIStatsHUDCanvas* bar = nullptr;
    Node content = column({}).with<AIStatsHUDCanvas>([&bar](AIStatsHUDCanvas& made) { bar = &made; });
    // The fill is 130 by 14 px inside a backing of 138 by 22, which leaves a dark rim of 4 px all
    // round. It fills from the left, so lost health empties it from the right.
    const Node fill =
        box(theme::kGreen, 6)
            .size(130, 14)
            .edit<ui::Image>([](ui::Image& image) { image.fillMethod = ui::Image::FillMethod::LeftToRight; })
            .bind(bar->healthBarFillImage);
    const Node shown =
        column(
            {label().fontSize(18).font(Font::ExtraBold).textColor(kPaper).outlined(2).upperCase().bind(bar->nameText),
             stack({box(kInk.withAlpha(0.8f), 8).size(138, 22), fill})})
            .spacing(2)
            .bind(bar->healthBar);
    content.add({shown});
    screen(root, {content.named("Bar").at(Anchor::BottomLeft)}, Order::Hud);
}

/// A point of the road map, by a place or a share of the lane from one junction to the next.
struct ChaseCourse {
    // The way through the named places: its path, and for each name how far along that path it
    // lies.
    Route route;
    // Metres along the path from the police car's start to the suspect's.
    float headStart = 0;
};

// Reads and checks the part of the document that places the chase. The code relies on a failed
// check not returning: the route is used right after the test that it exists.
ChaseCourse courseOf(const Json& document) {
    std::vector<std::string> names;
    for (const Json& name : document["route"].items()) names.push_back(name.asText());
    if (names.size() < 2) document["route"].fail("a chase runs through at least two names of the map");
    std::optional<Route> route = RoadMap::named().route(names);
    if (!route) document["route"].fail("there is no lawful way through these names");
    const float headStart = document["head_start"].asFloat();
    // A route of 2000 m allows a head start of 10 to 500 m. One shorter than 40 m allows none,
    // because its quarter is below 10 m.
    if (headStart < 10 || headStart > route->path.length() / 4)
        document["head_start"].fail("expected 10 m to a quarter of the route");
    return {std::move(*route), headStart};
}

/// How far along the route each name lies.
float alongOf(const ChaseCourse& course, const Json& document, const Json& name) {
    // The route's waypoints run parallel to the document's names, so a name's index finds its
    // distance. The first match wins: a name that the route passes twice stands for its first
    // passing.
    const std::vector<Json> names = document["route"].items();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].asText() == name.asText()) return course.route.waypoints[i];
    name.fail("is not a name of the route");
}

/// Rows of triggers along the route between two of its names, each keeping the suspect to its limit.
void addSpeedZones(Scene& scene, const ChaseCourse& course, const Json& document) {
    // Metres between triggers. Each box is 1 m longer than this, so neighbours on a straight
    // overlap by 1 m and the suspect meets no gap. A zone from 100 to 120 m gets boxes at 100, 108
    // and 116, which cover 95.5 to 120.5 m.
    constexpr float kPitch = 8;
    for (const Json& zone : document["zones"].items()) {
        zone.allowOnly({"from", "to", "limit"});
        const float from = alongOf(course, document, zone["from"]), to = alongOf(course, document, zone["to"]);
        // Equal ends fail too, since the loop below would then place no trigger at all.
        if (to <= from) zone["to"].fail("a zone runs forwards along the route");
        const float limit = zone["limit"].asFloat();
        if (limit < 3) zone["limit"].fail("expected at least 3 m/s");
        Object& row = scene.add("Speed Zone");
        for (float along = from; along < to; along += kPitch) {
            Object& trigger =
                row.addChild("Zone", course.route.path.pointAt(along), course.route.path.poseAt(along).rotation());
            // The box is 4 m high and lifted by 2 m, so it stands on the road. As a trigger it
            // notices the car without stopping it.
            trigger.add<BoxCollider>(Vec3{10, 4, kPitch + 1}, kUp * 2.f).setTrigger(true);
            trigger.add<AICarSpeedLimit>().speedLimit = limit;
        }
    }
}

// A trigger 12 m wide across the very end of the path, reaching 3 m before and behind it. The
// suspect's route has its last point at the same spot, which leads the car into it.
void addEndPoint(Scene& scene, const Polyline& path) {
    const RoadPose end = path.poseAt(path.length());
    Object& point = scene.add("AI End Point", end.position, end.rotation());
    point.add<BoxCollider>(Vec3{12, 4, 6}, kUp * 2.f).setTrigger(true);
    point.add<AICarEndPoint>();
}

// The timer's counter and panel are bound to these nodes as they are made, so the timer must exist
// first.
Node countDown(CountDownTimer& timer) {
    return group("CountDown", {number(3)
                                   .fontSize(150)
                                   .font(Font::ExtraBold)
                                   .textColor(theme::kYellow)
                                   .outlined(6)
                                   .named("Counter")
                                   .bind(timer.CounterText)
                                   .at(Anchor::Centre, {0, 80})})
        .bind(timer.Panel);
}

// The canvas group added here is what the HUD's builder later hands to the distance info, so that
// the whole pill can fade as one.
Node distance(CopBustDistanceInfo& info) {
    return pill({icon(Icon::Police, 30).color(theme::kSky), label("CopBust.Distance").textColor(kPaper),
                 label().font(Font::ExtraBold).fontSize(26).textColor(theme::kYellow).bind(info.distanceText)})
        .spacing(10)
        .padding(18, 8)
        .named("Distance")
        .with<ui::CanvasGroup>()
        // Level with the hearts: a chase has no notices up there, and the compass below points at the suspect.
        .at(Anchor::Top, {0, 28});
}

// Builds one end screen and fills in the three fields of the handler's struct, passed by
// reference: the headline's object, the footer's canvas group and, by binding, the root.
Node endScreen(EndScreenUI& ui, const char* name, const char* word, const char* footer, Color colour) {
    // A band across the sky, under the distance and over the two cars, which the chase camera keeps below the middle
    // of the screen: the player sees the arrest or the getaway that it names.
    constexpr Vec2 kAboveTheCars{0, 185}; // px from the middle
    const Node centre = title(word).fontSize(96).textColor(colour).outlined(7).singleLine().named("Centre");
    const Node under = label(footer).fontSize(28).textColor(kPaper).outlined(3).with<ui::CanvasGroup>();
    ui.centerText = centre.object();
    ui.footerText = under.get<ui::CanvasGroup>();
    // The band is 180 px high and centred 185 px from the middle, so it spans 95 to 275 px and
    // leaves the middle of the screen free. The words are centred on the same point and come
    // second, on top of it.
    return group(name, {box(kInk.withAlpha(0.55f)).height(180).fillWidth().at(Anchor::Centre, kAboveTheCars),
                        column({centre, under}).spacing(4).at(Anchor::Centre, kAboveTheCars)})
        .bind(ui.screenRoot);
}

/// The chase's HUD over the level: the countdown, the distance to the suspect and the two end screens.
void addChaseHud(Scene& scene, CopBustLevelManager& manager) {
    Object& root = scene.add("Cop Bust HUD");
    auto& timer = root.add<CountDownTimer>();
    auto& info = root.addChild("Distance Info").add<CopBustDistanceInfo>();
    auto& ends = root.add<CopBustEndScreenHandler>();
    // Kept in a variable because its canvas group is fetched again once the screen is built.
    const Node distanceInfo = distance(info);
    screen(root,
           {countDown(timer), distanceInfo,
            endScreen(ends.bustedScreenUI, "BustedScreen", "CopBust.Busted", "CopBust.Busted.Footer", theme::kYellow),
            endScreen(ends.escapedScreenUI, "EscapedScreen", "CopBust.Escaped", "CopBust.Escaped.Footer", theme::kRed)},
           Order::Hud);
    info._canvasGroup = distanceInfo.get<ui::CanvasGroup>();
    manager.countDownTimer = timer;
    // The audio's builder follows this link, so it must be set before that runs.
    manager.endScreen = ends;
    manager.distanceInfo = info;
}

// Needs the manager's end screen to be linked already. The manager and the end screen share this
// one handler.
void addChaseAudio(Scene& scene, CopBustLevelManager& manager) {
    auto& audio = scene.add("Cop Bust Audio").add<CopBustAudioHandler>();
    audio.levelStartAudio = clips(art::sounds::kChaseStart);
    audio.backgroundChatterClips = clips(art::sounds::kChaseChatter);
    audio.bustedScreenClips = clips(art::sounds::kBustedTracks);
    audio.escapedScreenClips = clips(art::sounds::kEscapedTracks);
    audio.sirenAudio = clip(art::sounds::kSiren);
    manager.audio = audio;
    manager.endScreen->audio = audio;
}

/// A chase: the police car at the start of the route, the suspect a head start ahead, its route, zones and end.
void buildChase(Scene& scene, int number, const Json& document) {
    const BuildScope wiring;
    // Read before anything joins the scene, so a document with a bad route or head start fails
    // first.
    const ChaseCourse course = courseOf(document);
    const Polyline& path = course.route.path;
    // The player's police car stands at the very start of the path, and the suspect's head start
    // is measured from there.
    addGameManager(scene, number, path.poseAt(0).pose());

    auto& manager = scene.add("Cop Bust Level Manager").add<CopBustLevelManager>();
    // Without this key the manager keeps its own default. The choice is cast straight to the enum,
    // so the four words must stay in the order of its values.
    if (const Json traffic = document["traffic"])
        manager.trafficType =
            static_cast<Traffic::TrafficType>(traffic.asOneOf({"none", "vehicles", "pedestrians", "all"}));
    manager.isTrafficSignalEnable = document["lights"].asBool(false);

    const RoadPose start = path.poseAt(course.headStart);
    auto& spawner = scene.add("AI Spawner", start.position + kUp * kSpawnLift, start.rotation()).add<AISpawner>();
    auto points = std::make_shared<std::vector<Vec3>>();
    // The first point lies one step ahead of the suspect, so it doesn't aim at the spot where it
    // stands. With a head start of 60 m on a path of 1002 m the points lie at 64, 68 and so on up
    // to 1000.
    for (float along = course.headStart + kRouteStep; along < path.length(); along += kRouteStep)
        points->push_back(path.pointAt(along));
    // The loop stops short of the path's end, so this adds it exactly once, even when the length
    // is a whole number of steps.
    points->push_back(path.pointAt(path.length()));
    spawner.aiRoute = points;
    spawner.aiVehicleSettings->topSpeed = document["top_speed"].asFloat();
    manager.aiSpawner = spawner;

    addSpeedZones(scene, course, document);
    addEndPoint(scene, path);
    // The HUD comes before the audio, which uses the end screen linked here.
    addChaseHud(scene, manager);
    addChaseAudio(scene, manager);
}

// The label takes the spare width, which pushes the coins to the right edge and lines up the
// amounts of stacked rows.
Node rewardLine(const char* key, Icon shown, Color tint, int coins) {
    return row({icon(shown, 30).color(tint), label(key).fillWidth().align(Anchor::Left), icon(coinSprite(), 26),
                number(coins).font(Font::ExtraBold).fontSize(26)})
        .width(420)
        .spacing(12);
}

/// The intro over free drive: the police car, where the chase is, what it pays and how many rams it takes.
void buildIntro(Object& root) {
    auto& intro = root.add<CopBustIntro>();
    // The rewards of 300 and 150 coins are written here as fixed numbers; the text, place and
    // health are bound for the intro to fill in.
    const Node words =
        column({paragraph().maxWidth(440).align(Anchor::Left).bind(intro.introText),
                row({icon(Icon::Pin, 26).color(theme::kYellow), label().font(Font::ExtraBold).bind(intro.description)})
                    .spacing(8),
                row({icon(Icon::Crash, 26).color(theme::kRed), label().bind(intro.suspectHealth)}).spacing(8),
                rewardLine("CopBust.Intro.Busted", Icon::Star, theme::kYellow, 300),
                rewardLine("CopBust.Intro.Escaped", Icon::StarOutline, kPaper, 150),
                row({quietButton("Later", "CopBust.Intro.Later").onTap(intro, &CopBustIntro::Reject),
                     primaryButton("Play", "CopBust.Intro.Play", Icon::Police)
                         .keys({Key::Enter})
                         .onTap(intro, &CopBustIntro::Accept)})
                    .spacing(24)})
            .spacing(14)
            .align(Anchor::Left)
            .width(460);
    // Starts hidden. The cross and the Later button both end in the same Reject, while Play and
    // the Enter key accept the chase.
    const Node page = dialog("CopBustIntro", "CopBust.Title",
                             {closeButton().onTap(intro, &CopBustIntro::Reject),
                              row({picture().size(380, 240).bind(intro.vehicle), words}).spacing(28)})
                          .hidden()
                          .bind(intro.copBustIntroPanel);
    screen(root, {page}, Order::Popup);
}

/// A chase's results: busted or escaped over the stars, and what it paid.
void buildInterimScreen(Object& root) {
    root.add<SpecialEventInterimScreen>();
    auto& titles = root.add<CopBustWinTitleHandler>();
    auto& chase = root.add<CopBustWinUI>();
    // Both titles start hidden and are stacked in one place, so the handler has to show just the
    // one that fits the result.
    const auto word = [](const char* key, Color colour) {
        return title(key).fontSize(54).textColor(colour).outlined(5).singleLine().hidden();
    };
    const Node busted = word("CopBust.Busted", theme::kYellow), escaped = word("CopBust.Escaped", theme::kRed);
    titles.bustedTitle = busted.object();
    titles.escapedTitle = escaped.object();
    // Built before the call below, because the total's line is given the field that the call then
    // passes on.
    const Node lines = column({row({icon(Icon::Police, 30).color(theme::kSky),
                                    label("CopBust.Win.Reward").fillWidth().align(Anchor::Left),
                                    number(0).font(Font::ExtraBold).fontSize(28).bind(chase.challengeRewardText)})
                                   .width(360)
                                   .spacing(12),
                               divider().width(360), totalLine("FinalFare", chase.copBustFinalFareText)})
                           .spacing(10);
    buildEventInterimScreen(root, {.titles = stack({busted, escaped}).height(70),
                                   .heading = "CopBust.Win.Heading",
                                   .lines = lines,
                                   .total = chase.copBustFinalFareText});
}

} // namespace

namespace {

using art::MeshBuilder;
using art::Outline;

/// The chase's sign: a police car, its lamps lit red and blue, on a blue board.
MeshPtr policeSignMesh() {
    return boardSign(theme::kSky, [](MeshBuilder& b, float z) {
        b.color(kWhite).panel(art::roundedRectangle({-0.6f, -0.3f}, {0.6f, 0.05f}, 0.1f, 3), z);
        b.color(kWhite).panel(art::roundedRectangle({-0.32f, 0.0f}, {0.32f, 0.3f}, 0.1f, 3), z);
        // The wheels overlap the body's lower edge, so they lie at twice its depth. At the same
        // depth the two colours would fight for the same pixels.
        b.color(theme::kInk).panel(art::ellipse({-0.36f, -0.32f}, {0.13f, 0.13f}, 10), 2 * z);
        b.color(theme::kInk).panel(art::ellipse({0.36f, -0.32f}, {0.13f, 0.13f}, 10), 2 * z);
        b.color(theme::kRed).panel(art::roundedRectangle({-0.24f, 0.32f}, {-0.02f, 0.46f}, 0.05f, 2), z);
        // The blue lamp has the board's own colour and would vanish on it. A dark lamp goes
        // underneath, and the blue patch, 0.03 smaller on each side, leaves it showing as a rim.
        b.color(theme::kInk).panel(art::roundedRectangle({0.02f, 0.32f}, {0.24f, 0.46f}, 0.05f, 2), z);
        b.color(theme::kSky).panel(art::roundedRectangle({0.05f, 0.35f}, {0.21f, 0.43f}, 0.03f, 2), 2 * z);
    });
}

/// A chase's marker at a place of either town, or at a share of a country road's lane, by the kerb.
void addCopBustMarker(Scene& scene, const RoadMap& map, const Json& where) {
    // Made at the first marker and then shared by the later ones.
    static const MaterialPtr pad = glow(theme::kSky);
    static const MeshPtr sign = policeSignMesh();
    using City = CopBustMarkerManager::city;
    const MarkerSpot spot = markerSpotAt(map, where);
    // The two towns are told apart by the spot's region; whatever else it holds counts as the open
    // world.
    const City area = spot.region == static_cast<int>(MapConfig::City1)   ? City::city_1
                      : spot.region == static_cast<int>(MapConfig::City2) ? City::city_2
                                                                          : City::OpenWorld;
    Object& marker =
        addMarker(scene, "CopBustMarker", spot.name, spot.pose, pad, sign, markerBend(map, spot.lane, spot.along));
    auto& chase = marker.add<CopBustMarkerManager>();
    // Links the chase's part to the general marker on the same object, which has to be there
    // already from the call above.
    chase.specialEventMarker = marker.get<SpecialEventMarker>();
    chase.cityType = area;
}

} // namespace

void registerCopBustScenes() {
    eventMarkers().add(3, "cop_bust", [](Scene& scene, const RoadMap& map, const Json& spots) {
        for (const Json& where : spots.items()) addCopBustMarker(scene, map, where);
    });
    Template::define(CopBustIntro::kTemplate, buildIntro);
    Template::define(CopBust::CopBustWinUI::kTemplate, buildInterimScreen);
    Template::define(kSuspectBar, buildSuspectBar);
    eventCheatSections().emplace(3, [] {
        return firstLevelCheats("DevPanel.CopChases", SpecialEventCheat::typeOfEvent::COPBUST, "cop_bust", "CopChase",
                                CopBustEventDataCollection::shipped().LevelsData());
    });
    // Chases may share a car. The set keeps each id once, so a car listed by two chases still gets
    // a single template.
    std::set<std::string> suspects;
    for (const CopBustEventData& chase : CopBustEventDataCollection::shipped().LevelsData()) {
        suspects.insert(chase.aiVehicles.begin(), chase.aiVehicles.end());
        // Loaded at registration, so a key outside this list shows up at start-up. The values
        // themselves are checked only when the level is built.
        const Json document = Assets::json(fmt::format("{}{}.json", kFolder, chase.sceneName));
        document.allowOnly({"route", "head_start", "top_speed", "zones", "traffic", "lights"});
        const int number = chase.eventId;
        // The document and number are captured by value, since the loop's own variables are gone
        // when the level is built.
        SceneManager::define(chase.sceneName,
                             [document, number](Scene& scene) { buildChase(scene, number, document); });
    }
    // The car's id is copied into the builder because the set ends with this function.
    for (const std::string& car : suspects)
        Template::define("CopBustSuspect/" + car, [car](Object& root) { buildSuspect(root, car); });
}

} // namespace kb::scenes
