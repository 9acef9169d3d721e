#pragma once

#include "engine/core/random.hpp"
#include "scenes/level/city/footprints.hpp"
#include "scenes/level/city/scenery.hpp"
#include "scenes/level/city/street_furniture.hpp"

#include <deque>
#include <functional>

namespace kb::scenes {

/// The ground lies this far under the roads, so that it never shows through them.
inline constexpr float kGroundLevel = -0.04f;
/// The colour of the tar's picture, which the tones in the corners of a road's strips and of a yard's tar shade.
inline constexpr Color kTarColor = Color::hex(0x6D727D);

/// A shared model where it stands.
struct Placement {
    const art::Model* model = nullptr;
    RoadPose pose;
    float scale = 1;
};

/// The model's solid boxes, under one "Solid" child where it stands; the boxes that only block the camera's sight
/// go under an "Overhead" child of that.
void addSolids(Object& parent, const Placement& placement);

/// Triangles for wheels to roll on.
struct Surface {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
};

/// Everything in one town, or in the country, worked out once so that loading the map only makes objects.
struct RegionPlan {
    std::vector<Placement> placements;
    /// The vehicles parked at the kerbs and in the lots, which a level can clear away.
    std::vector<Placement> parked;
    /// Roads, pavements and paint, in world space; each a square of the map.
    std::vector<MeshPtr> tiles;
    Surface bridges;
    Surface kerbs;
    /// Grass and bare earth, in square cells of the map over the region's lawns and verges, where wheels throw dust.
    struct LooseGround {
        Vec2 min{0};
        int columns = 0;
        std::vector<bool> cells; // row by row along +x, then +z
    } looseGround;
    /// Each adds one thing that can move or break.
    std::vector<std::function<void(Object& parent)>> props;
};

/// m each way: the cells of `RegionPlan::LooseGround`.
inline constexpr float kLooseGroundCell = 2;
/// m: a wheel higher than this rolls on no loose ground, but on a bridge or a roof.
inline constexpr float kLooseGroundHighest = 0.5f;

/// A tile of the land, and for a level one the same ground in fewer, larger faces, drawn from afar.
struct TerrainTile {
    MeshPtr near;
    MeshPtr far;
    /// The near grass that the tar of a region's roads and yards covers whole, which `near` leaves out: each piece is
    /// drawn wherever the region's tiles over it may not be.
    struct UnderRoads {
        int region = 0;
        MeshPtr mesh;
    };
    std::vector<UnderRoads> underRoads;
};

/// The triangles of a convex outline, its corners in turn, round a rectangle that lies inside it: none of them over
/// the rectangle, and no corners but the outline's and the rectangle's, so that the rectangle laid in two triangles
/// of its own fills the hole with no crack. Empty unless the outline's bounds hold the rectangle with room round it.
std::vector<std::array<Vec2, 3>> trianglesRound(const std::vector<Vec2>& outline, const Rect& hole);

struct CityPlan {
    Scenery scenery;
    /// The towns, then the country.
    std::vector<RegionPlan> regions;
    std::vector<TerrainTile> terrain;
    std::vector<Placement> inSummer;
    std::vector<Placement> inWinter;
    /// Models made for this map alone, which placements point at.
    std::deque<art::Model> ownModels;

    /// The shipped city's, made on first use.
    static const CityPlan& shipped();
};

/// What the steps of planning a city share.
class CityDraft {
public:
    CityDraft(const RoadMap& roads, CityPlan& filled);

    const RoadMap& map;
    CityPlan& plan;
    const Scenery& scenery;
    Footprints ground;
    Random random{1};

    RegionPlan& regionAt(Vec3 position) { return plan.regions[scenery.regionAt(position)]; }
    /// The builder of the flat things near a position, which has no transform.
    art::MeshBuilder& tileAt(Vec3 position);
    void place(const art::Model& model, const RoadPose& pose, float scale = 1);
    void placeParked(const art::Model& model, const RoadPose& pose);
    /// Only if its plot is free, which it then takes.
    bool tryPlace(const art::Model& model, const RoadPose& pose, float scale = 1);
    const art::Model& keep(art::Model model) { return plan.ownModels.emplace_back(std::move(model)); }
    void addProp(Object& (*add)(Object&, const RoadPose&), const RoadPose& pose);
    void addSign(Sign sign, const RoadPose& pose);
    void finishTiles();
    template <class Visit> void eachTile(Visit visit) const {
        for (const auto& [key, builder] : tiles_) visit(builder);
    }

private:
    std::map<std::tuple<int, int, int>, art::MeshBuilder> tiles_;
};

/// The strip between two lines that run beside `line`; each edge is (metres to the right, metres up). A pavement's
/// slabs and a kerb's stones are laid along the line; other ground takes its picture from where it lies.
void addRibbon(CityDraft& city, int slot, const Polyline& line, Vec2 leftEdge, Vec2 rightEdge, Color tint = kWhite,
               Surface* solid = nullptr);
/// The same, its tint blended across it from `leftTint` at its left edge to `rightTint` at its right, and at each of
/// the line's points shaded by `shade`, if given, of the metres along the line and to its right.
void addRibbon(CityDraft& city, int slot, const Polyline& line, Vec2 leftEdge, Vec2 rightEdge, Color leftTint,
               Color rightTint, Surface* solid = nullptr, const std::function<float(float, float)>& shade = {});
/// A patch where the tar was cut out and laid again, `half` its size each way from the middle of `pose`, on tar of the
/// shade `road`: cut a little out of square, a corner of it now and then cut off, most weathered a little paler than
/// the tar round it, a few fresh ones a little darker, inside its sealed seam, which is barely darker at the cut and
/// fades into the tar round it, so that it reads as mended tar rather than a shape laid on it: darker, it read from a
/// few car lengths as an outline drawn round the patch.
void addTarRepair(CityDraft& city, const RoadPose& pose, Vec2 half, Color road, Random& random);
/// The same on tar whose shade at each point is `roadAt`. A patch takes the tone at its middle, laid as one batch; a
/// long trench laid over tar of many tones, as across a junction, may take the tone under each of its corners
/// (`followsTheTar`), worn with it since, as in the middle's tone alone it read as a dark seam across the road.
void addTarRepair(CityDraft& city, const RoadPose& pose, Vec2 half, const std::function<Color(Vec3)>& roadAt,
                  Random& random, bool followsTheTar = false);
/// The tint that the tar of road `index` takes at `point` from its wear across and along it, as its strips' corners
/// blend it there: what a patch laid on it must fade into.
Color tarWearAt(const RoadMap& map, int index, Vec3 point);
/// The tint that a junction's tar takes at a point from its polished middle to its rim, as its faces blend it there;
/// none beyond its rim.
std::function<std::optional<Color>(Vec3)> junctionTar(const CityDraft& city, const Junction& junction);
/// The height of the land, which is `kGroundLevel` all over the plain.
float landHeight(const Scenery& scenery, Vec2 point);

// The steps, in order.
void planTerrain(CityDraft& city);
void planRoadSurfaces(CityDraft& city);
void planRoadPaint(CityDraft& city);
void planLandmarks(CityDraft& city);
void planStreetFurniture(CityDraft& city);
void planYards(CityDraft& city);
void planBuildings(CityDraft& city);
void planTrees(CityDraft& city);
/// After the rest, from what they have laid on the ground.
void planLooseGround(CityDraft& city);

} // namespace kb::scenes
