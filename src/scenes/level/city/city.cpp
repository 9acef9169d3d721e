#include "scenes/level/city/city.hpp"

#include "art/city/materials.hpp"
#include "art/sound/sounds.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/loading/seasons.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/level/props/moving_obstacles.hpp"
#include "game/open_world/free_drive/road_signs.hpp"
#include "game/vehicle/ground_kinds.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "kits/navigation/path_finder.hpp"
#include "scenes/level/city/flowing_water.hpp"
#include "scenes/level/city/loading_screen.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "scenes/level/traffic/traffic.hpp"

namespace kb::scenes {
namespace {

constexpr auto kSummerScene = "City_1_Summer";
constexpr auto kWinterScene = "City_1_Winter";
/// Every parked vehicle of the map, which a bus-parking level hides.
constexpr auto kParkedCars = "PARKED_CARS";
constexpr float kPaintRange = 230;     // m from the middle of a tile
constexpr float kTileRange = 420;      // m
constexpr float kFarGroundRange = 330; // m from the middle of a tile of the land
constexpr float kClosureFromTown = 22; // m along a country road

void addSurface(Object& parent, const char* name, const char* tag, const Surface& surface) {
    if (surface.indices.empty()) return;
    Object& object = parent.addChild(name);
    object.setTag(tag);
    object.add<MeshCollider>(surface.vertices, surface.indices);
}

/// Land, roads and paint only take shadows: casting them would cost the sun's map a pass and show nothing.
MeshRenderer& addFlat(Object& parent, const MeshPtr& tile, std::vector<MaterialPtr> materials) {
    auto& renderer = parent.add<MeshRenderer>(tile, std::move(materials));
    renderer.castShadows = false;
    return renderer;
}

/// The land's grass under the roads' tar, drawn where the tar is not: behind any other ground where both lie, as the
/// far land drawn over the same place.
const std::vector<MaterialPtr>& underRoadsMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> slots(art::cityMaterials().size());
        slots[art::slot::Grass] = std::make_shared<Material>(*art::cityMaterials()[art::slot::Grass]);
        slots[art::slot::Grass]->decalLayer = -1;
        return slots;
    }();
    return materials;
}

/// m from the middle of a piece of the grass under the tar: every tile of `tiles` that may lie over it, each drawn
/// whole within `whole` of its middle, is drawn whole nearer than this, so the piece is drawn only beyond it. Beyond
/// its paint range a region's tile leaves out its kerbs and the lips of its pavements, and the land under a pavement
/// shows through the open band along the gutter and, at a low angle, under the slabs' outer edge.
float underRoadsFrom(const Mesh& piece, const std::vector<MeshPtr>& tiles, float whole) {
    float reach = 0;
    Bounds around = piece.bounds();
    around.include(around.min - Vec3(1)), around.include(around.max + Vec3(1));
    for (const MeshPtr& tile : tiles) {
        if (tile->bounds().intersects(around))
            reach = std::max(reach, glm::distance(piece.bounds().centre(), tile->bounds().centre()));
    }
    return std::max(0.f, whole - reach);
}

/// The grass under the tar of region `region`'s tiles, where they are drawn (beyond where they are drawn whole, within
/// `whole` of their middles), or where they are not (everywhere), in either case only as far as its land tile's near
/// ground may be drawn: beyond, the far ground lies there whole.
void addUnderRoads(Object& parent, const CityPlan& plan, int region, const std::vector<MeshPtr>* drawn,
                   float whole = kPaintRange) {
    Object& under = parent.addChild("Grass Under Roads");
    for (const TerrainTile& tile : plan.terrain) {
        for (const TerrainTile::UnderRoads& piece : tile.underRoads) {
            if (piece.region != region) continue;
            const float from = drawn ? underRoadsFrom(*piece.mesh, *drawn, whole) : 0;
            const float apart = glm::distance(piece.mesh->bounds().centre(), tile.near->bounds().centre());
            const float to = tile.far ? kFarGroundRange + apart : kInfinity;
            if (from < to) addFlat(under, piece.mesh, underRoadsMaterials()).setVisibleRange({from, to});
        }
    }
}

void addTerrain(Object& parent, const CityPlan& plan) {
    for (const TerrainTile& tile : plan.terrain) {
        MeshRenderer& near = addFlat(parent, tile.near, art::cityMaterials());
        if (!tile.far) continue;
        near.setVisibleRange({0, kFarGroundRange});
        addFlat(parent, tile.far, art::cityMaterials()).setVisibleRange({kFarGroundRange, kInfinity});
    }
}

void addRotor(Object& parent, const Placement& placement) {
    const art::Model::Rotor& rotor = placement.model->rotor;
    if (!rotor.mesh) return;
    Object& turning =
        parent.addChild("Hub", placement.pose.toWorld(rotor.hub), placement.pose.rotation()).addChild("Rotor");
    turning.add<MeshRenderer>(rotor.mesh, art::cityMaterials()).castShadows = true;
    auto& motion = turning.add<StuntObjectPingPong>();
    motion.isZaxisRotate = true;
    motion.rotationSpeed = rotor.degreesPerSecond;
}

void addSolids(Object& parent, const std::vector<Placement>& placements, const Rect& plain) {
    for (const Placement& placement : placements) {
        if (art::grown(plain, 1).contains(fromAbove(placement.pose.position))) addSolids(parent, placement);
    }
}

Object& addRegion(Scene& scene, const std::string& name, const CityPlan& city, int index) {
    const RegionPlan& plan = city.regions[static_cast<size_t>(index)];
    const Rect& plain = city.scenery.plain;
    Object& region = scene.add(name);
    region.setActive(false);
    Object& roads = region.addChild("Roads");
    addUnderRoads(roads, city, index, &plan.tiles);
    std::vector<MaterialPtr> coarse = art::cityMaterials();
    coarse[art::slot::Plain] = coarse[art::slot::Kerb] = coarse[art::slot::Marking] = nullptr; // kerbs and paint
    for (const MeshPtr& tile : plan.tiles) {
        addFlat(roads, tile, art::cityMaterials()).setVisibleRange({0, kPaintRange});
        addFlat(roads, tile, coarse).setVisibleRange({kPaintRange, kTileRange});
    }
    addSurface(region, "Bridges", kStreetTag, plan.bridges);
    if (Object* bridges = region.findChild("Bridges")) bridges->setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    addSurface(region, "Kerbs", kKerbTag, plan.kerbs);
    if (const auto& loose = plan.looseGround; !loose.cells.empty())
        region.add<GroundKinds>(ContactTag::kGrass, loose.min, kLooseGroundCell, kLooseGroundHighest, loose.columns,
                                loose.cells);

    addSceneryBatches(region.addChild("Scenery"), plan.placements);
    addSolids(region.addChild("Solids"), plan.placements, plain);
    Object& props = region.addChild("Props");
    for (const auto& addProp : plan.props) addProp(props);
    for (const Placement& placement : plan.placements) addRotor(props, placement);
    return region;
}

/// A region's parked vehicles, in the group that a level hides to clear them all away.
Object& addParkedCars(Object& group, const std::string& name, const RegionPlan& plan, const Rect& plain) {
    Object& parked = group.addChild(name);
    parked.setActive(false);
    addSceneryBatches(parked.addChild("Scenery"), plan.parked);
    addSolids(parked.addChild("Solids"), plan.parked, plain);
    return parked;
}

/// What is seen of a town while it is switched off: its tall things, and the grass under its tar.
Object& addSkyline(Scene& scene, const std::string& town, const CityPlan& city, int index) {
    const RegionPlan& plan = city.regions[static_cast<size_t>(index)];
    Object& skyline = scene.add(town + " Skyline");
    skyline.setActive(false);
    addUnderRoads(skyline, city, index, nullptr);
    std::vector<Placement> tall;
    std::ranges::copy_if(plan.placements, std::back_inserter(tall), isOnSkyline);
    addSceneryBatches(skyline, tall);
    for (const Placement& placement : tall) addRotor(skyline, placement);
    return skyline;
}

/// Barriers across both ends of each road between the towns, for the lessons.
Object& addClosures(Scene& scene, const RoadMap& map) {
    Object& closures = scene.add("Road Closures");
    closures.setActive(false);
    closures.add<freeDriveRoadsignsDisable>();
    for (const Road& road : map.roads) {
        if (road.region == map.junctions[road.from].region) continue;
        for (const Polyline& way : {road.centre, road.centre.reversed()}) {
            const RoadPose across = way.poseAt(kClosureFromTown).turned(180);
            addBarriers(closures, across, 2 * road.halfWidth());
            addSign(closures, Sign::NoVehicles, across.moved(0, -0.8f));
        }
    }
    return closures;
}

void addRegions(Scene& scene, MapLoader& loader) {
    const RoadMap& map = RoadMap::named();
    const CityPlan& plan = CityPlan::shipped();
    const auto add = [&](Object& region) {
        loader.regions.emplace_back(region);
        return static_cast<int>(loader.regions.size()) - 1;
    };
    Object& parkedCars = scene.add(kParkedCars);
    const auto region = [&](MapConfig config) {
        const auto index = static_cast<size_t>(config);
        return add(addRegion(scene, map.regions[index], plan, static_cast<int>(index)));
    };
    const auto parked = [&](MapConfig config) {
        const auto index = static_cast<size_t>(config);
        return add(addParkedCars(parkedCars, map.regions[index], plan.regions[index], plan.scenery.plain));
    };
    const auto skyline = [&](MapConfig config) {
        const auto index = static_cast<size_t>(config);
        return add(addSkyline(scene, map.regions[index], plan, static_cast<int>(index)));
    };
    const int town = region(MapConfig::City1), centre = region(MapConfig::City2),
              country = region(MapConfig::OpenWorld);
    const int closures = add(addClosures(scene, map));
    const int townCars = parked(MapConfig::City1), centreCars = parked(MapConfig::City2),
              countryCars = parked(MapConfig::OpenWorld);
    // The road map's regions are in the order of `MapConfig`. Closed at both ends, the country roads
    // belong to neither town alone.
    loader.configs = {{{{town, townCars, country, countryCars, closures, skyline(MapConfig::City2)}, {0}},
                       {{centre, centreCars, country, countryCars, closures, skyline(MapConfig::City1)}, {1}},
                       {{town, townCars, centre, centreCars, country, countryCars}, {0, 1, 2}}}};
}

void addGround(Scene& scene) {
    constexpr float kThickness = 10;
    const CityPlan& plan = CityPlan::shipped();
    Object& ground = scene.add("Ground");
    ground.setTag(kStreetTag);
    ground.setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    const Rect area = art::grown(plan.scenery.plain, 100);
    ground.add<BoxCollider>(art::onGround(area.size(), kThickness), art::onGround(area.centre(), -kThickness / 2));
    addTerrain(ground, plan);
    ground.add<FlowingWater>().material = art::cityMaterials()[art::slot::Water];
    // The land's grid has no gap over the plain and the hills round it, the water and the banks under it among its
    // tiles, near and far alike: every point that a patch's side meets is a corner of the patches drawn beside it, in
    // either form (`plan_terrain.cpp`). What the roads' tar leaves out of it, the regions' tiles and the grass under
    // them lay again. So the land is whole as far as the view reaches, and nowhere lower than its lowest point.
    Bounds land;
    for (const TerrainTile& tile : plan.terrain) land.include(tile.near->bounds());
    auto& cover = ground.add<GroundCover>();
    cover.area = {fromAbove(land.min), fromAbove(land.max)};
    cover.level = land.min.y;
    cover.reach = kInfinity;
    cover.layer = ZivGameConstants::TERRAIN_AND_ROAD_LAYER;
}

/// The engine's skies, with the haze drawn back so that the hills and the other town show.
Environment forTheCity(Environment sky) {
    sky.fogStart = 70;
    sky.fogEnd = 1500;
    // Half of every street is in shade, and should still be bright.
    sky.skyFill = sky.skyFill.shaded(1.08f);
    sky.groundFill = sky.groundFill.shaded(1.08f);
    return sky;
}

void addLighting(Object& map) {
    auto& lighting = map.add<LightingScenarios>();
    for (Environment sky : {Environment::day(), Environment::dusk(), Environment::nightTime()})
        lighting.scenarios.push_back(std::make_shared<Environment>(forTheCity(sky)));
}

void addSeasons(Object& map) {
    const bool isWinter = CityPlan::shipped().scenery.isWinter;
    auto& seasons = map.add<SeasonsChanger>();
    seasons._activeSeason = isWinter ? SeasonsChanger::Season::Winter : SeasonsChanger::Season::Summer;
    seasons.SummerSceneName = kSummerScene;
    seasons.WinterSceneName = kWinterScene;
    auto& textures = map.add<SeasonsTextureChanger>();
    // The season is the plan's, the same all through a run, so the other season's pictures would never be shown:
    // they are not read, and the season in use stands for both.
    for (const int slot : art::kSeasonalSlots) {
        const TexturePtr& inUse = art::seasonTexture(slot, isWinter);
        for (const auto* materials : {&art::cityMaterials(), &underRoadsMaterials()}) {
            const MaterialPtr& material = (*materials)[size_t(slot)];
            if (!material) continue;
            textures.materialAssets.push_back({material, inUse, inUse});
            material->textureAtNight = art::seasonTextureAtNight(slot, isWinter);
        }
    }
}

void buildCity(Scene& scene) {
    Object& map = scene.add("Map");
    auto& loader = map.add<MapLoader>();
    // Apart from "Map", which a level hides, so that routes are still found.
    loader.pathFinder = scene.add("Road Graph").add<RoadPathFinder>();
    addRegions(scene, loader);
    addGround(scene);
    addLighting(map);
    addSeasons(map);
    // A lesson's music is the in-level playlist, which a map music would silence as it woke: free drive's
    // map music is in its spawn scenes.
    addTraffic(scene);
}

/// Softer than the class's own values, which would throw a prop out of sight.
std::shared_ptr<BreakableObjectConfig> makeBreakableConfig() {
    return std::make_shared<BreakableObjectConfig>(
        BreakableObjectConfig{.baseForceMultiplier = 5,
                              .velocityImpactMultiplier = 0.8f,
                              .upwardForceMultiplier = 0.8f,
                              .breakSound = AudioClip::named(art::sounds::kPropHit)});
}

} // namespace

Environment citySky(LightMode light) {
    return forTheCity(light == LightMode::Day    ? Environment::day()
                      : light == LightMode::Dusk ? Environment::dusk()
                                                 : Environment::nightTime());
}

void buildTown(Object& backdrop, MapConfig town) {
    const CityPlan& plan = CityPlan::shipped();
    const RegionPlan& region = plan.regions[static_cast<size_t>(town)];
    addTerrain(backdrop, plan);
    for (int other = 0; other < std::ssize(plan.regions); ++other)
        addUnderRoads(backdrop, plan, other, other == static_cast<int>(town) ? &region.tiles : nullptr, kTileRange);
    backdrop.add<FlowingWater>().material = art::cityMaterials()[art::slot::Water];
    for (const MeshPtr& tile : region.tiles)
        addFlat(backdrop, tile, art::cityMaterials()).setVisibleRange({0, kTileRange});
    addSceneryBatches(backdrop, region.placements);
    addSceneryBatches(backdrop, region.parked);
}

void addTownBackdrop(Scene& scene, MapConfig town, LightMode light) {
    buildTown(scene.add("Town"), town);
    environment() = citySky(light);
}

void registerCity() {
    registerTraffic();
    SceneManager::define(MapLoader::kSceneName, buildCity);
    SceneManager::define(kSummerScene,
                         [](Scene& scene) { addSceneryBatches(scene.add("Summer"), CityPlan::shipped().inSummer); });
    SceneManager::define(kWinterScene,
                         [](Scene& scene) { addSceneryBatches(scene.add("Winter"), CityPlan::shipped().inWinter); });
    SceneManager::define(LoadingScene::kSceneName, buildLoadingScreen);
    Resources::define<BreakableObjectConfig>(BreakableObjectConfig::kDefaultName, makeBreakableConfig);
}

} // namespace kb::scenes
