/*
 * Makes the markers that start events from the road, and the HUD pieces that lead to the same
 * events. When the marker scene is loaded, buildEventMarkers reads the document, finds each
 * entry's place on the road map and calls that event's function, which goes through addMarker for
 * the common parts and then adds its own manager. Pad, sign and material are shared by the markers
 * that use them. The HUD functions return hidden nodes bound to UIManager's fields, which show
 * them later.
 */
#include "scenes/events/markers.hpp"

#include "scenes/events/christmas.hpp"
#include "scenes/events/stunt.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/markers/academy_marker.hpp"
#include "game/events/markers/bus_parking_marker.hpp"
#include "game/events/markers/cop_bust_marker.hpp"
#include "game/events/markers/premium_trip_marker.hpp"
#include "game/events/markers/safari_mission_marker.hpp"
#include "game/events/markers/school_trip_marker.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/combo/combo_event.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/home/town_pictures.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;
using art::MeshBuilder;
using art::Outline;

/// Over a bus's length at the stop, and the lane's width; the car must be inside to stop in it.
constexpr Vec3 kTriggerSize{4.2f, 4, 14};
// The pad is smaller than the trigger all round: 13 by 3.6 inside 14 by 4.2, so 0.5 is left at
// each end and 0.3 at each side. A car on the painted bay is therefore well within the trigger.
constexpr float kPadLength = 13, kPadWidth = 3.6f;
constexpr float kSignHeight = 5;
// Lifts the pad a little off the road, and the decal layer below it orders it over the road's
// paint; without these the flat surfaces would compete for the same depth.
constexpr float kPaintHeight = 0.04f;
constexpr int kAboveRoadPaint = 3;

} // namespace

// Makes the see-through material of a pad. It is double-sided because the curtain round the pad is
// seen from inside as well as outside.
MaterialPtr glow(Color color) {
    MaterialPtr material = Material::transparent(color);
    material->doubleSided = true;
    material->decalLayer = kAboveRoadPaint;
    return material;
}

namespace {

// Lays a flat outline on the ground: its x stays x, its y becomes z, and the height is the world's
// y.
Vec3 raised(Vec2 point, float height = 0) { return {point.x, height, point.y}; }

/// A band between two outlines of as many points, fading from one opacity to the other and rising by `rise`.
void addFade(MeshBuilder& b, const Outline& from, float fromAlpha, const Outline& to, float toAlpha, float rise = 0) {
    const auto corner = [](Vec3 position, float alpha) {
        return Vertex{.position = position, .color = kWhite.withAlpha(alpha)};
    };
    // Each step joins one edge of the first outline to the matching edge of the second. The index
    // wraps, so with 20 points the last face runs from point 19 back to point 0 and closes the
    // ring. Points are matched by index, so the second outline must have at least as many as the
    // first.
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::size_t next = (i + 1) % from.size();
        b.face({corner(raised(from[i]), fromAlpha), corner(raised(from[next]), fromAlpha),
                corner(raised(to[next], rise), toAlpha), corner(raised(to[i], rise), toAlpha)});
    }
}

/// The stop's glowing bay on the road, with a curtain of light round it.
MeshPtr padMesh() {
    // Three bands are built from one outline of half size 1.8 by 6.5. The bright line lies between
    // the outline and one drawn 0.3 inside it, the halo fades out over 0.6 on the ground, and the
    // curtain rises 1.6 from the outline itself.
    constexpr float kLine = 0.3f, kHalo = 0.6f, kCurtain = 1.6f;
    const Vec2 half{kPadWidth / 2, kPadLength / 2};
    const Outline edge = art::roundedRectangle(-half, half, 0.8f, 4);
    const Outline inner = art::grow(edge, -kLine);
    MeshBuilder b;
    b.color(kWhite.withAlpha(0.34f)).floor(inner);
    // The mesh is white throughout, because the markers share it and each one's material brings
    // the colour.
    b.color(kWhite);
    addFade(b, inner, 1, edge, 1);
    addFade(b, edge, 0.45f, art::grow(edge, kHalo), 0);
    addFade(b, edge, 0.7f, edge, 0, kCurtain);
    return b.build();
}

/// The floating sign: a school bus on a yellow board over a chevron that points down at the stop. It faces the
/// car that comes up behind the marker.
MeshPtr signMesh() {
    constexpr float kSize = 1.3f; // of the board's 1.6 m
    MeshBuilder b;
    b.scale(Vec3(kSize));
    b.color(theme::kYellow).panel(art::roundedRectangle({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.3f, 4));
    // The white panel is 0.07 larger than the board and lies at 0.01, so it shows as a rim. The
    // bus is drawn at 0.02 on both sides, clear of the board at 0 and of this panel.
    b.color(kWhite).panel(art::grow(art::roundedRectangle({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.3f, 4), 0.07f), 0.01f);
    // Draws the bus once for each face of the sign. Side -1 gives a z of 0.02 and side 1 gives
    // -0.02; windows and stripe use 2z, which puts them in front of the body on either face.
    for (const float side : {-1.f, 1.f}) {
        const float z = -0.02f * side;
        b.color(theme::kInk).panel(art::roundedRectangle({-0.55f, -0.3f}, {0.55f, 0.35f}, 0.12f, 3), z);
        b.color(theme::kInk).panel(art::ellipse({-0.3f, -0.34f}, {0.13f, 0.13f}, 10), z);
        b.color(theme::kInk).panel(art::ellipse({0.3f, -0.34f}, {0.13f, 0.13f}, 10), z);
        for (int window = 0; window < 4; ++window) {
            // The four windows start at -0.44, -0.20, 0.04 and 0.28, and the last ends at 0.45,
            // within the body's edge at 0.55.
            const float x = -0.44f + static_cast<float>(window) * 0.24f;
            b.color(theme::kYellow).panel(art::rectangle({x, 0.05f}, {x + 0.17f, 0.25f}), 2 * z);
        }
        b.color(theme::kYellow).panel(art::rectangle({-0.5f, -0.12f}, {0.5f, -0.06f}), 2 * z);
    }
    const Outline chevron = art::anticlockwise(
        {{0, -1.35f}, {0.45f, -0.95f}, {0.25f, -0.95f}, {0, -1.15f}, {-0.25f, -0.95f}, {-0.45f, -0.95f}});
    b.color(theme::kYellow).panel(chevron);
    return b.build();
}

} // namespace

// The common frame for signs that differ in colour and picture: a board, a white rim and a chevron
// in the board's colour. The glyph is called twice, with z at 0.02 and at -0.02, and must place
// its parts at multiples of z so that they stack outwards on both faces. It is not kept after the
// call, so it may refer to the caller's local variables.
MeshPtr boardSign(Color color, const SignGlyph& glyph) {
    constexpr float kSize = 1.3f; // of the board's 1.6 m
    MeshBuilder b;
    b.scale(Vec3(kSize));
    const Outline board = art::roundedRectangle({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.3f, 4);
    b.color(color).panel(board);
    b.color(kWhite).panel(art::grow(board, 0.07f), 0.01f);
    for (const float side : {-1.f, 1.f}) glyph(b, -0.02f * side);
    const Outline chevron = art::anticlockwise(
        {{0, -1.35f}, {0.45f, -0.95f}, {0.25f, -0.95f}, {0, -1.15f}, {-0.25f, -0.95f}, {-0.45f, -0.95f}});
    b.color(color).panel(chevron);
    return b.build();
}

namespace {

/// The chase's sign: a police car, its lamps lit red and blue, on a blue board.
MeshPtr policeSignMesh() {
    return boardSign(theme::kSky, [](MeshBuilder& b, float z) {
        b.color(kWhite).panel(art::roundedRectangle({-0.6f, -0.3f}, {0.6f, 0.05f}, 0.1f, 3), z);
        b.color(kWhite).panel(art::roundedRectangle({-0.32f, 0.0f}, {0.32f, 0.3f}, 0.1f, 3), z);
        b.color(theme::kInk).panel(art::ellipse({-0.36f, -0.32f}, {0.13f, 0.13f}, 10), 2 * z);
        b.color(theme::kInk).panel(art::ellipse({0.36f, -0.32f}, {0.13f, 0.13f}, 10), 2 * z);
        b.color(theme::kRed).panel(art::roundedRectangle({-0.24f, 0.32f}, {-0.02f, 0.46f}, 0.05f, 2), z);
        // The blue lamp has the same colour as the board, so a dark shape goes behind it. The blue
        // part is 0.03 smaller on each side and lies at 2z, which leaves a dark edge round it.
        b.color(theme::kInk).panel(art::roundedRectangle({0.02f, 0.32f}, {0.24f, 0.46f}, 0.05f, 2), z);
        b.color(theme::kSky).panel(art::roundedRectangle({0.05f, 0.35f}, {0.21f, 0.43f}, 0.03f, 2), 2 * z);
    });
}

/// A premium ride's sign: a star on a rose board.
MeshPtr premiumSignMesh() {
    constexpr Color kRose = Color::hex(0xE868C8);
    // Five points round a pentagon, each a triangle of its own.
    const auto at = [](float degrees, float radius) {
        // Adding 90 makes zero degrees point straight up, so at(0, 0.6) is the star's top, at
        // about (0, 0.64). The 0.04 moves the whole star up a little on the board.
        const float radians = glm::radians(degrees + 90);
        return Vec2{radius * std::cos(radians), 0.04f + radius * std::sin(radians)};
    };
    return boardSign(kRose, [&at](MeshBuilder& b, float z) {
        Outline middle;
        // The pentagon's corners stand at 36, 108, 180, 252 and 324 degrees. Each point of the
        // star takes its base from angle - 36 and angle + 36, so the first uses -36 and 36, which
        // are two of these corners. The triangles therefore meet the middle without a gap.
        for (int corner = 0; corner < 5; ++corner) middle.push_back(at(36 + 72.0f * static_cast<float>(corner), 0.23f));
        b.color(kWhite).panel(art::anticlockwise(middle), z);
        for (int point = 0; point < 5; ++point) {
            const float angle = 72.0f * static_cast<float>(point);
            b.color(kWhite).panel(art::anticlockwise({at(angle - 36, 0.23f), at(angle + 36, 0.23f), at(angle, 0.6f)}),
                                  z);
        }
    });
}

/// The academy's sign: a mortarboard, its tassel hanging yellow.
MeshPtr academySignMesh(Color board) {
    // The shaded base lies at z, the white top covers its upper part from 2z, and the yellow parts
    // lie at 3z. The grey differs from the white so that the two can be told apart.
    constexpr Color kShade = Color::hex(0xD8DEEC);
    return boardSign(board, [](MeshBuilder& b, float z) {
        b.color(kShade).panel(art::anticlockwise({{-0.34f, 0.02f}, {0.34f, 0.02f}, {0.3f, -0.4f}, {-0.3f, -0.4f}}), z);
        b.color(kWhite).panel(art::anticlockwise({{-0.66f, 0.14f}, {0, -0.16f}, {0.66f, 0.14f}, {0, 0.44f}}), 2 * z);
        b.color(theme::kYellow).panel(art::rectangle({0.46f, -0.3f}, {0.52f, 0.12f}), 3 * z);
        b.color(theme::kYellow).panel(art::ellipse({0.49f, -0.34f}, {0.07f, 0.09f}, 10), 3 * z);
        b.color(theme::kYellow).panel(art::ellipse({0, 0.14f}, {0.06f, 0.04f}, 10), 3 * z);
    });
}

// The mesh is built on the first call and then kept, so the markers share one copy. The same holds
// for the sign and the two materials below.
const MeshPtr& sharedPad() {
    static const MeshPtr mesh = padMesh();
    return mesh;
}

const MeshPtr& sharedSign() {
    static const MeshPtr mesh = signMesh();
    return mesh;
}

const MaterialPtr& padMaterial() {
    static const MaterialPtr material = glow(theme::kYellow);
    return material;
}

// Unlit, so the sign keeps its colours whatever the light in town, and double-sided, so that its
// flat panels are seen from both directions.
const MaterialPtr& signMaterial() {
    static const MaterialPtr material = [] {
        MaterialPtr unlit = Material::unlit();
        unlit->doubleSided = true;
        return unlit;
    }();
    return material;
}

} // namespace

const MeshPtr& markerPad() { return sharedPad(); }

// Builds what the markers have in common and returns the object for the caller to add its own
// manager. The trigger and the components sit on the marker itself; pad and sign sit under a child
// that can be hidden without touching them. That child is made first, and callers reach it as
// child(0), so nothing may be added to the marker ahead of it.
Object& addMarker(Scene& scene, const std::string& name, const std::string& placeName, const RoadPose& pose,
                  const MaterialPtr& pad, const MeshPtr& signShape) {
    Object& marker = scene.add(name + "_" + placeName, pose.position, pose.rotation());
    // The box is centred on half its height, so it stands on the road and reaches from 0 to 4
    // instead of sinking halfway into the ground.
    marker.add<BoxCollider>(kTriggerSize, Vec3{0, kTriggerSize.y / 2, 0}).setTrigger(true);
    Object& visuals = marker.addChild(placeName + " Visuals");
    Object& shown = visuals.addChild("Default");
    shown.addChild("Pad", kPaintHeight * kUp).add<MeshRenderer>(sharedPad(), pad).castShadows = false;
    Object& sign = shown.addChild("Sign", kSignHeight * kUp);
    // A null shape means the shared school bus sign, which is what the bus parking and school trip
    // markers use.
    sign.add<MeshRenderer>(signShape ? signShape : sharedSign(), signMaterial());

    auto& common = marker.add<SpecialEventMarker>();
    common.markerrenderer = visuals;
    common.hailingTransform = sign;
    marker.add<SpecialEventMarkerIdentifier>();
    // The visuals start hidden and something else has to show them. The marker object stays
    // active, so its components are there in the meantime.
    visuals.setActive(false);
    return marker;
}

void addApproach(Object& parent, int points) {
    constexpr float kSpacing = 12;
    // Adds empty points behind the parent, the farthest first. Three points stand 36, 24 and 12
    // behind it, so a reader of the children in order moves towards the marker. Zero points adds
    // nothing.
    for (int point = points; point >= 1; --point)
        parent.addChild("Approach_" + std::to_string(point), -kSpacing * static_cast<float>(point) * kForward);
}

// Turns an entry of the document into a spot by the kerb. A text names a place of the map; an
// object gives a road by the junctions at its ends and a share of its length. Both forms yield a
// name, a pose, the lane, the distance along it and the region, so callers need not know which was
// used.
MarkerSpot markerSpotAt(const RoadMap& map, const Json& where) {
    const auto regionOf = [&map](int lane) {
        return map.roads[static_cast<size_t>(map.lanes[static_cast<size_t>(lane)].road)].region;
    };
    if (where.isText()) {
        const Place* place = map.findPlace(where.asText());
        // The lines after this one use the pointer, so they rely on fail() not returning. The same
        // pattern guards the place lookups further down.
        if (!place) where.fail("names no place of the map");
        return {place->name, place->kerbside, place->lane, place->along, regionOf(place->lane)};
    }
    where.allowOnly({"road", "at"});
    const std::vector<Json> ends = where["road"].items();
    if (ends.size() != 2) where["road"].fail("expected the two junctions at its ends");
    // The order of the junctions matters, since the lane is sought from the first to the second. A
    // negative number means that there is none, and it is refused before it can be used as an
    // index.
    const int lane = map.laneBetween(ends[0].asText(), ends[1].asText());
    if (lane < 0) where["road"].fail("no lane runs between these junctions");
    // "at" is a share of the lane and not a distance: 0.25 on a lane 400 long gives 100.
    const float along = where["at"].asFloat() * map.lanes[static_cast<size_t>(lane)].path.length();
    return {ends[0].asText() + "_" + ends[1].asText(), map.kerbside(lane, along), lane, along, regionOf(lane)};
}

// Goes from the place's lane to that lane's road and compares the road's region. A false result
// means "not the second town", and the callers here then choose city_1.
bool isInSecondTown(const RoadMap& map, const Place& place) {
    return map.roads[static_cast<size_t>(map.lanes[static_cast<size_t>(place.lane)].road)].region ==
           static_cast<int>(MapConfig::City2);
}

namespace {

void addBusParkingMarker(Scene& scene, const RoadMap& map, const Place& place) {
    // No sign shape is passed, so this marker shows the shared bus sign.
    Object& marker = addMarker(scene, "BusParkingMarker", place.name, place.kerbside, padMaterial());
    auto& busParking = marker.add<BusParkingMarkerManager>();
    busParking.specialEventMarker = marker.get<SpecialEventMarker>();
    busParking.cityType =
        isInSecondTown(map, place) ? BusParkingMarkerManager::city::city_2 : BusParkingMarkerManager::city::city_1;
}

/// Violet, so that it is told from the bus stops' yellow and the chase's blue at a glance.
void addAcademyMarker(Scene& scene, const RoadMap& map, const Json& where) {
    constexpr Color kViolet = Color::hex(0x8E5CE6);
    static const MaterialPtr pad = glow(kViolet);
    static const MeshPtr sign = academySignMesh(kViolet);
    const MarkerSpot spot = markerSpotAt(map, where);
    // The pad and sign above are static locals, made on the first academy marker and reused for
    // the others. The manager is added after this call because it takes the SpecialEventMarker
    // that addMarker puts on the object.
    Object& marker = addMarker(scene, "AcademyMarker", spot.name, spot.pose, pad, sign);
    auto& academy = marker.add<AcademyMarkerManager>();
    academy.specialEventMarker = marker.get<SpecialEventMarker>();
    academy.cityType = spot.region == static_cast<int>(MapConfig::City2) ? AcademyMarkerManager::city::city_2
                                                                         : AcademyMarkerManager::city::city_1;
}

/// A chase's marker at a place of either town, or at a share of a country road's lane, by the kerb.
void addCopBustMarker(Scene& scene, const RoadMap& map, const Json& where) {
    static const MaterialPtr pad = glow(theme::kSky);
    static const MeshPtr sign = policeSignMesh();
    using City = CopBustMarkerManager::city;
    const MarkerSpot spot = markerSpotAt(map, where);
    // A chase has three areas where the other markers have two: a region that is neither town
    // counts as the open world, so a chase on a country road is not taken for one in the first
    // town.
    const City area = spot.region == static_cast<int>(MapConfig::City1)   ? City::city_1
                      : spot.region == static_cast<int>(MapConfig::City2) ? City::city_2
                                                                          : City::OpenWorld;
    Object& marker = addMarker(scene, "CopBustMarker", spot.name, spot.pose, pad, sign);
    auto& chase = marker.add<CopBustMarkerManager>();
    chase.specialEventMarker = marker.get<SpecialEventMarker>();
    chase.cityType = area;
}

/// A ride's marker, its passenger waiting on the pavement beside it, facing the road.
void addPremiumTripMarker(Scene& scene, const RoadMap& map, const Place& place, int eventId) {
    constexpr float kOnThePavement = 3.2f;
    static const MaterialPtr pad = glow(Color::hex(0xF2A7E8));
    static const MeshPtr sign = premiumSignMesh();
    Object& marker = addMarker(scene, "PremiumTripMarker", place.name, place.kerbside, pad, sign);
    auto& premium = marker.add<PremiumTripMarkerCharacterManager>();
    premium.specialEventMarker = marker.get<SpecialEventMarker>();
    premium.premiumTripEventId = eventId;
    // The passenger stands 3.2 to the right of the marker, outside the trigger, whose half width
    // is 2.1, and is turned by -90 degrees to face the road. The point hangs on the marker and not
    // on its visuals, so hiding the visuals leaves it active.
    premium.spawnPoint = marker.addChild("Passenger", kOnThePavement * kRight, euler(0, -90, 0));
    // child(0) is the visuals object that addMarker made first; the passenger's point, added
    // later, comes after it. The approach points are thus shown and hidden with the pad and sign.
    addApproach(marker.child(0), 3);
    premium.cityType = isInSecondTown(map, place) ? PremiumTripMarkerCharacterManager::city::city_2
                                                  : PremiumTripMarkerCharacterManager::city::city_1;
}

/// The pupils wait beside it.
void addSchoolTripMarker(Scene& scene, const RoadMap& map, const Place& place) {
    static const MaterialPtr pad = glow(theme::kYellow);
    Object& marker = addMarker(scene, "SchoolTripMarker", place.name, place.kerbside, pad);
    auto& school = marker.add<SchoolTripMarkerCharacterManager>();
    school.specialEventMarker = marker.get<SpecialEventMarker>();
    school.cityType = isInSecondTown(map, place) ? SchoolTripMarkerCharacterManager::city::city_2
                                                 : SchoolTripMarkerCharacterManager::city::city_1;
    addApproach(marker.child(0), 3);
    // The pupils have a child of their own beside the road, at the same 3.2 as the premium ride's
    // passenger, and the manager keeps it so that it can reach them as one group.
    Object& pupils = marker.addChild("Students", {3.2f, 0, 0});
    addWaitingPupils(pupils);
    school.students = pupils;
}

/// The markers of the events at the stops of both towns, as assets/events/markers.json lists them.
void buildEventMarkers(Scene& scene) {
    scene.add("SpecialEventMarkerManager").add<SpecialEventMarkerManager>();
    const Json document = Assets::json("events/markers.json");
    document.allowOnly({"bus_parking", "academy", "cop_bust", "premium", "stunt", "christmas", "school_trip", "zoo"});
    const RoadMap& map = RoadMap::named();
    for (const Json& name : document["bus_parking"].items()) {
        const Place* place = map.findPlace(name.asText());
        if (!place) name.fail("names no place of the map");
        // Checked after the place is known to exist. A bus parking marker needs a place with a
        // shelter, which the other lists don't ask for.
        if (!place->hasShelter) name.fail("names a place where no bus stops");
        addBusParkingMarker(scene, map, *place);
    }
    for (const Json& where : document["academy"].items()) addAcademyMarker(scene, map, where);
    for (const Json& where : document["cop_bust"].items()) addCopBustMarker(scene, map, where);
    // The ride with id n waits at the n-th place.
    for (int eventId = 1; const Json& name : document["premium"].items()) {
        const Place* place = map.findPlace(name.asText());
        if (!place) name.fail("names no place of the map");
        addPremiumTripMarker(scene, map, *place, eventId++);
    }
    addStuntMarkers(scene, map, document["stunt"]);
    addChristmasMarkers(scene, map, document["christmas"]);
    for (const Json& name : document["school_trip"].items()) {
        const Place* place = map.findPlace(name.asText());
        if (!place) name.fail("names no place of the map");
        addSchoolTripMarker(scene, map, *place);
    }
    for (const Json& name : document["zoo"].items()) {
        const Place* place = map.findPlace(name.asText());
        if (!place) name.fail("names no place of the map");
        addZooSafariMarker(scene, *place);
    }
}

/// Shows the prompt only while the car is in a marker that is showing.
class MarkerPromptView : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        // Sets the opacity to zero when the car is in no shown marker and otherwise leaves the
        // look as it was, so other effects on the prompt still count.
        if (!SpecialEventMarker::isCarInAnyShownMarker()) look.alpha = 0;
    }
};

// Shows the bus of the first level of event 1. If the event or that level is missing, the plain
// bus icon stands in, so the list can still be drawn.
Sprite eventBusPicture() {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(1);
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    if (!level) return Icon::Bus;
    return Resources::find<Texture>("CarsImage/" + level->carNameToLoad + "_Image");
}

/// The bus on a sky of its own with the bays' sign above it, framed as the list's other pictures are.
Node busParkingPicture(float width, float height) {
    // Sizes are shares of the given box. At 280 by 140 the bus is about 241 by 120 at the foot,
    // and the parking sign is about 48 across, set about 8 in from the top right corner.
    return stack({box(theme::kSky, 12).size(width, height),
                  picture(eventBusPicture()).size(0.86f * width, 0.43f * width).at(Anchor::Bottom),
                  emblem(Icon::Parking, theme::kInk, 0.34f * height).at(Anchor::TopRight, Vec2(0.06f * height))})
        .size(width, height);
}

/// The way to the safari park, which asks over the list; the park's animals show once it is on the device.
Node safariTile(UIManager& hud) {
    // Both pictures are stored on the HUD, so that it can change the one shown without building
    // the tile again. The tile starts with the animals and with the download note hidden.
    hud.zooGraphicWithAnimals = keptPicture("DrillDownImage/safari");
    hud.zooGraphicWithoutAnimal = keptPicture("DrillDownImage/safari_unvisited");
    // The button and the tile around it share this action, which opens a confirmation and does not
    // start the journey itself.
    const auto go = [&hud] { hud.DisplayZooSafariConfirmationPopup(hud.zoosafariConfirmationPopupSource); };
    const Node picture = stack(
        {ui::picture(hud.zooGraphicWithAnimals, 12).size(280, 140).bind(hud.specialEventDirectAcessPopupZooGraphics),
         pill({icon(Icon::Download, 22).color(theme::kYellow),
               note("EventList.Safari.Download").textColor(kWhite).maxWidth(220).balanced()})
             .spacing(6)
             .padding(12, 6)
             .at(Anchor::Top, {0, 8})
             .hidden()
             .bind(hud.specialEventDirectAcessPopupSpeakerBox)});
    return tile("SafariEvent", {picture, heading("Safari.Confirm.Title"), note("DrillDown.Safari.Text").maxWidth(280),
                                primaryButton("GoToSafariPark", "Safari.Confirm.Yes", Icon::Paw).onTap(go)})
        .spacing(8)
        .padding(14)
        .onTap(go);
}

/// Every tile of the list stands as tall as the row, its button at its foot, so that the buttons line up.
Node evenTile(const Node& tile) {
    const Node filler = spacer();
    tile.add({filler});
    // The spacer was added last and is moved to just before the button. With five children and the
    // spacer there are six, and 6 - 2 gives index 4, which leaves the button at 5. The tile's
    // button must therefore be its last child.
    filler.object().setSiblingIndex(static_cast<int>(tile.object().children().size()) - 2);
    return tile.fillHeight();
}

/// Two dots, the page showing lit.
Node pageDots(EventListPageNation& pages) {
    const auto dot = [](Color color) { return box(color, kRound).size(12); };
    // Each lit row has two dots, one of them fully transparent, so that it has the same width as
    // the faint row and its visible dot lies exactly over the right one. The two rows lie on top
    // of each other, so the component must show one at a time.
    const auto lit = [&](int page) {
        return row({dot(theme::kYellow).opacity(page == 0 ? 1.f : 0.f),
                    dot(theme::kYellow).opacity(page == 1 ? 1.f : 0.f)})
            .spacing(10)
            .bind(pages.pageNationHiglights[static_cast<size_t>(page)]);
    };
    return stack({row({dot(kWhite.withAlpha(0.35f)), dot(kWhite.withAlpha(0.35f))}).spacing(10), lit(0), lit(1)})
        .named("Pages");
}

} // namespace

Node markerPromptGroup() {
    return group("Markers", {pill({icon(Icon::Bus, 30).color(theme::kYellow),
                                   label("Markers.Prompt").font(Font::ExtraBold).textColor(kWhite)})
                                 .spacing(10)
                                 .padding(20, 10)
                                 .named("MarkerPrompt")
                                 .with<MarkerPromptView>()
                                 .at(Anchor::Top, {0, 100})});
}

// The button and its caption start hidden and are bound as one column, so the HUD shows or hides
// both together.
Node eventButton(UIManager& hud) {
    return column({glassButton("EventButton", Icon::Trophy, 60)
                       .color(theme::kYellow.withAlpha(0.85f))
                       .onTap(hud, &UIManager::ShowSpecialEventDirectAcessPopup),
                   note("EventList.Button").textColor(kWhite).outlined(2)})
        .spacing(2)
        .named("Events")
        .hidden()
        .bind(hud.specialEventDirectAcessButton)
        .at(Anchor::TopRight, {theme::kMargin - 6, 100});
}

// Builds the hidden list of events as a row of tiles that scrolls sideways. In the tiles made
// here, a tap on the tile does the same as a tap on its button, since both get the same function.
Node eventList(UIManager& hud) {
    const auto play = [] { BusParkingMarkerManager::ShowBusParkingLevelsInOrder("ow_eventlist"); };
    const Node busParking =
        tile("BusParkingEvent", {busParkingPicture(280, 140), heading("EventList.BusParking"),
                                 note("EventList.BusParking.About").maxWidth(280),
                                 row({icon(Icon::Pin, 22).color(theme::kYellow),
                                      note("EventList.BusParking.Where").maxWidth(290).balanced()})
                                     .spacing(6),
                                 primaryButton("PlayBusParking", "BusParking.Intro.Play", Icon::Play).onTap(play)})
            .spacing(8)
            .padding(14)
            .onTap(play);
    // The school levels: the trips and the academy among them, and what a trip pays at best.
    // The list makes way for the menu, which leaves the car to the player when it is closed.
    const auto openSchool = [] {
        // Looks the HUD up at the moment of the tap and accepts that it may be gone. The list is
        // closed before the menu opens, so the two don't lie over each other; if there is no menu,
        // the list is closed all the same.
        if (UIManager* hud = UIManager::ui.get()) hud->CloseSpecialEventDirectAcess();
        if (SchoolLevelsEventSelectMenuPopup::instance)
            SchoolLevelsEventSelectMenuPopup::instance->Show("ow_eventlist");
    };
    const Node earnings =
        label().font(Font::ExtraBold).fontSize(24).textColor(theme::kYellow).edit<ui::Text>([](ui::Text& text) {
            // The range comes from the constant, so the text follows when the pay is changed: a
            // maximum of 500 would read "400-500".
            const int most = ZivGameConstants::SchoolSpecialEventLongMaxPoints;
            text.setText(fmt::format("{}-{}", most - 100, most));
        });
    const Node school =
        tile("SchoolEvent",
             {ui::picture(keptPicture("DrillDownImage/school_trip"), 12).size(280, 140), heading("SchoolLevels.Title"),
              note("WinBuses.SchoolLevels.Text").maxWidth(280), row({icon(coinSprite(), 26), earnings}).spacing(6),
              primaryButton("PlaySchool", "FunLevels.Play", Icon::Play).onTap(openSchool)})
            .spacing(8)
            .padding(14)
            .onTap(openSchool);
    // As wide as its tiles, so that the cards don't stand alone in an empty panel; widen it as tiles come.
    const Node tiles = scrollRow("Events", {evenTile(busParking), evenTile(funLevelsTile()), evenTile(safariTile(hud)),
                                            evenTile(school), evenTile(comboEventTile())})
                           .size(1080, 440); // room for the bus stops' line on two lines, as most languages take
    Node list = dialog("EventList", "EventList.Title",
                       {closeButton().onTap(hud, &UIManager::CloseSpecialEventDirectAcess), tiles})
                    .with<EventListPageNation>();
    // The paging component is attached to the dialog above and fetched here, since it can't be
    // bound to before the dialog exists. It receives the row's content and the dots, which are
    // made after it for the same reason.
    auto& pages = list.get<EventListPageNation>();
    tiles.bindContent(pages.scrollViewContent);
    // The tile cut at the edge and the dots under the row say that there are more tiles to the right.
    list.add({pageDots(pages).at(Anchor::Bottom, {0, 12})});
    return list.hidden().bind(hud.specialEventDirectAcessPopup);
}

// Makes a card near the top of the screen with a picture, two lines of text and a button. The
// action is a plain function pointer, so a lambda passed here can't capture anything; the safari
// toasts name their event type inside the lambda instead.
Node eventToast(const char* name, const Node& picture, const char* title, const char* text, const char* playNowButton,
                void (*playNow)()) {
    const Node words = column({heading(title), note(text).maxWidth(400)}).align(Anchor::Left).spacing(2);
    const Node play = primaryButton(playNowButton, "Toast.PlayNow", Icon::Play).onTap(playNow);
    const Node toast = card({row({picture, words, play}).spacing(18)}).padding(18, 12).named("Card");
    return group(name, {toast.at(Anchor::Top, {0, 96})}).with<SpecialEventToast>().hidden();
}

Node eventToasts(UIManager& hud) {
    const Node busParking =
        eventToast("BusParkingToast", emblem(Icon::Bus, theme::kYellow, 64), "Toast.BusParking.Title",
                   "Toast.BusParking.Text", "ToastPlayNow", TapPlayNowNotificationBusParking);
    const Node jobs = eventToast("SafariJobToast", emblem(Icon::Paw, theme::kGreen, 64), "Toast.SafariJobs.Title",
                                 "Toast.SafariJobs.Text", "JobToastPlayNow",
                                 [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB); });
    const Node tours = eventToast("SafariTourToast", emblem(Icon::Camera, theme::kSky, 64), "Toast.SafariTours.Title",
                                  "Toast.SafariTours.Text", "TourToastPlayNow",
                                  [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS); });
    const Node safariParking =
        eventToast("SafariBusParkingToast", emblem(Icon::Bus, theme::kYellow, 64), "SafariBusParking.Intro.Title",
                   "Toast.SafariBusParking.Text", "SafariParkingToastPlayNow",
                   [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING); });
    const Node funLevels = funLevelsToast();
    const Node premium =
        eventToast("PremiumTripToast", emblem(Icon::Premium, theme::kSky, 64), "Toast.PremiumTrip.Title",
                   "Toast.PremiumTrip.Text", "PremiumToastPlayNow", TapPlayNowNotificationPremiumTrip);
    const Node school =
        eventToast("SchoolTripToast", emblem(Icon::School, theme::kYellow, 64), "Toast.SchoolTrip.Title",
                   "Toast.SchoolTrip.Text", "SchoolToastPlayNow", TapPlayNowNotificationSchoolTrip);
    Node toasts =
        group("EventToasts", {busParking, funLevels, premium, school, safariParking, jobs, tours}).with<ToastManager>();
    // Each toast is filed under a number from 1 to 7, in the order of the group above, and slot 0
    // is left alone. The numbers are how the manager finds a toast, so a new one needs a number of
    // its own as well as a place in the group.
    auto& manager = toasts.get<ToastManager>();
    manager.toasts[1] = busParking.object();
    manager.toasts[2] = funLevels.object();
    manager.toasts[3] = premium.object();
    manager.toasts[4] = school.object();
    manager.toasts[5] = safariParking.object();
    manager.toasts[6] = jobs.object();
    manager.toasts[7] = tours.object();
    // The whole group is hidden, and so is each toast within it, so both must be made active
    // before a card is seen.
    return toasts.hidden().bind(hud.specialEventToast);
}

void registerEventMarkers() {
    linkEventMarkers();
    // Ties the builder to the scene name that free drive uses, so the markers are made when that
    // scene is loaded and not at start-up.
    SceneManager::define(FreeDriveFlow::kEventMarkersScene, buildEventMarkers);
}

} // namespace kb::scenes
