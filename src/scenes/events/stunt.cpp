/*
 * Builds the collectible-driving levels and the screens, tiles and road markers that lead to them.
 * At registration, each JSON document in a folder becomes an event level whose scene is laid out
 * later from a copy kept by its builder: items to drive through, ramps, moving props and names of
 * objects to hide. The HUD and the list of kinds are registered as template builders, which bind
 * their widgets to a component that fills and shows them. Item pictures are looked up by the
 * kind's name, so they have to be defined before a list, sign or tile asks for them.
 */
#include "scenes/events/stunt.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/markers/stunt_marker.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/props/moving_obstacles.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/event_level.hpp"
#include "scenes/events/events.hpp"
#include "scenes/events/markers.hpp"
#include "scenes/events/stunt_items.hpp"
#include "scenes/level/lesson/course.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

#include <map>

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;
using theme::kPaper;

// Metres.
constexpr float kItemHover = 1.6f;
// Radius of the trigger sphere around an item's centre, which hangs 1.6 m up. At road height the
// sphere is therefore narrower: the square root of 2.4² - 1.6², about 1.8 m to each side.
constexpr float kItemReach = 2.4f;
constexpr float kRampRise = 0.55f;
// The length along the road of each sloping part, not an angle. With the 3 m top a ramp is 5 + 3 +
// 5 = 13 m long and climbs 0.55 m over each 5 m slope.
constexpr float kRampSlope = 5;
constexpr float kRampTop = 3;
constexpr float kRampWidth = 4.6f;
/// Props stand this far from the lane's middle, clear of the car.
constexpr float kPropAside = 6.5f;

constexpr Color kRampColor = Color::hex(0xFF7A1A);
constexpr Color kStripe = Color::hex(0xFFF1D6);

/// A low ramp across the lane: up, a short top and down again, in stripes a car reads from afar.
MeshPtr rampMesh(std::vector<Vec3>& outline) {
    // The ramp is centred on its own origin, so the profile runs from -6.5 to 6.5 along the road,
    // with the flat top between -1.5 and 1.5. Each profile point holds the distance along the road
    // in x and the height in y, which become z and y in the mesh.
    const float half = kRampWidth / 2;
    const float length = kRampSlope * 2 + kRampTop;
    const std::vector<Vec2> profile{
        {-length / 2, 0}, {-kRampTop / 2, kRampRise}, {kRampTop / 2, kRampRise}, {length / 2, 0}};
    art::MeshBuilder b;
    b.flat();
    // Four profile points give three strips: up, top and down. Strip 1 is the flat top, which
    // takes the pale stripe colour, while both slopes stay orange.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 a = profile[i], c = profile[i + 1];
        b.color(i == 1 ? kStripe : kRampColor)
            .quad({-half, a.y, a.x}, {-half, c.y, c.x}, {half, c.y, c.x}, {half, a.y, a.x});
    }
    // The two side walls list their corners in opposite directions so that both face outwards. No
    // underside is built, as it lies on the road.
    b.color(kRampColor)
        .polygon({{-half, 0, -length / 2},
                  {-half, 0, length / 2},
                  {-half, kRampRise, kRampTop / 2},
                  {-half, kRampRise, -kRampTop / 2}});
    b.polygon({{half, 0, -length / 2},
               {half, kRampRise, -kRampTop / 2},
               {half, kRampRise, kRampTop / 2},
               {half, 0, length / 2}});
    // Adds both edges of each profile point to the caller's list, eight points in all, for the
    // collider to take its shape from.
    for (const Vec2& point : profile) {
        outline.push_back({-half, point.y, point.x});
        outline.push_back({half, point.y, point.x});
    }
    return b.build();
}

/// The nearest place at or after `along` where a ramp lies wholly on one lane, clear of the junctions and their
/// stop lines; none on a course too short for one.
std::optional<float> clearOfJunctions(const Course& course, float along) {
    // Half a ramp (5 + 1.5) plus 10 m to spare gives 16.5 m from the ramp's middle to either end
    // of the leg, so a leg shorter than 33 m is passed over. For a leg from 100 to 140, an `along`
    // of 90 moves up to 116.5 and 120 stays as it is, but 130 lies past 123.5 and goes on to the
    // next leg.
    constexpr float kClearance = kRampSlope + kRampTop / 2 + 10;
    // The first leg that fits wins, so the result is the nearest place as long as the legs are
    // stored in driving order.
    for (const Route::Leg& leg : course.route.legs) {
        if (leg.end - leg.start < 2 * kClearance || leg.end - kClearance < along) continue;
        return std::max(along, leg.start + kClearance);
    }
    return std::nullopt;
}

// `rampMesh` fills `outline` as it builds the mesh, so the renderer line has to come before the
// collider, which would otherwise get an empty list. The collider receives the points with no
// triangle indices.
void addRamp(Object& parent, const RoadPose& pose, int number) {
    Object& ramp = parent.addChild(fmt::format("Ramp{}", number), pose.position, pose.rotation());
    std::vector<Vec3> outline;
    ramp.add<MeshRenderer>(rampMesh(outline), Material::lit());
    ramp.add<MeshCollider>(outline, std::vector<std::uint32_t>{}, true);
}

/// A swinging hammer on its frame, or a spinning star on a post, beside the course.
void addMover(Object& parent, const RoadPose& pose, const Json& entry, int number) {
    entry.allowOnly({"at", "side", "motion"});
    // `asOneOf` gives the position of the text in its list, so "left" is 0 and becomes -1. The
    // prop then moves 6.5 m to that side, and the inner end of a hammer's frame, whose beam is 3.1
    // m wide, still stays 4.95 m from the lane's middle.
    const float side = entry["side"].asOneOf({"left", "right"}) == 0 ? -1.0f : 1.0f;
    const RoadPose place = pose.moved(side * kPropAside, 0);
    Object& prop = parent.addChild(fmt::format("Mover{}", number), place.position, place.rotation());
    const int motion = entry["motion"].asOneOf({"pendulum", "spin", "slide"});
    art::MeshBuilder frame;
    frame.flat()
        .color(Color::hex(0x3C4A66))
        .box({-1.4f, 2.2f, 0}, {0.25f, 4.4f, 0.25f})
        .box({1.4f, 2.2f, 0}, {0.25f, 4.4f, 0.25f});
    frame.box({0, 4.4f, 0}, {3.1f, 0.25f, 0.25f});
    // `motion` is 0 for a pendulum, 1 for a spin and 2 for a slide, following the order of the
    // list above. The two posts and the beam suit the pendulum; the other two motions replace the
    // whole frame with a single 3 m post.
    if (motion != 0) frame = art::MeshBuilder().flat().color(Color::hex(0x3C4A66)).box({0, 1.5f, 0}, {0.2f, 3, 0.2f});
    prop.add<MeshRenderer>(frame.build(), Material::lit());
    // The child's origin is the pivot. A hammer turns about the beam at 4.4 m and its head hangs
    // 2.9 m below that with a radius of 0.45 m, so at rest it clears the ground by 1.05 m. A star
    // turns about a point 0.4 m above its post.
    Object& moving = prop.addChild("Moving", {0, motion == 0 ? 4.4f : 3.4f, 0});
    auto& swing = moving.add<StuntObjectPingPong>();
    art::MeshBuilder part;
    part.smooth();
    if (motion == 0) {
        part.color(Color::hex(0x9AA4B8)).cylinder({0, 0, 0}, {0, -2.6f, 0}, 0.08f, 6);
        part.color(kRampColor).cylinder({-0.6f, -2.9f, 0}, {0.6f, -2.9f, 0}, 0.45f, 12);
        swing.isPendulum = true;
        swing.pendulumSpeed = 1.6f;
        swing.MaxAngleDeflection = 40;
    } else {
        // The scope ends with each pass, so the turns do not add up: the five arms stand at 0, 72,
        // 144, 216 and 288 degrees.
        for (int arm = 0; arm < 5; ++arm) {
            const auto turned = part.scope();
            part.color(theme::kYellow).rotateZ(72.0f * static_cast<float>(arm)).box({0, 0.45f, 0}, {0.36f, 0.9f, 0.3f});
        }
        swing.isYaxisRotate = true;
        swing.rotationSpeed = 90;
        // A slide is a spinning star that also travels: it keeps the rotation set above and adds a
        // speed and the two distance limits.
        if (motion == 2) {
            swing.speed = 0.4f;
            swing.minimumDistance = 2.6f;
            swing.maximumDistance = 4.2f;
        }
    }
    moving.add<MeshRenderer>(part.build(), Material::lit());
}

// Places the items at the course positions the document lists, all sharing one mesh for the
// level's item type. The trigger and the collectible sit on the item itself, while the model and
// its hover are on a child. The coin sound's source is on the common parent rather than on the
// items.
void addItems(Scene& scene, const Course& course, const Json& fun) {
    const std::string type = fun["item"].asText();
    Object& items = scene.add("Fun Items");
    items.add<AudioSource>().clip = AudioClip::named(art::sounds::kCoin);
    const MeshPtr model = funItemMesh(type);
    int number = 1;
    for (const Json& where : fun["items"].items()) {
        const RoadPose pose = course.poseAt(course.locate(where));
        Object& item =
            items.addChild(fmt::format("Item{}", number++), pose.position + kItemHover * kUp, pose.rotation());
        item.add<SphereCollider>(kItemReach).setTrigger(true);
        item.add<StuntCollectible>();
        Object& shown = item.addChild("Model");
        shown.add<MeshRenderer>(model, Material::lit());
        shown.add<Hover>();
    }
    // `number` starts at 1 and goes up with each item, so it is still 1 exactly when the list was
    // empty.
    if (number == 1) fun["items"].fail("a fun level needs at least one item");
}

} // namespace

// The course is read from the whole document, while items, ramps, movers and hidden names come
// from its "event" part, where `allowOnly` lists the accepted keys. A misspelt key is thus
// reported instead of being ignored.
void addCollectibleCourse(Scene& scene, GameManager& level, const Json& document) {
    const Json event = document["event"];
    event.allowOnly({"level", "item", "items", "ramps", "movers", "hides"});
    addEventLevelManager(scene, level, event["level"]);
    const Course course(document);
    addItems(scene, course, event);
    Object& props = scene.add("Stunt Course");
    int number = 1;
    // A ramp may end up further along than the document says, and one with no fitting leg after it
    // is left out without an error. The number goes up just for ramps that are placed: if the
    // second of three finds no room, the others are Ramp1 and Ramp2.
    for (const Json& where : event["ramps"].items())
        if (const std::optional<float> along = clearOfJunctions(course, course.locate(where)))
            addRamp(props, course.poseAt(*along), number++);
    number = 1;
    for (const Json& entry : event["movers"].items())
        addMover(props, course.poseAt(course.locate(entry["at"])), entry, number++);
    auto& hides = scene.add("Hidden For The Course").add<FunLevelObjectDisabler>();
    for (const Json& name : event["hides"].items()) hides.objectsToHide.push_back(name.asText());
}

namespace {

// The counter and the popup both start hidden, and the binds give `FunLevelHud` the widgets it
// works with. The close button and the start button call different methods, so a change to how the
// popup closes has to look at both.
void buildHud(Object& root) {
    auto& hud = root.add<FunLevelHud>();
    const Node counter = pill({picture({}).size(44, 44).bind(hud.counterIcon),
                               title(plain("0/0")).fontSize(30).singleLine().bind(hud.counterText)})
                             .color(kInk)
                             .spacing(10)
                             .named("Counter")
                             .hidden()
                             .bind(hud.counter)
                             // Under the instructor's notices, which come down from the top.
                             .at(Anchor::Top, {0, 128});
    // The two-star and one-star lines have bound texts for the HUD to fill in, whereas the
    // three-star line below uses a fixed text.
    const auto starLine = [](int stars, Ref<ui::Text>& text) {
        return row({ui::stars(stars, 28), label().bind(text)}).spacing(10).align(Anchor::Left);
    };
    const Node popup =
        dialog("StarInfoPopup", "FunLevels.Title",
               {closeButton().onTap(hud, &FunLevelHud::ClosePopupUI),
                row({stack({sunburst(200), picture({}).size(150, 150).bind(hud.collectibleIcon)}),
                     column({heading().maxWidth(420).bind(hud.titleText),
                             paragraph().maxWidth(420).align(Anchor::Left).bind(hud.messegeText),
                             row({ui::stars(3, 28), label("FunLevels.AllStars")}).spacing(10).align(Anchor::Left),
                             starLine(2, hud.twoStarText), starLine(1, hud.oneStarText)})
                         .spacing(10)
                         .align(Anchor::Left)})
                    .spacing(24),
                primaryButton("LetsGo", "FunLevels.LetsGo", Icon::Play)
                    .keys({Key::Enter})
                    .pulse()
                    .onTap(hud, &FunLevelHud::ClosePopup)})
            .hidden()
            .bind(hud.starInfoPopup);
    ui::screen(root, {counter, popup}, Order::Hud);
}

/// The kinds' names, in the order of their ids.
std::vector<std::pair<int, std::string>> kinds() {
    // The names do more than label: the list builds each kind's text key and its picture's name
    // from them, so renaming a kind means renaming those too. Pairs sort by id first, and by name
    // where two ids are equal.
    std::vector<std::pair<int, std::string>> named;
    for (const StuntSpecialEventData& kind : StuntSpecialEventlDataCollection::shipped().LevelsData())
        named.emplace_back(kind.eventId, std::string(nameOf(kind.levelType)));
    std::ranges::sort(named);
    return named;
}

// Texts are added to `upToTexts` in the order of the sorted kinds, so entry i belongs to the i-th
// kind by id and not to the kind whose id is i. Each play button keeps its own copy of the id but
// refers to `list`, so the component has to live as long as its buttons.
void buildList(Object& root) {
    auto& list = root.add<FunLevelsPopup>();
    // Wide enough for the longest kind's name and the longest "Play" of the nine languages at their full size.
    constexpr float kTileWidth = 212, kPlayWidth = 180;
    Nodes tiles;
    for (const auto& [id, type] : kinds()) {
        Ref<ui::Text>& upTo = list.upToTexts.emplace_back();
        tiles.push_back(tile(fmt::format("Kind{}", id),
                             {picture(Resources::find<Texture>(funItemPictureName(type))).size(76, 76),
                              label(fmt::format("FunLevels.Kind.{}", type)).fontSize(22).singleLine(),
                              note().singleLine().bind(upTo),
                              button(fmt::format("Play{}", id), "FunLevels.Play", Icon::Play, theme::kGreen)
                                  .size(kPlayWidth, 48)
                                  .onTap([&list, id] { list.PlayNow(id); })})
                            .spacing(4)
                            .width(kTileWidth));
    }
    const Node bar = vehicleRewardBar("FunLevelsRewardBar", false, "fun_levels_list");
    bar.get<SpecialEventVehicleRewardProgressionBar>().shownPlay =
        SpecialEventRewardCriteria{.gameMode = GameMode::FREE_DRIVE, .specialEventType = SPECIAL_EVENT_SUB_TYPE::STUNT};
    // The tiles fill a first row of up to five and leave the rest to a second: seven kinds give 5
    // and 2. Taking the smaller of five and the tile count keeps the split inside the list when
    // there are fewer, and the second row is then empty.
    const Node panel =
        dialog(
            "FunLevelsList", "FunLevels.ListTitle",
            {closeButton().onTap(list, &FunLevelsPopup::CloseFunLevelsPopup),
             row({bar, button("Modes", "DrillDown.Modes", Icon::Menu, theme::kRaised)
                           .onTap(list, &FunLevelsPopup::OpenDrillDownMenuForFunStuff)
                           .hidden()
                           .bind(list.modesButton)})
                 .spacing(24),
             column(
                 {row(Nodes(tiles.begin(), tiles.begin() + std::min<std::ptrdiff_t>(5, std::ssize(tiles)))).spacing(12),
                  row(Nodes(tiles.begin() + std::min<std::ptrdiff_t>(5, std::ssize(tiles)), tiles.end())).spacing(12)})
                 .spacing(12)
                 .named("Kinds")})
            .hidden()
            .bind(list.panel);
    ui::screen(root, {panel, vehicleRewardPopups()}, Order::Popup);
}

} // namespace

// Boards are built once for each rim colour and shared by the signs that use it. `board` refers to
// the map's own entry, so filling it in also stores it for the next sign.
void addItemSign(Object& sign, std::string_view itemType, Color rim) {
    static std::map<std::string, MeshPtr> boards;
    MeshPtr& board = boards[rim.toHex()];
    if (!board) {
        art::MeshBuilder b;
        b.smooth().color(rim).cylinder({0, 0, -0.04f}, {0, 0, 0.04f}, 1.0f, 24);
        // The white disc is narrower than the rim disc but thicker, 0.12 against 0.08, so it
        // stands out by 0.02 on both sides and leaves a coloured ring 0.14 wide.
        b.color(kWhite).cylinder({0, 0, -0.06f}, {0, 0, 0.06f}, 0.86f, 24);
        // The pointer below the disc is flat, so it is drawn twice with its corners in opposite
        // order to show from both sides.
        b.flat().color(rim).triangle({0, -1.55f, 0}, {0.45f, -1.1f, 0}, {-0.45f, -1.1f, 0});
        b.triangle({0, -1.55f, 0}, {-0.45f, -1.1f, 0}, {0.45f, -1.1f, 0});
        board = b.build();
    }
    static const MeshPtr face = [] {
        art::MeshBuilder b;
        b.flat().color(kWhite);
        // One quad for each side of the board, 0.02 in front of the white disc so the surfaces do
        // not coincide. Multiplying x by `side` mirrors the rear quad, which keeps the picture the
        // right way round from behind.
        for (const float side : {-1.0f, 1.0f}) {
            const float z = 0.08f * side;
            b.uvArea({0, 0}, {1, 1})
                .quad({-0.7f * side, -0.7f, z}, {0.7f * side, -0.7f, z}, {0.7f * side, 0.7f, z},
                      {-0.7f * side, 0.7f, z});
        }
        return b.build();
    }();
    sign.add<MeshRenderer>(board, Material::unlit());
    MaterialPtr picture = Material::cutout(Resources::find<Texture>(funItemPictureName(itemType)));
    picture->doubleSided = true;
    sign.addChild("Kind").add<MeshRenderer>(face, picture);
}

// The bus keeps a 2:1 shape and is limited by whichever runs out first: at 280 by 140 it fills the
// box, and at 400 by 140 it is still 280 by 140. The item pictures scale with the height alone, to
// 50.4 at a height of 140.
Node funLevelsPicture(float width, float height) {
    const auto item = [height](std::string_view type, Vec2 corner) {
        return picture(Resources::find<Texture>(funItemPictureName(type)))
            .size(0.36f * height)
            .at(corner, Vec2(0.05f * height));
    };
    // The bus that the stars win, in its picture's own proportions, with items to grab in the corners above it.
    return stack({box(theme::kSky, 12).size(width, height),
                  picture(Resources::find<Texture>(
                              fmt::format("CarsImage/{}_Image", ZivGameConstants::StuntLevelWinCarName)))
                      .size(std::min(width, 2 * height), std::min(width, 2 * height) / 2)
                      .at(Anchor::Bottom),
                  item("BUN", Anchor::TopLeft), item("PIZZA", Anchor::TopRight)})
        .size(width, height);
}

Node funLevelsTile() {
    // Shared by the tile and its button, so a tap on either does the same. There may be no
    // `UIManager` where the tile is shown, hence the check before its popup is hidden.
    const auto play = [] {
        if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
        FunLevelsPopup::show("ow_eventlist");
    };
    const Node items = funLevelsPicture(280, 140);
    return tile("FunLevelsEvent", {items, heading("WinBuses.FunLevels"), note("WinBuses.FunLevels.Text").maxWidth(280),
                                   primaryButton("PlayFunLevels", "FunLevels.Play", Icon::Play).onTap(play)})
        .spacing(8)
        .padding(14)
        .onTap(play);
}

// Unlike the tile, which goes straight to the list, this button opens the event's intro.
Node funLevelsButton() {
    return glassButton("FunLevels", Icon::Star, 64).onTap([] {
        EventIntros::open(SPECIAL_EVENT_SUB_TYPE::STUNT, "garage");
    });
}

Node funLevelsToast() {
    return eventToast("FunLevelsToast", picture(Resources::find<Texture>(funItemPictureName("SPORTS"))).size(64, 64),
                      "Toast.FunLevels.Title", "Toast.FunLevels.Text", "FunToastPlayNow",
                      TapPlayNowNotificationFunLevels);
}

void addStuntMarkers(Scene& scene, const RoadMap& map, const Json& markers) {
    static const MaterialPtr pad = glow(kRampColor);
    for (const Json& entry : markers.items()) {
        entry.allowOnly({"at", "kind"});
        // At a place, or at a share of a lane where the places nearby hold other markers.
        const MarkerSpot spot = markerSpotAt(map, entry["at"]);
        const std::optional<StuntLevelType> kind = parseEnum<StuntLevelType>(entry["kind"].asText());
        // `NONE` is a valid enum name, so it parses and has to be refused separately. `fail` must
        // not return here, because `*kind` is read further down.
        if (!kind || *kind == StuntLevelType::NONE) entry["kind"].fail("names no kind of fun level");
        Object& marker = addMarker(scene, "StuntMarker", spot.name, spot.pose, pad);
        addApproach(marker, 1);
        auto& stunt = marker.add<StuntSpecialEventMarker>();
        stunt.specialEventMarker = marker.get<SpecialEventMarker>();
        stunt.thisMarkerType = *kind;
        // Any region other than City2 counts as city_1.
        stunt.cityType = spot.region == static_cast<int>(MapConfig::City2) ? StuntSpecialEventMarker::city::city_2
                                                                           : StuntSpecialEventMarker::city::city_1;
        // The stunt's own sign takes the place of the bus stop's.
        if (Object* sign = marker.findDescendant("Sign")) {
            // The old renderers go before the new sign is added: `addItemSign` puts its board on
            // this same object, so clearing afterwards would remove that too.
            for (MeshRenderer* renderer : sign->getAll<MeshRenderer>()) renderer->destroyComponentNow();
            addItemSign(*sign, nameOf(*kind), kRampColor);
        }
    }
}

void registerStuntScenes() {
    defineFunItemPictures();
    Template::define(FunLevelHud::kTemplate, buildHud);
    Template::define(FunLevelsPopup::kTemplate, buildList);
    defineCollectibleLevels("events/stunt/");
}

void defineCollectibleLevels(std::string_view folder) {
    for (const std::string& file : Assets::names(folder)) {
        // The level's name is the file name without folder and extension:
        // "events/stunt/bun_1.json" gives "bun_1". Files with the same name in two folders would
        // therefore ask for the same level name.
        const std::string name = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
        const Json document = Assets::json(file);
        // The builder captures the document by value, since the loop's own copy is gone by the
        // time a scene is built. It leaves its third argument unused and reads the captured
        // document instead.
        defineEventLevel(name, document, [document](Scene& scene, GameManager& level, const Json&) {
            addCollectibleCourse(scene, level, document);
        });
    }
}

} // namespace kb::scenes
