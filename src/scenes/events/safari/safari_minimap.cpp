#include "art/safari/park_art.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/theme.hpp"
#include "game/data/constants.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/open_world/minimap/minimap_parts.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/level/city/scenery.hpp"
#include "scenes/open_world/minimap_layer.hpp"
#include "scenes/open_world/open_world.hpp"

// The scene "Safari_MiniMap": the park from above, with an icon for each habitat and each place to go.
namespace kb::scenes {
namespace {

namespace theme = ui::theme;

constexpr auto kTemplateName = "SafariMinimap";
constexpr auto kTemplatePath = "Minimap/SafariMinimap";
constexpr float kIconSize = 44;
/// Half the height that the full-screen map's camera shows, times a tall phone's width over its height.
constexpr float kLandReach = 500 * 2.4f;

// The map's colours: the park's, darkened into the night blue of the city's map, so that the two maps read alike.
constexpr Color kLand = map_colors::kTown;
constexpr Color kPlains = Color::hex(0x2F5A66);
constexpr Color kWoods = map_colors::kPark;
constexpr Color kFenced = map_colors::kLot;
constexpr Color kMapWater = map_colors::kWater;

/// What the map names: a lot by its gate, with its icon and words.
struct ParkPlace {
    const char* name;
    Icon icon;
    Color color;
};

constexpr ParkPlace kLots[] = {
    {"main_gate", Icon::Flag, theme::kYellow},    {"lodge", Icon::Hotel, Color::hex(0xF08A24)},
    {"vet_clinic", Icon::Clinic, theme::kRed},    {"lookout", Icon::Camera, theme::kSky},
    {"cat_viewpoint", Icon::Camera, theme::kSky},
};

std::string textKey(const std::string& name) { return "Safari.Map." + name; }

std::vector<Vec3> outlineOf(const Rect& area) {
    return {art::onGround(area.min), art::onGround({area.min.x, area.max.y}), art::onGround(area.max),
            art::onGround({area.max.x, area.min.y})};
}

std::vector<Vec3> ellipseOf(Vec2 centre, Vec2 radii) {
    std::vector<Vec3> outline;
    for (int i = 0; i < 24; ++i) {
        const float angle = -2 * kPi * static_cast<float>(i) / 24;
        outline.push_back(art::onGround(centre + radii * Vec2{std::cos(angle), std::sin(angle)}));
    }
    return outline;
}

const MinimapRegion& parkRegion(const SafariPark& park) {
    static std::optional<MinimapRegion> made;
    static int madeFor = -1;
    if (made && madeFor == safariParkGeneration()) return *made;
    madeFor = safariParkGeneration();
    std::vector<MinimapShape> shapes;
    for (const Habitat& habitat : park.habitats) {
        if (habitat.water) continue;
        const Color color = habitat.fenced ? kFenced : habitat.name == "forest" ? kWoods : kPlains;
        shapes.push_back({.outline = outlineOf(habitat.area()), .color = color});
    }
    shapes.push_back({.line = park.river.subdivided(10), .halfWidth = park.riverWidth / 2, .color = kMapWater});
    shapes.push_back({.outline = ellipseOf(park.waterHole, park.waterHoleRadius), .color = kMapWater});
    // The land reaches as far as the full-screen map can see from the park's edge on the widest of screens.
    made = minimapRegionOf(park.roads, 0, art::grown(park.bounds, kLandReach), kLand, shapes);
    return *made;
}

MiniMapItem& addItem(Object& layer, const std::string& name, Vec3 at, Icon icon, Color color) {
    auto& item = layer.addChild(name, at).add<MiniMapItem>();
    item.InfoItem = item.buildingName = textKey(name);
    item.itemNameForEvent = name;
    item.Icon = icon;
    item.IconColor = color;
    item.Size = kIconSize;
    return item;
}

Rect addPark(Object& map) {
    const SafariPark& park = safariPark();
    Object& layer = map.addChild("MapLayer");
    auto& regions = layer.add<MinimapRegions>();
    Object& shown = layer.addChild("Safari");
    regions.regions.emplace_back(&shown);
    MaterialPtr flat = Material::unlit(kWhite);
    flat->doubleSided = true;
    flat->fogged = false;
    const MinimapRegion& region = parkRegion(park);
    for (const MeshPtr& tile : region.tiles)
        shown.addChild("Tile").add<MeshRenderer>(tile, flat).receiveShadows = false;
    shown.addChild("SM_Minimap").add<MeshCollider>(region.groundVertices, region.groundIndices);
    // A habitat's icon stands in its middle, and a drive there ends at the kerb nearest it: two habitats on either
    // side of one road would share a kerb, and their icons would lie on each other.
    for (const Habitat& habitat : park.habitats) {
        const LanePosition nearest = park.roads.nearestLane(art::onGround(habitat.center));
        MiniMapItem& item = addItem(shown, habitat.name, art::onGround(habitat.center), Icon::Paw,
                                    habitat.water ? theme::kSky : theme::kGreen);
        item.worldPosition = &item.object().addChild("DrivePoint");
        item.worldPosition->setPosition(park.roads.kerbside(nearest.lane, nearest.at.along).position);
    }
    for (const ParkPlace& place : kLots)
        if (const Lot* lot = park.roads.findLot(place.name))
            addItem(shown, place.name, lot->gate.position, place.icon, place.color);
    shown.setLayerRecursively(ZivGameConstants::MINIMAP_LAYER);
    // Its roads and lots, which every place stands beside.
    Rect ground{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const Vec3& corner : region.groundVertices)
        ground = {glm::min(ground.min, fromAbove(corner)), glm::max(ground.max, fromAbove(corner))};
    return ground;
}

void buildMinimapScene(Scene& scene, const SafariPark& /*park*/, const Json& document) {
    document.allowOnly({"scene", "park"});
    scene.add("MinimapSpawner").add<MinimapSpawner>().minimapAsset = kTemplateName;
}

} // namespace

void registerSafariMinimap() {
    Template::define(kTemplatePath, [](Object& root) { buildMinimap(root, addPark); });
    defineParkScene("minimap", buildMinimapScene);
}

} // namespace kb::scenes
