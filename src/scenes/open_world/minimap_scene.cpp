#include "art/geometry/mesh_builder.hpp"
#include "art/guides/route_guides.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/minimap/minimap_parts.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "kits/minimap/map_texture.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city_plan.hpp"
#include "scenes/level_ui/hud_parts.hpp"
#include "scenes/open_world/minimap_layer.hpp"
#include "scenes/open_world/open_world.hpp"

// The scene "MiniMapScene": the map of the town over the driving controls, and full-screen, with its first lesson.
namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
using Direction = OnboardingPointer::Direction;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

constexpr auto kTemplate = "Minimap/CityMinimap";
constexpr auto kIconTemplate = "MiniMapIcon";
constexpr auto kPinTemplate = "MiniMapPin";
constexpr auto kMarkTemplate = "MapPointer";

// The small map, in canvas units: a disc under the pause button and the health, above the indicators, where nothing
// comes and goes; the view buttons move down in the cabin's view, and the time of day opens a tray under them.
constexpr float kSmallSize = 168;
constexpr Vec2 kSmallMargin{theme::kMargin, 198};
constexpr float kRim = 4;
constexpr float kIconSize = 44;
constexpr float kPinSize = 46;
/// Of the small map's camera, and the number of metres across that it sees: half its height.
constexpr int kSmallCameraSize = 60;
/// Of the full-screen map: the rows along its top (title, hint, close button) and its foot (the buttons to start
/// driving and to change maps), which the places keep clear of.
constexpr float kTopRow = 96;
constexpr float kFootRow = 96;

constexpr Color kCulture = Color::hex(0x8B5CF6);
constexpr Color kCivic = Color::hex(0xF08A24);
constexpr Color kParking = Color::hex(0x3B6FE0);

/// A place that the map marks: a landmark's kerb, or a lot's gate.
struct MapPlace {
    const char* name;
    const char* text;
    Icon icon;
    Color color;
    bool isLot = false;
};

constexpr MapPlace kPlaces[] = {
    // The town.
    {"school_gate", "Map.Place.School", Icon::School, theme::kYellow},
    {"school_yard", "Map.Place.SchoolYard", Icon::Parking, kParking, true},
    {"church", "Map.Place.Church", Icon::Church, kCulture},
    {"library", "Map.Place.Library", Icon::Library, kCulture},
    {"clinic", "Map.Place.Clinic", Icon::Clinic, theme::kRed},
    {"station", "Map.Place.Station", Icon::Train, theme::kSky},
    {"park_gate", "Map.Place.Park", Icon::Park, theme::kGreen},
    {"park_car_park", "Map.Place.ParkCarPark", Icon::Parking, kParking, true},
    {"depot", "Map.Place.Depot", Icon::Bus, theme::kSky, true},
    {"practice_ground", "Map.Place.PracticeGround", Icon::Car, theme::kYellow, true},
    {"market_car_park", "Map.Place.Supermarket", Icon::Grocery, kCivic, true},
    // The country.
    {"farm", "Map.Place.Farm", Icon::Farm, theme::kGreen},
    // The city centre.
    {"city_hall", "Map.Place.CityHall", Icon::Bank, kCivic},
    {"bank", "Map.Place.Bank", Icon::Coin, kCivic},
    {"museum", "Map.Place.Museum", Icon::Museum, kCulture},
    {"theatre", "Map.Place.Theatre", Icon::Theatre, kCulture},
    {"college", "Map.Place.College", Icon::School, theme::kYellow},
    {"hospital", "Map.Place.Hospital", Icon::Hospital, theme::kRed},
    {"big_wheel", "Map.Place.BigWheel", Icon::BigWheel, theme::kGreen},
    {"marina", "Map.Place.Marina", Icon::Sailing, theme::kSky},
    {"docks", "Map.Place.Docks", Icon::Anchor, theme::kSky},
    {"arena", "Map.Place.Arena", Icon::Stadium, theme::kGreen},
    {"hotel_court", "Map.Place.Hotel", Icon::Hotel, kCivic, true},
    {"coach_station", "Map.Place.CoachStation", Icon::Bus, theme::kSky, true},
    {"arena_car_park", "Map.Place.ArenaCarPark", Icon::Parking, kParking, true},
    {"city_car_park", "Map.Place.CityCarPark", Icon::Parking, kParking, true},
};

// The mark.

MeshPtr beaconMesh() {
    art::MeshBuilder b;
    b.cylinder({0, 0, 0}, {0, 36, 0}, 2.2f, 18, false);
    return b.build();
}

MeshPtr ringMesh() {
    art::MeshBuilder b;
    b.torus({0, 0.25f, 0}, 4, 0.3f, 32, 6);
    return b.build();
}

MaterialPtr glow(Color color) {
    MaterialPtr material = Material::transparent(color);
    material->doubleSided = true;
    material->fogged = false; // seen from the far end of the street
    return material;
}

void buildMark(Object& root) {
    auto& mark = root.add<bl_MapPointer>();
    root.add<SphereCollider>(3.0f).setTrigger(true);
    mark.ASource = root.add<AudioSource>();
    mark.SpawnSound = AudioClip::named(art::sounds::kMapMark);
    mark.m_Render = root.add<MeshRenderer>(beaconMesh(), glow(kWhite));
    root.addChild("Ring").add<MeshRenderer>(ringMesh(), glow(art::kRouteArrowColor.withAlpha(0.85f)));
    auto& pin = root.addChild("MapPin").add<bl_MiniMapItem>();
    pin.iconTemplate = kPinTemplate;
    pin.Size = kPinSize;
    pin.isInteractable = false;
    pin.staysAtRim = true;
    pin.renderDelay = 0;
}

// Icons.

} // namespace

void buildMiniMapIcon(Object& root) {
    auto& icon = root.add<bl_IconItem>();
    const Node disc = ui::box(kWhite, ui::kRound).border(3, kWhite).shadow(6).bind(icon.TargetBackground);
    const Node glyph = ui::icon(Icon::Pin, kIconSize * 0.58f).bind(icon.TargetGraphic);
    const Node words =
        ui::label().font(ui::Font::ExtraBold).fontSize(theme::kNoteSize).textColor(theme::kInk).singleLine();
    const Node label = ui::row({words.bind(icon.InfoText)})
                           .named("Label")
                           .with<ui::Image>()
                           .color(theme::kPaper)
                           .radius(ui::kRound)
                           .shadow(6)
                           .padding(14, 6)
                           .at(Anchor::Bottom, {0, kIconSize + 4})
                           .opacity(0)
                           .with<ui::DrawnOnTop>() // over the car's arrow, and the hands of the map's lesson
                           .bind(icon.infoAlpha)
                           .bind(icon.textAreaBackground);
    const Node circle = ui::box(kWhite.withAlpha(0.3f), ui::kRound).named("Circle").bind(icon.CircleAreaRect);
    ui::wrap(root, ui::group("Icon", {circle, disc, glyph, label}).size(kIconSize));
    Node(root).onTap(icon, &bl_IconItem::ShowText).opacity(1).bind(icon.m_CanvasGroup);
}

namespace {

/// A drop-shaped pin whose tip is the point.
void drawPin(Pen& pen, const Rect& rect) {
    const float r = rect.size().x * 0.34f;
    const Vec2 head{rect.centre().x, rect.max.y - r - 2}, tip{rect.centre().x, rect.min.y};
    pen.blur(ui::around(tip, {r * 1.4f, 6}), 5, Color::hex(0x050A18, 0.35f), ui::kRound);
    const float spread = r * 0.72f;
    const Vec2 corners[] = {tip, head + Vec2(-r, -spread * 0.2f), head + Vec2(r, -spread * 0.2f)};
    pen.polygon(corners, theme::kRed);
    pen.circle(head, r, theme::kRed);
    pen.circle(head, r * 0.42f, kWhite);
}

void buildPin(Object& root) {
    auto& icon = root.add<bl_IconItem>();
    ui::wrap(root, ui::drawing(drawPin).size(kPinSize).pivot(Anchor::Bottom));
    Node(root).opacity(1).bind(icon.m_CanvasGroup);
}

// The world under the map.

Rect addRegions(Object& map) {
    Object& layer = map.addChild("MapLayer");
    auto& regions = layer.add<MinimapRegions>();
    const RoadMap& roads = RoadMap::named();
    MaterialPtr flat = Material::unlit(kWhite);
    flat->doubleSided = true;
    flat->fogged = false;
    for (int index = 0; const MinimapRegion& region : minimapRegions()) {
        Object& shown = layer.addChild(roads.regions[static_cast<size_t>(index)]);
        regions.regions.emplace_back(&shown);
        for (const MeshPtr& tile : region.tiles) {
            auto& renderer = shown.addChild("Tile").add<MeshRenderer>(tile, flat);
            renderer.receiveShadows = false;
        }
        Object& ground = shown.addChild("SM_Minimap");
        ground.add<MeshCollider>(region.groundVertices, region.groundIndices);
        for (const MapPlace& place : kPlaces) {
            const Place* kerb = place.isLot ? nullptr : roads.findPlace(place.name);
            const Lot* lot = place.isLot ? roads.findLot(place.name) : nullptr;
            const int in =
                kerb  ? roads.roads[static_cast<size_t>(roads.lanes[static_cast<size_t>(kerb->lane)].road)].region
                : lot ? roads.junctions[static_cast<size_t>(lot->junction)].region
                      : -1;
            if (in != index) continue;
            auto& item =
                shown.addChild(place.name, kerb ? kerb->kerbside.position : lot->gate.position).add<MiniMapItem>();
            item.InfoItem = item.buildingName = place.text;
            item.itemNameForEvent = place.name == std::string_view("school_gate") ? "school"
                                    : place.name == std::string_view("park_gate") ? "park"
                                                                                  : place.name;
            item.Icon = place.icon;
            item.IconColor = place.color;
            item.Size = kIconSize;
        }
        shown.setLayerRecursively(ZivGameConstants::MINIMAP_LAYER);
        ++index;
    }
    // Both towns, and the country between them.
    Rect towns = CityPlan::shipped().scenery.towns.front();
    for (const Rect& town : CityPlan::shipped().scenery.towns)
        towns = {glm::min(towns.min, town.min), glm::max(towns.max, town.max)};
    return towns;
}

Camera& addCamera(Object& map, bl_MiniMap& kit) {
    Object& rig = map.addChild("MapRig");
    kit.cameraRig = rig;
    Object& lens = rig.addChild("MapCamera");
    auto& camera = lens.add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kSmallCameraSize;
    camera.nearClip = 1;
    camera.farClip = 1000;
    camera.cullingMask = layerBit(ZivGameConstants::MINIMAP_LAYER);
    camera.background = Background::Color;
    camera.backgroundColor = map_colors::kHills;
    camera.shadows = false;
    lens.add<MinimapCamera>();
    kit.miniMapCamera = camera;
    return camera;
}

// The screen.

/// Puts the map among the HUD's widgets, over its controls and under what it lays over the whole screen: the change
/// of light, a notice to read, the revive.
class InTheHud : public Component {
public:
    Ref<Object> map;

private:
    void onStart() override {
        const UIManager* hud = UIManager::ui.get();
        if (!map || !hud || !hud->floatingUIRoot) return;
        map->setParent(hud->floatingUIRoot.get(), false);
        ui::invalidateLayout(*map);
    }
};

/// Keeps what belongs to the small map out of sight while the map fills the screen.
class OnlyWhenSmall : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        if (bl_MiniMap::instance && bl_MiniMap::instance->isFullScreen()) look.alpha = 0;
    }
};

/// The player's car: an arrow on a disc, with a halo that swells to draw the eye.
void drawPlayer(Pen& pen, const Rect& rect) {
    const Vec2 c = rect.centre();
    const float r = rect.size().x / 2;
    pen.blur(ui::around(c - Vec2(0, 2), Vec2(r * 1.7f)), 5, Color::hex(0x050A18, 0.45f), ui::kRound);
    pen.circle(c, r * 0.82f, kWhite);
    const Vec2 arrow[] = {c + Vec2(0, r * 0.62f), c + Vec2(r * 0.5f, -r * 0.48f), c + Vec2(0, -r * 0.2f),
                          c + Vec2(-r * 0.5f, -r * 0.48f)};
    pen.polygon(arrow, theme::kSky, c);
}

/// Keeps a label beside the car's arrow where it covers none of the map's icons, and stays on the full-screen map
/// below its top row: over the arrow, or else under it, to its left or to its right, where the hand of the map's lesson
/// points from. Where each side covers one, over.
class BesideThePlayer : public Component {
public:
    static constexpr float kGap = 18;

    Ref<bl_MiniMap> map;
    /// Of the player's icon, across: the label stands this far out from its middle, and `kGap` more.
    float iconSize = 0;

private:
    void onLateUpdate() override {
        if (!map || !map->isFullScreen() || !map->mapWidget) return;
        auto& label = object().require<ui::Element>();
        const Vec2 half = label.size() / 2.0f, out = Vec2(iconSize / 2 + kGap) + half;
        const Vec2 spots[] = {{0, out.y}, {0, -out.y}, {-out.x, 0}, {out.x, 0}};
        for (const Vec2& spot : spots) {
            label.setAnchoredPosition(spot);
            if (fits(label.screenRect(), label)) return;
        }
        label.setAnchoredPosition(spots[0]);
    }

    bool fits(const Rect& seen, const ui::Element& label) const {
        const float pixelsPerUnit = label.size().y > 0 ? seen.size().y / label.size().y : 0;
        Rect room = map->mapWidget->screenRect();
        room.max.y -= map->layout().labelTopClearance * pixelsPerUnit;
        return room.intersection(seen) == seen && !map->coversAnIcon(seen);
    }
};

Node playerIcon(bl_MiniMap& kit, MinimapTutorialManager& steps) {
    const Node halo = ui::box(theme::kSky.withAlpha(0.28f), ui::kRound).size(58).with<ui::Idle>([](ui::Idle& idle) {
        idle.swell = 0.22f;
        idle.period = 1.1f;
    });
    kit.playerIconAnimation = halo.get<ui::Idle>();
    constexpr float kPlayerSize = 34;
    const Node arrow = ui::group("Arrow", {halo, ui::drawing(drawPlayer).size(kPlayerSize)})
                           .size(kPlayerSize)
                           .bind(kit.PlayerIconPointer);
    const Node here = hintBubble("YouAreHere", "Map.YouAreHere")
                          .at(Anchor::Centre, {0, 52})
                          .blocking(false) // a tap on the road beneath it counts
                          .with<YouAreHereRotation>([](YouAreHereRotation& upright) { upright.executionOrder = 1; })
                          .with<BesideThePlayer>([&](BesideThePlayer& beside) {
                              beside.map = kit;
                              beside.iconSize = kPlayerSize;
                              beside.executionOrder = 1; // once the map has placed the icons
                          })
                          .hidden()
                          .bind(steps.youAreHereText);
    return ui::group("Player", {arrow, here}).size(kPlayerSize).at(Anchor::Centre).bind(kit.PlayerIcon);
}

Node mapFrame(bl_MiniMap& kit, MinimapTutorialManager& steps) {
    // The shadow and the rim follow the map's rectangle alone.
    const auto still = [] { return 0; };
    const Node back = ui::drawing(
                          [](Pen& pen, const Rect& rect) {
                              pen.blur(ui::moved(rect, {0, -4}), 12, Color::hex(0x050A18, 0.45f), ui::kRound);
                          },
                          still)
                          .with<OnlyWhenSmall>();
    // Full screen, the picture is opaque over the whole screen: nothing under it is drawn, not even the world's sky.
    const Node picture = ui::group("MapPicture")
                             .with<bl_MiniMapTexture>([](bl_MiniMapTexture& texture) {
                                 texture.color = kWhite;
                                 texture.blocksPointer = true;
                             })
                             .with<ui::HidesWorld>();
    const Node rim =
        ui::drawing([](Pen& pen, const Rect& rect) { pen.ring(rect.centre(), rect.size().x / 2, kRim, kWhite); }, still)
            .with<OnlyWhenSmall>();
    const Node expand = ui::emblem(Icon::Fullscreen, theme::kInk, 40).named("Expand").at(Anchor::BottomRight, {2, 2});
    const Node opponent = ui::group("Opponent", {ui::icon(Icon::Car, 30).color(theme::kRed).bind(kit.opponentIcon)})
                              .hidden()
                              .bind(kit.opponentIconPointer);
    return ui::group("MapFrame", {back, picture, ui::group("Icons").bind(kit.iconLayer), opponent,
                                  playerIcon(kit, steps), rim, expand.with<OnlyWhenSmall>()})
        .size(kSmallSize)
        .at(Anchor::TopLeft, kSmallMargin)
        .bind(kit.mapWidget);
}

/// The screen dimmed but for a disc round a point, which `centre` gives in the drawing's own rectangle.
Node dimmedBut(std::string name, float hole, std::function<Vec2(const Rect&)> centre, float alpha = 0.55f) {
    return ui::drawing([=](Pen& pen, const Rect& rect) {
               constexpr float kReach = 2600;
               pen.ring(centre(rect), kReach, kReach - hole, theme::kInk.withAlpha(alpha));
           })
        .named(std::move(name))
        .hidden();
}

Vec2 smallMapCentre(const Rect& rect) {
    return {rect.min.x + kSmallMargin.x + kSmallSize / 2, rect.max.y - kSmallMargin.y - kSmallSize / 2};
}

/// Keeps a widget of the full-screen map over the car's arrow, which stands off the middle where the map shows a whole
/// park.
class OverThePlayer : public Component {
public:
    Ref<ui::Element> player;

private:
    void onLateUpdate() override {
        if (player) object().require<ui::Element>().setAnchoredPosition(player->anchoredPosition());
    }
};

Node fullScreenPanel(MinimapUIHandler& screen, MinimapTutorialManager& steps, const Node& playerSpot) {
    const Node start = ui::primaryButton("StartDriving", "Map.StartDriving", Icon::Navigation)
                           .onTap(steps, &MinimapTutorialManager::EnableMinimapOnboarding_fifthStep)
                           .hidden()
                           .bind(steps.startdriveButton);
    const Node clear = ui::quietButton("ClearDestination", "Map.Clear", Icon::Close)
                           .onTap(screen, &MinimapUIHandler::RemoveMarker, true)
                           .hidden()
                           .bind(steps.clearButton);
    const Node buttons = ui::row({clear, start}).spacing(theme::kSpacing).at(Anchor::Bottom, {0, 32});
    const Node title = ui::pill({ui::icon(Icon::Map, 30).color(theme::kYellow), ui::heading("Map.Title")})
                           .padding(18, 10)
                           .at(Anchor::TopLeft, Vec2(theme::kMargin))
                           .hidden()
                           .bind(screen.cityTab);
    const Node hint = ui::pill({ui::icon(Icon::Touch, 28).color(theme::kYellow), ui::label("Map.PlaceMarker")})
                          .named("PlaceMarkerHint")
                          .padding(18, 10)
                          .at(Anchor::Top, {0, theme::kMargin})
                          .bind(screen.placeMarker);
    // The way to the safari park, from the city's map; with a dot while the park is still to download.
    const auto zooButton = [&](const char* name, Ref<Object>& field, bool toDownload) {
        Node button = ui::button(name, "Safari.Confirm.Title", Icon::Paw, theme::kGreen)
                          .onTap(screen, &MinimapUIHandler::SwitchToSafari)
                          .at(Anchor::BottomLeft, Vec2(theme::kMargin))
                          .hidden()
                          .bind(field);
        if (toDownload) button.add({ui::icon(Icon::Download, 26).color(kWhite).at(Anchor::TopRight, {-6, -6})});
        return button;
    };
    const Node safari = ui::group("Safari", {zooButton("NewZooButton", screen.newZooButton, true),
                                             zooButton("OldZooButton", screen.oldZooButton, false)});
    // From the park's map, the way back to the city, where the safari button stands on the city's.
    const Node city = ui::button("CityMapButton", "Safari.Pause.City", Icon::Map, theme::kSky)
                          .onTap(screen, &MinimapUIHandler::SwitchToCityMap)
                          .at(Anchor::BottomLeft, Vec2(theme::kMargin))
                          .hidden()
                          .bind(screen.cityMapButton);
    const Node close = ui::glassButton("CloseMap", Icon::Close, 64)
                           .onTap(screen, &MinimapUIHandler::CloseFullScreenMap)
                           .at(Anchor::TopRight, Vec2(theme::kMargin))
                           .hidden()
                           .bind(screen.closeButton);
    const Ref<ui::Element> spot = playerSpot.get<ui::Element>();
    // Wide enough for "You are here" on whichever side of the arrow it stands.
    const Node aroundPlayer = dimmedBut("Overlay2", 200, [spot](const Rect& rect) {
        return rect.centre() + (spot ? spot->anchoredPosition() : Vec2(0));
    });
    const Node marking = ui::box(theme::kInk.withAlpha(0.22f)).named("Overlay3").hidden();
    ui::Nodes panel{aroundPlayer.bind(steps.overlay2),
                    marking.bind(steps.overlay3),
                    ui::group("Buttons", {buttons}).hidden().bind(steps.buttonsObject),
                    title,
                    hint,
                    safari,
                    city,
                    close};
    for (const auto& part : minimapBars().all())
        panel.push_back(part.make().at(Anchor::Bottom, {0, 120}).hidden().bind(screen.seasonalEventProgressBar));
    return ui::group("FullScreenPanel", panel);
}

/// The map's first lesson as it plays: the hand taps the small map for a while; once the map is open, the hint to
/// mark a destination follows.
class MapLessonAnimation : public Component {
public:
    /// Canvas units ahead of the car on the full-screen map, where the hand shows a tap on the road.
    static constexpr float kMarkingReach = 110;

    Ref<MinimapTutorialManager> steps;
    /// Where the hand taps.
    Ref<ui::Element> markingSpot;
    int loops = 4;
    float loopSeconds = 2.5f;
    float toMarking = 2;

    /// The small map was tapped: the tapping is over, and whatever step came of it moves on to marking.
    void mapOpened() {
        if (!steps) return;
        stopAllRoutines();
        run(cueMarking());
    }

private:
    void onEnable() override {
        if (!steps) return;
        setActiveIfAny(steps->overlay1, true);
        setActiveIfAny(steps->tapObject, true);
        run(tapTheMap());
    }
    Routine tapTheMap() {
        co_await seconds(static_cast<float>(loops) * loopSeconds);
        setActiveIfAny(steps->overlay1, false);
        setActiveIfAny(steps->tapObject, false);
        if (steps->minimapAnimEventScript) steps->minimapAnimEventScript->DisableFTUE();
    }
    Routine cueMarking() {
        co_await seconds(toMarking);
        // On the road the car is on, some way ahead: the full-screen map has north up.
        const bl_MiniMap* map = bl_MiniMap::instance.get();
        const Object* car = map ? map->Target() : nullptr;
        const Vec2 carAt = map && map->PlayerIcon ? map->PlayerIcon->anchoredPosition() : Vec2(0);
        if (car && markingSpot)
            markingSpot->setAnchoredPosition(carAt + ui::polar(headingOf(car->forward()), kMarkingReach));
        setActiveIfAny(steps->markDestinationHand, false);
        setActiveIfAny(steps->overlay2, false);
        steps->EnableMinimapOnboarding_thirdStep();
    }
};

/// Points the hand at `target` from beside it, and keeps it hidden until a step shows it.
Ref<Object> handAt(Object& target, Direction direction) {
    Object& hand = OnboardingPointer::Point(target, direction).object();
    hand.setActive(false);
    return hand;
}

void wireLesson(MinimapTutorialManager& steps, Object& tapHint, Object& playerSpot, Object& markingSpot) {
    steps.markDestinationHand = handAt(playerSpot, Direction::Left);
    steps.markerTutorialHand = handAt(markingSpot, Direction::Down);
    steps.startDrivingHand = handAt(*steps.startdriveButton, Direction::Down);
    handAt(tapHint, Direction::Left)->setActive(true);
    steps.tutorialObjects = {steps.overlay1,        steps.overlay2,           steps.overlay3,
                             steps.tapObject,       steps.markerTutorialHand, steps.markDestinationHand,
                             steps.startDrivingHand};
}

bl_MiniMap::Layout smallLayout(const ui::Element& frame) {
    return {.placement = frame.placement(),
            .anchoredPosition = frame.anchoredPosition(),
            .radius = ui::kRound,
            .turnsWithTarget = true,
            .iconScale = 0.72f};
}

bl_MiniMap::Layout fullScreenLayout() {
    ui::Placement whole;
    whole.floating = true;
    // Labels keep clear of the row of the map's title, hint and close button.
    return {.placement = whole, .radius = 0, .turnsWithTarget = false, .iconScale = 1, .labelTopClearance = kTopRow};
}

void buildScreen(Object& root, bl_MiniMap& kit, MinimapUIHandler& screen, MinimapTutorialManager& steps,
                 MapLessonAnimation& lesson) {
    const Node frame = mapFrame(kit, steps);
    const Node playerSpot =
        ui::group("PlayerSpot").size(34).at(Anchor::Centre).with<OverThePlayer>([&kit](OverThePlayer& follow) {
            follow.player = kit.PlayerIcon;
        });
    const Node panel = fullScreenPanel(screen, steps, playerSpot);
    const Node tap = ui::group("MinimapButton")
                         .size(kSmallSize)
                         .at(Anchor::TopLeft, kSmallMargin)
                         .onTap(steps, &MinimapTutorialManager::EnableMinimapOnboarding_secondStep)
                         .onTap(screen, &MinimapUIHandler::FullScreenMap)
                         .onTap(lesson, &MapLessonAnimation::mapOpened)
                         .bind(screen.tapButton);
    // The bubble stands clear of the hand that points from the map's right.
    constexpr float kHandRoom = 96;
    const Node bubble = hintBubble("TapHintBubble", "Map.Onboarding.Tap").at(Anchor::Right, {-kHandRoom, 0});
    bubble.object().require<ui::Element>().place().attach = Anchor::Left;
    const Node tapHint = ui::group("TapHint", {bubble})
                             .size(kSmallSize)
                             .at(Anchor::TopLeft, kSmallMargin)
                             .hidden()
                             .bind(steps.tapObject);
    // On the park, after the look-around hint: beside the small map, the way to another animal.
    const Node secondAnimal = hintBubble("SecondAnimalHint", "Map.SecondAnimal").at(Anchor::Right, {-20, 0});
    secondAnimal.object().require<ui::Element>().place().attach = Anchor::Left;
    const Node secondAnimalHint = ui::group("SecondAnimal", {secondAnimal})
                                      .size(kSmallSize)
                                      .at(Anchor::TopLeft, kSmallMargin)
                                      .hidden()
                                      .bind(steps.secondAnimalFTUEPanel);
    const Node markingSpot = ui::group("MarkingSpot").size(2).at(Anchor::Centre).bind(lesson.markingSpot);
    panel.add({playerSpot, markingSpot});
    const Node minimap =
        ui::group("Minimap", {dimmedBut("Overlay1", kSmallSize / 2 + 16, smallMapCentre, 0.4f).bind(steps.overlay1),
                              frame, tap, panel.bind(kit.fullScreenPanel), tapHint, secondAnimalHint})
            .with<ui::OnTopLayer>()
            .bind(screen.minimapCanvasGroup);
    ui::screen(root, {minimap}, ui::Order::Hud + 1).with<InTheHud>([&](InTheHud& move) {
        move.map = minimap.object();
    });
    kit.smallLayout = smallLayout(frame.object().require<ui::Element>());
    kit.fullScreenLayout = fullScreenLayout();
    wireLesson(steps, tapHint.object(), playerSpot.object(), markingSpot.object());
    screen.zoohandFtue = handAt(*screen.newZooButton, Direction::Down);
}

/// Half the height in metres that the full-screen map's camera sees to show `area` whole on a screen of the layout's
/// shape, between its rows and inside its margins.
int sizeShowing(const Rect& area) {
    const Vec2 room = ui::Canvas::kReferenceSize - Vec2(2 * theme::kMargin, kTopRow + kFootRow);
    const float metresPerUnit = std::max(area.size().x / room.x, area.size().y / room.y);
    return static_cast<int>(std::ceil(metresPerUnit * ui::Canvas::kReferenceSize.y / 2));
}

} // namespace

void buildMinimap(Object& root, const std::function<Rect(Object& map)>& addWorld) {
    // The map's ground is only for its camera and its taps: nothing drives on it.
    for (int layer = 0; layer < kLayerCount; ++layer)
        Physics::setLayersCollide(ZivGameConstants::MINIMAP_LAYER, layer, false);
    auto& kit = root.add<bl_MiniMap>();
    kit.pointerTemplate = kMarkTemplate;
    kit.playerColor = art::kRouteArrowColor;
    kit.updateRate = 1; // the small map turns with the car in every frame, and its icons with it
    auto& screen = root.add<MinimapUIHandler>();
    screen.miniMap = kit;
    screen.layerMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER);
    screen.mininMapCameraSize = kSmallCameraSize;
    auto& steps = root.add<MinimapTutorialManager>();
    steps.minimapAnimEventScript = root.add<DistableMinimapFTUE>();
    auto& lesson = root.add<MapLessonAnimation>();
    lesson.setEnabled(false);
    lesson.steps = steps;
    steps.minimapAnimator = lesson;
    addCamera(root, kit);
    screen.fullScreenMapArea = addWorld(root);
    screen.fullScreenMapCameraSize = sizeShowing(screen.fullScreenMapArea);
    buildScreen(root.addChild("Screen"), kit, screen, steps, lesson);
}

namespace {

void buildCityMinimap(Object& root) { buildMinimap(root, addRegions); }

void buildMiniMapScene(Scene& scene) { scene.add("MinimapSpawner").add<MinimapSpawner>().minimapAsset = "CityMinimap"; }

} // namespace

Parts<ui::Node()>& minimapBars() {
    static Parts<ui::Node()> parts;
    return parts;
}

void registerMinimap() {
    Template::define(kTemplate, buildCityMinimap);
    Template::define(kIconTemplate, buildMiniMapIcon);
    Template::define(kPinTemplate, buildPin);
    Template::define(kMarkTemplate, buildMark);
    SceneManager::define(MapLoader::kMiniMapScene, buildMiniMapScene);
}

} // namespace kb::scenes
