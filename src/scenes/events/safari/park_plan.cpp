#include "scenes/events/safari/park_plan.hpp"

#include "art/city/nature.hpp"
#include "art/safari/park_art.hpp"
#include "engine/core/random.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace kb::scenes {
namespace {

using namespace art;
using namespace art::colors;

constexpr float kTileSize = 150;
constexpr float kCell = 25; // m: the grain of the land's shading
// Seen from 300 m out, a cell of the land is under a pixel tall, and the driver sets up each of its triangles for the
// row or two of pixels it covers: a tile whose middle is this far from the eye is drawn in cells three times as wide.
constexpr int kFarCells = 3;        // of the land's cells across one of its far form's
constexpr float kFarLandFrom = 400; // m from the eye to a tile's middle
constexpr float kBeyondFence = 320; // m of land drawn outside the park
constexpr float kRoadLift = 0.03f;  // over the land
constexpr float kPaintLift = 0.045f;
constexpr float kWaterLevel = 0.0f;   // under the tracks, which cross it at the ford
constexpr float kClearOfRoad = 9;     // m from a lane's middle to the nearest tree
constexpr float kJunctionRadius = 12; // m: the paved round where roads meet
constexpr Color kTarEdge = Color::hex(0xD8CBB0);
constexpr Color kLotGravel = Color::hex(0xD9B98A);
constexpr Color kRoadPaint = Color::hex(0xF4F1E8);
constexpr Color kFenceColor = Color::hex(0x6B5A48);

Vec3 at(Vec2 p, float y = 0) { return {p.x, y, p.y}; }

class ParkDraft {
public:
    ParkDraft(const SafariPark& park, ParkPlan& plan) : park_(park), plan_(plan) {}

    void build() {
        planLand();
        planRoads();
        planWater();
        planFences();
        planLandmarks();
        planVegetation();
        planBackdrop();
        for (auto& [key, builder] : tiles_)
            if (!builder.empty()) plan_.tiles.push_back(builder.buildToDraw(slot::Count));
        plan_.firstLandTile = plan_.tiles.size();
        for (auto& [key, builder] : land_) {
            if (builder.empty()) continue;
            // The land's cells of a tile, then its far form's: the sieve draws one or the other by the eye's
            // distance, and a tile drawn whole shows its near cells.
            Mesh mesh = *builder.build(slot::Count);
            mesh.keepsVertices = false;
            const auto nearCount = static_cast<std::uint32_t>(landNearIndices_[key] / 3);
            const auto farCount = static_cast<std::uint32_t>(mesh.subMeshes[slot::Grass].size() / 3) - nearCount;
            const Vec2 middle =
                (Vec2(static_cast<float>(key.first), static_cast<float>(key.second)) + 0.5f) * kTileSize;
            mesh.twoForms = {{at(middle, kGroundLevel), kFarLandFrom}};
            mesh.formRuns = {{.slot = slot::Grass, .first = 0, .count = nearCount},
                             {.slot = slot::Grass, .first = nearCount, .count = farCount, .isFar = true}};
            const Bounds& box = mesh.bounds();
            plan_.landTileRadius = std::max(plan_.landTileRadius, glm::length(box.size()) / 2);
            // The far form is drawn from `kFarLandFrom` of the tile's middle on, which its ground lies as far as this
            // from.
            const Vec2 farthest =
                glm::max(glm::abs(fromAbove(box.min) - middle), glm::abs(fromAbove(box.max) - middle));
            plan_.landNearFormWithin = std::min(plan_.landNearFormWithin, kFarLandFrom - glm::length(farthest));
            plan_.tiles.push_back(makeMesh(std::move(mesh)));
        }
    }

private:
    MeshBuilder& tileAt(Vec3 p) { return tiles_[{floorToInt(p.x / kTileSize), floorToInt(p.z / kTileSize)}]; }
    /// The land's grass lies under the tracks, the water and the lots: in meshes of its own, whose tops are lower
    /// than those of the tiles laid over it, it is drawn after them, and its pixels under them are never shaded.
    MeshBuilder& landAt(Vec3 p) { return land_[tileOf(p)]; }
    static std::pair<int, int> tileOf(Vec3 p) { return {floorToInt(p.x / kTileSize), floorToInt(p.z / kTileSize)}; }

    float wetness(Vec2 p) const {
        const float river = park_.fromRiver(p) - park_.riverWidth / 2;
        const Vec2 hole = (p - park_.waterHole) / park_.waterHoleRadius;
        const float fromHole = (glm::length(hole) - 1) * park_.waterHoleRadius.x;
        return glm::clamp(1 - std::min(river, fromHole) / 45.f, 0.f, 1.f);
    }

    float clearance(Vec2 p) const { return park_.roads.nearestLane(at(p)).at.distance; }

    bool isInLot(Vec2 p, float margin) const {
        for (const Lot& lot : park_.roads.lots) {
            const Vec3 local = glm::inverse(lot.gate.rotation()) * (at(p) - lot.gate.position);
            if (std::abs(local.x) < lot.width / 2 + margin && local.z > -margin && local.z < lot.depth + margin)
                return true;
        }
        return false;
    }

    bool isWater(Vec2 p, float margin) const {
        if (park_.fromRiver(p) < park_.riverWidth / 2 + margin) return true;
        return glm::length((p - park_.waterHole) / (park_.waterHoleRadius + margin)) < 1;
    }

    /// On the paved round of a junction, where a lane's middle can be well away.
    bool isOnJunction(Vec2 p, float margin) const {
        return std::ranges::any_of(park_.roads.junctions, [&](const Junction& junction) {
            return junction.control != JunctionControl::LotGate &&
                   glm::length(p - fromAbove(junction.position)) < kJunctionRadius + margin;
        });
    }

    bool isFree(Vec2 p, float fromRoad) const {
        return clearance(p) > fromRoad && !isWater(p, 3) && !isInLot(p, 6) && !isOnJunction(p, 3);
    }

    /// A gentle swell of shade over the land, the same at a point whichever cell asks.
    static float swell(Vec2 p) {
        const auto lattice = [](int x, int z) {
            const std::uint32_t h =
                static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
            return static_cast<float>((h * 2654435761u) >> 8 & 0xFFFF) / 65535.f;
        };
        constexpr float kGrain = 70;
        const Vec2 q = p / kGrain;
        const int x = floorToInt(q.x), z = floorToInt(q.y);
        const Vec2 t = glm::smoothstep(Vec2(0), Vec2(1), q - Vec2(static_cast<float>(x), static_cast<float>(z)));
        const float a = glm::mix(lattice(x, z), lattice(x + 1, z), t.x);
        const float b = glm::mix(lattice(x, z + 1), lattice(x + 1, z + 1), t.x);
        return glm::mix(a, b, t.y);
    }

    Color landColor(Vec2 p) const {
        constexpr Color kLushGrass = Color::hex(0xA7B45C);
        constexpr Color kDryGrass = Color::hex(0xD9B466);
        // Patches of darker scrub and bare earth, a few cells across, so that the far plain is not one beige.
        constexpr Color kScrub = Color::hex(0xA08C52);
        const Color plain = lerp(kSavannahGrass, kDryGrass, swell(p + Vec2(400)));
        // The swells' noise lies mostly between a third and two thirds: the patches' thresholds lie within that, so
        // that they come often enough and end within a cell or so, where set higher they were seldom more than a
        // faint tint and the plain from 150 m out read as one gradient.
        const float scrub = 0.75f * glm::smoothstep(0.45f, 0.68f, swell(p * 1.7f + Vec2(900)));
        // Tussocks and bare ground in patches a cell or two across, which still read from 40 to 300 m and out into
        // the haze, where the picture's own grain has melted into its average.
        constexpr Color kBareEarth = Color::hex(0xDCC08E);
        const float bare = 0.8f * glm::smoothstep(0.5f, 0.7f, swell(p * 2.3f + Vec2(1700)));
        const float tussocks = swell(p * 3.1f + Vec2(2500));
        const Color land = lerp(lerp(lerp(plain, kScrub, scrub), kBareEarth, bare), kLushGrass, wetness(p) * 0.85f);
        return land.shaded((0.82f + 0.28f * swell(p)) * (0.8f + 0.4f * tussocks));
    }

    /// Gold grass, greener where water is near, in a swell of shades so that the plain never looks flat.
    void planLand() {
        const Rect land = grown(park_.bounds, kBeyondFence);
        plan_.land = land;
        plan_.landNearFormWithin = kFarLandFrom;
        const auto cellCorner = [&](IVec2 cell) { return land.min + Vec2(cell) * kCell; };
        const auto addCell = [&](MeshBuilder& tile, Vec2 from, float size) {
            const Vec2 corners[] = {from, from + Vec2{0, size}, from + Vec2{size, size}, from + Vec2{size, 0}};
            std::vector<Vertex> face;
            for (const Vec2& c : corners)
                face.push_back({at(c, kGroundLevel), kUp, c / kSavannahGroundMetres, landColor(c)});
            tile.slot(slot::Grass).color(kWhite).face(face);
        };
        const IVec2 cells{static_cast<int>(std::ceil(land.size().x / kCell)),
                          static_cast<int>(std::ceil(land.size().y / kCell))};
        const auto tileOfCell = [&](IVec2 cell) { return tileOf(at(cellCorner(cell) + kCell / 2)); };
        for (int x = 0; x < cells.x; ++x)
            for (int z = 0; z < cells.y; ++z)
                addCell(landAt(at(cellCorner({x, z}) + kCell / 2)), cellCorner({x, z}), kCell);
        for (auto& [key, builder] : land_) landNearIndices_[key] = builder.mesh().subMeshes[slot::Grass].size();
        // The far form covers each tile's ground as its cells do: three by three of them, counted from the tile's
        // first cell, wherever all nine lie in the tile, and the cells at its edges that make up no such square one
        // by one.
        std::map<std::pair<int, int>, IVec2> firstCells;
        for (int x = 0; x < cells.x; ++x)
            for (int z = 0; z < cells.y; ++z) {
                const auto [first, isNew] = firstCells.try_emplace(tileOfCell({x, z}), IVec2{x, z});
                if (!isNew) first->second = glm::min(first->second, IVec2{x, z});
            }
        const auto wholeInTile = [&](IVec2 from, std::pair<int, int> tile) {
            for (int dx = 0; dx < kFarCells; ++dx)
                for (int dz = 0; dz < kFarCells; ++dz) {
                    const IVec2 cell = from + IVec2{dx, dz};
                    if (cell.x >= cells.x || cell.y >= cells.y || tileOfCell(cell) != tile) return false;
                }
            return true;
        };
        for (int x = 0; x < cells.x; ++x) {
            for (int z = 0; z < cells.y; ++z) {
                const IVec2 cell{x, z};
                const std::pair<int, int> tile = tileOfCell(cell);
                const IVec2 first = firstCells.at(tile);
                const IVec2 square = first + (cell - first) / kFarCells * kFarCells;
                if (!wholeInTile(square, tile)) {
                    addCell(land_[tile], cellCorner(cell), kCell);
                } else if (cell == square) {
                    addCell(land_[tile], cellCorner(cell), kCell * kFarCells);
                }
            }
        }
    }

    void ribbon(int groundSlot, const Polyline& line, float left, float right, float y, Color tint) {
        const Polyline a = line.offset(left), b = line.offset(right);
        for (size_t i = 1; i < line.points().size(); ++i) {
            const Points quad{a.points()[i - 1] + kUp * y, a.points()[i] + kUp * y, b.points()[i] + kUp * y,
                              b.points()[i - 1] + kUp * y};
            MeshBuilder& tile = tileAt(line.points()[i]);
            if (groundSlot == slot::Plain) {
                tile.slot(slot::Plain).color(tint).quad(quad[0], quad[1], quad[2], quad[3]);
            } else {
                addGround(tile, groundSlot, quad, tint);
            }
        }
    }

    /// A strip of ground that is `middle` along its middle and `edge` along its two edges, blended between: a rut
    /// worn soft-edged into the track.
    void fadedRibbon(int groundSlot, const Polyline& line, float left, float right, float y, Color middle, Color edge) {
        const float centre = (left + right) / 2;
        for (const Vec2& half : {Vec2{left, centre}, Vec2{centre, right}}) {
            const Polyline a = line.offset(half.x), b = line.offset(half.y);
            const Color from = half.x == left ? edge : middle, to = half.x == left ? middle : edge;
            for (size_t i = 1; i < line.points().size(); ++i) {
                addGround(tileAt(line.points()[i]), groundSlot,
                          {a.points()[i - 1] + kUp * y, a.points()[i] + kUp * y, b.points()[i] + kUp * y,
                           b.points()[i - 1] + kUp * y},
                          {from, from, to, to});
            }
        }
    }

    /// The strip from `left` to `right` metres to the right of the line, rising or falling from one edge to the other.
    void slope(const Polyline& line, Vec2 left, Vec2 right, Color tint) {
        const Polyline a = line.offset(left.x), b = line.offset(right.x);
        for (size_t i = 1; i < line.points().size(); ++i)
            tileAt(line.points()[i])
                .slot(slot::Plain)
                .color(tint)
                .quad(a.points()[i - 1] + kUp * left.y, a.points()[i] + kUp * left.y, b.points()[i] + kUp * right.y,
                      b.points()[i - 1] + kUp * right.y);
    }

    /// Where a road crosses the river, a bank of wet earth runs from each of its shoulders down under the water, so
    /// that the water meets a shore rather than the road's flat edge. Only drawn: the road's surface stays as it is.
    void bankTheCrossings() {
        constexpr float kStep = 1, kPastTheWater = 3;
        constexpr Vec2 kShoulder{0, kRoadLift * 0.5f}, kCrest{1.2f, 0.22f}, kUnderWater{3.6f, -0.3f};
        const Color earth = kDirt.shaded(0.78f), crest = kDirt.shaded(0.9f);
        for (const Road& road : park_.roads.roads) {
            const Polyline centre = road.centre.subdivided(kStep);
            const float edge = road.halfWidth() + 1.2f;
            const auto wet = [&](float along) {
                return park_.fromRiver(fromAbove(centre.pointAt(along))) < park_.riverWidth / 2 + kPastTheWater;
            };
            for (float along = 0; along < centre.length(); along += kStep) {
                if (!wet(along)) continue;
                const float from = along;
                while (along < centre.length() && wet(along)) along += kStep;
                const Polyline stretch = centre.slice(std::max(0.f, from - kStep), std::min(centre.length(), along));
                for (const float side : {1.f, -1.f}) {
                    const auto out = [&](Vec2 p) { return Vec2{side * (edge + p.x), p.y}; };
                    const Vec2 shoulder = out(kShoulder), top = out(kCrest), foot = out(kUnderWater);
                    if (side > 0) {
                        slope(stretch, shoulder, top, crest);
                        slope(stretch, top, foot, earth);
                    } else {
                        slope(stretch, top, shoulder, crest);
                        slope(stretch, foot, top, earth);
                    }
                }
            }
        }
    }

    /// Just over the sand's collider, where a wheel's look for what it rolls on finds the tar first.
    static Vec3 onWheels(Vec3 point) { return {point.x, 0.005f, point.z}; }

    void addTarmac(const Polyline& centre, float half) {
        const Polyline a = centre.offset(-half), b = centre.offset(half);
        for (size_t i = 1; i < centre.points().size(); ++i)
            plan_.tarmac.addQuad(onWheels(a.points()[i - 1]), onWheels(a.points()[i]), onWheels(b.points()[i]),
                                 onWheels(b.points()[i - 1]));
    }

    void dashes(const Polyline& line, float toRight, float dash, float gap, float width) {
        for (float along = 4; along + dash < line.length() - 4; along += dash + gap)
            ribbon(slot::Plain, line.slice(along, along + dash), toRight - width / 2, toRight + width / 2, kPaintLift,
                   kRoadPaint);
    }

    /// The colour that the land's faces give a point, blended across their triangles as the land's corners are.
    Color landColorAt(Vec2 p) const {
        const Vec2 origin = grown(park_.bounds, kBeyondFence).min;
        const Vec2 cell = glm::floor((p - origin) / kCell);
        const Vec2 corner = origin + cell * kCell;
        const Vec2 t = (p - corner) / kCell;
        const auto c = [&](float x, float z) { return landColor(corner + Vec2{x, z} * kCell); };
        if (t.y >= t.x) return lerp(c(0, 0), lerp(c(0, 1), c(1, 1), t.x / std::max(t.y, 1e-6f)), t.y);
        return lerp(c(0, 0), lerp(c(1, 0), c(1, 1), t.y / std::max(t.x, 1e-6f)), t.x);
    }

    /// One line across a dirt track, from its middle out to one side: metres out, height over the land, how far its
    /// ground leans outwards (the relief of ruts and crowns, drawn steeper than it is so that the light finds it), and
    /// the picture of the strip out to it from the line before.
    struct TrackLine {
        float out, height, lean;
        int groundSlot;
    };

    /// A track of the savannah: two ruts worn down each lane, a crown between them, a hump of sparse grass along its
    /// middle and loose sand at its shoulders whose ragged edges blend into the land. Only drawn: the wheels roll on
    /// the land's collider, as they did on the flat track.
    void planTrack(const Polyline& centre, float half) {
        const float lane = half / 2 - 0.3f; // the middle of a lane's wheel ruts
        constexpr float kRut = 0.95f;       // m from there to a rut
        const TrackLine lines[] = {
            {0, 0.05f, 0, slot::Grass},
            {0.6f, 0.045f, 0.2f, slot::Grass},
            {lane - kRut - 0.3f, 0.038f, 0.25f, slot::Earth},
            {lane - kRut, 0.03f, 0, slot::Earth},
            {lane - kRut + 0.3f, 0.038f, -0.25f, slot::Earth},
            {lane, 0.045f, 0, slot::Earth},
            {lane + kRut - 0.3f, 0.038f, 0.25f, slot::Earth},
            {lane + kRut, 0.03f, 0, slot::Earth},
            {lane + kRut + 0.3f, 0.038f, -0.25f, slot::Earth},
            {half - 0.4f, 0.042f, 0, slot::Earth},
            {half + 0.5f, 0.032f, 0.1f, slot::Earth},
            {half + 1.8f, 0.012f, 0.05f, slot::Grass},
        };
        constexpr int kLines = static_cast<int>(std::size(lines));
        // Tones across the track: its sparse grass, the loose sand at its shoulders and the dark of its ruts.
        const Color loose = lerp(kDirt, kLotGravel, 0.45f);
        const auto tone = [&](int line, Vec2 p, Color land) {
            const float grassy =
                0.25f + 0.55f * swell(p * 4.f + Vec2(300)); // the hump bare in places, grown over in others
            const float worn = swell(p * 5.f + Vec2(700));  // ruts deeper in places
            const Color rut = kDirt.shaded(lerp(0.86f, 0.72f, worn));
            const Color dirt = kDirt.shaded(0.94f + 0.1f * swell(p * 3.f + Vec2(1100)));
            switch (line) {
            case 0: return lerp(dirt, land.shaded(0.9f), grassy);
            case 1: return lerp(dirt, land.shaded(0.9f), grassy * 0.6f);
            case 3:
            case 7: return rut;
            case 2:
            case 4:
            case 6:
            case 8: return lerp(dirt, rut, 0.45f);
            // A lane's crown, where the wheels never run, grown over with dry grass.
            case 5: return lerp(lerp(dirt, loose, 0.35f), land.shaded(0.85f), 0.3f);
            case 9: return lerp(dirt, loose, 0.5f);
            case 10: return lerp(loose, land, 0.35f);
            default: return land;
            }
        };
        // How much of the land's broad swells each line keeps: all of them where the shoulders meet the land, so that
        // the two sides of the seam match, and less within, so that at 20 to 80 m the ruts, the crown and the hump
        // still read as bands rather than being lost in patches of the swells' shade.
        // The earth between the hump and the plain is laid along the track, its picture's ruts down its ruts, where
        // the hump and the plain are laid from above as the land is: where the two meet, neither keeps the swells,
        // which each reads where its own picture lies.
        constexpr std::array<float, kLines> kSwellsKept{0.45f, 0, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0, 1};
        // The picture is drawn for a track of 5 m each side; a wider or narrower one stretches it across.
        constexpr float kPictureHalf = 5;
        const Polyline toRight = centre.offset(1);
        const auto& points = centre.points();
        std::vector<float> travelled{0};
        for (size_t i = 1; i < points.size(); ++i)
            travelled.push_back(travelled.back() + glm::distance(fromAbove(points[i - 1]), fromAbove(points[i])));
        for (const float side : {1.f, -1.f}) {
            // Each line across the track, at each point along it: laid from above, and laid along.
            std::vector<std::vector<Vertex>> rows(kLines), alongRows(kLines);
            for (size_t i = 0; i < points.size(); ++i) {
                const Vec3 across = (toRight.points()[i] - points[i]) * side;
                const Vec2 middle = fromAbove(points[i]);
                // The shoulders wander in and out along the track, so that its edge is loose rather than ruled.
                const float ragged = 1.1f * (swell(middle * 6.f + Vec2(side * 90)) - 0.5f);
                for (int l = 0; l < kLines; ++l) {
                    const TrackLine& line = lines[l];
                    const float out = line.out + (l >= kLines - 2 ? ragged : 0);
                    const Vec3 position = Vec3{points[i].x, 0, points[i].z} + across * out + kUp * line.height;
                    const Vec2 p = fromAbove(position);
                    const Vec3 normal = normalized(kUp + across * line.lean);
                    rows[l].push_back({position, normal, p / kSavannahGroundMetres,
                                       tone(l, p, landColorAt(p)).withAlpha(kSwellsKept[l])});
                    alongRows[l].push_back(rows[l].back());
                    alongRows[l].back().uv = Vec2{out * kPictureHalf / half, travelled[i]} / art::kTrackPictureMetres;
                }
            }
            for (int l = 1; l < kLines; ++l) {
                const bool isLaidAlong = lines[l].groundSlot == slot::Earth;
                const std::vector<Vertex>& in = isLaidAlong ? alongRows[l - 1] : rows[l - 1];
                const std::vector<Vertex>& out = isLaidAlong ? alongRows[l] : rows[l];
                for (size_t i = 1; i < points.size(); ++i) {
                    std::vector<Vertex> face{in[i - 1], in[i], out[i], out[i - 1]};
                    if (side < 0) std::ranges::reverse(face);
                    tileAt(points[i]).slot(lines[l].groundSlot).color(kWhite).face(face);
                }
            }
        }
    }

    void planRoads() {
        for (const Road& road : park_.roads.roads) {
            const Polyline centre = road.centre.subdivided(4);
            const float half = road.halfWidth();
            if (road.surface == RoadSurface::Dirt || road.kind == RoadKind::Access) {
                planTrack(centre, half);
                continue;
            }
            addTarmac(centre, half + 1);
            ribbon(slot::Plain, centre, -half - 1, -half, kRoadLift * 0.5f, kTarEdge);
            ribbon(slot::Asphalt, centre, -half, half, kRoadLift, kWhite);
            ribbon(slot::Plain, centre, half, half + 1, kRoadLift * 0.5f, kTarEdge);
            for (const float side : {-1.f, 1.f})
                ribbon(slot::Plain, centre, side * (half - 0.45f) - 0.08f, side * (half - 0.45f) + 0.08f, kPaintLift,
                       kRoadPaint);
            dashes(centre, 0, 3, 6, 0.14f);
        }
        for (const Junction& junction : park_.roads.junctions) {
            if (junction.control == JunctionControl::LotGate) continue;
            const bool tarred = std::ranges::any_of(junction.arms, [&](const JunctionArm& arm) {
                return park_.roads.roads[arm.road].surface == RoadSurface::Tarmac &&
                       park_.roads.roads[arm.road].kind != RoadKind::Access;
            });
            Points corners;
            for (const Vec2& p : ellipse(fromAbove(junction.position), Vec2(kJunctionRadius), 16))
                corners.insert(corners.begin(), at(p, kRoadLift * 0.9f));
            if (tarred) {
                addGround(tileAt(junction.position), slot::Asphalt, corners);
                for (size_t i = 2; i < corners.size(); ++i)
                    plan_.tarmac.addQuad(onWheels(corners[0]), onWheels(corners[i - 1]), onWheels(corners[i]),
                                         onWheels(corners[i]));
            } else {
                addGround(tileAt(junction.position), slot::Earth, corners, kDirt);
            }
        }
        for (const Lot& lot : park_.roads.lots) {
            const RoadPose& g = lot.gate;
            const Points corners{
                g.toWorld({-lot.width / 2, kRoadLift, 0}), g.toWorld({-lot.width / 2, kRoadLift, lot.depth}),
                g.toWorld({lot.width / 2, kRoadLift, lot.depth}), g.toWorld({lot.width / 2, kRoadLift, 0})};
            tileAt(g.position).slot(slot::Plain).color(kLotGravel).polygon(corners);
            for (int i = 0; i < 4; ++i) {
                const Vec3 a = corners[static_cast<size_t>(i)], b = corners[static_cast<size_t>(i + 1) % 4];
                if (i == 3) continue; // the open side, towards the road
                tileAt(a).slot(slot::Plain).color(kStone);
                for (float t = 0; t <= 1.001f; t += 4 / glm::distance(a, b))
                    tileAt(a).box(glm::mix(a, b, t) + Vec3{0, 0.2f, 0}, {0.5f, 0.4f, 0.5f});
            }
            // Lamps at the corners light the yard at night.
            for (const float x : {-lot.width / 2 + 2, lot.width / 2 - 2}) plan_.lamps.push_back(g.toWorld({x, 0, 2}));
        }
    }

    void planWater() {
        const Polyline river = park_.river.subdivided(6);
        const float half = park_.riverWidth / 2;
        ribbon(slot::Plain, river, -half - 5, -half, kWaterLevel, kDirt.shaded(1.05f));
        ribbon(slot::Plain, river, half, half + 5, kWaterLevel, kDirt.shaded(1.05f));
        fadedRibbon(slot::Water, river, -half, half, kWaterLevel + 0.01f, kDeepWater, kShallowWater);
        bankTheCrossings();
        // Banks that a car can't drive down, but where a road crosses: the causeways and the ford.
        for (float along = 0; along < river.length(); along += 8) {
            const RoadPose pose = river.poseAt(along + 4);
            if (clearance(fromAbove(pose.position)) < half + 8) continue;
            for (const float side : {-1.f, 1.f}) {
                plan_.walls.push_back(
                    {pose.moved(side * (half + 1), 0).position + Vec3{0, 0.75f, 0}, {1, 1.5f, 8.5f}, pose.heading});
            }
        }
        Points hole, rim;
        for (const Vec2& p : ellipse(park_.waterHole, park_.waterHoleRadius, 28))
            hole.insert(hole.begin(), at(p, kWaterLevel + 0.01f));
        for (const Vec2& p : ellipse(park_.waterHole, park_.waterHoleRadius + 9.f, 28))
            rim.insert(rim.begin(), at(p, kWaterLevel));
        tileAt(at(park_.waterHole)).slot(slot::Plain).color(kDirt.shaded(1.05f)).polygon(rim);
        addGround(tileAt(at(park_.waterHole)), slot::Water, hole);
        for (const Vec2& p : ellipse(park_.waterHole, park_.waterHoleRadius + 1.f, 20))
            plan_.walls.push_back({at(p, 0.75f), {4, 1.5f, 4}, 0});
    }

    void fenceAlong(Vec2 from, Vec2 to, float height) {
        MeshBuilder& tile = tileAt(at((from + to) * 0.5f));
        const float length = glm::distance(from, to);
        for (float done = 0; done < length; done += 10) {
            const Vec2 a = glm::mix(from, to, done / length),
                       b = glm::mix(from, to, std::min(1.f, (done + 10) / length));
            addFence(tile, FenceKind::Railing, at(a), at(b), height, kFenceColor);
            tile.slot(slot::Plain).color(kDarkTimberOf()).cylinder(at(a), at(a, height + 0.1f), 0.12f, 4, false);
        }
        const Vec2 middle = (from + to) * 0.5f;
        const Vec2 along = to - from;
        plan_.walls.push_back(
            {at(middle, height / 2), {0.4f, height, length}, glm::degrees(std::atan2(along.x, along.y))});
    }

    static Color kDarkTimberOf() { return Color::hex(0x5E3B22); }

    void planFences() {
        const Rect& b = park_.bounds;
        const Vec2 corners[] = {b.min, {b.min.x, b.max.y}, b.max, {b.max.x, b.min.y}};
        for (int i = 0; i < 4; ++i) fenceAlong(corners[i], corners[(i + 1) % 4], 2.4f);
        for (const Habitat& habitat : park_.habitats) {
            if (!habitat.fenced) continue;
            const Rect area = habitat.area();
            const Vec2 c[] = {area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}};
            for (int i = 0; i < 4; ++i) fenceAlong(c[i], c[(i + 1) % 4], 2.0f);
        }
    }

    void planLandmarks() {
        for (const ParkLandmark& landmark : park_.landmarks) {
            const Model* model = parkModel(landmark.model);
            if (!model) throw std::runtime_error("no park model is called " + landmark.model);
            plan_.placements.push_back({model, landmark.pose, 1});
        }
    }

    void scatter(const Habitat& habitat, int count, Random& random, const std::function<void(Vec2)>& place) {
        for (int i = 0; i < count; ++i) {
            const Vec2 p = habitat.center + Vec2{random.range(-1.f, 1.f), random.range(-1.f, 1.f)} * habitat.halfSize;
            if (isFree(p, kClearOfRoad)) place(p);
        }
    }

    Placement placed(const Model& model, Vec2 p, Random& random, float scale = 1) const {
        return {&model, {at(p), random.range(0.f, 360.f)}, scale * random.range(0.85f, 1.15f)};
    }
    void put(const Model& model, Vec2 p, Random& random, float scale = 1) {
        plan_.placements.push_back(placed(model, p, random, scale));
    }

    void planVegetation() {
        Random random(17);
        // Acacias dot the plains, a few to a habitat; the forest is thick; the kopje is rock.
        for (const Habitat& habitat : park_.habitats) {
            const float area = 4 * habitat.halfSize.x * habitat.halfSize.y;
            if (habitat.name == "forest") {
                scatter(habitat, static_cast<int>(area / 260), random, [&](Vec2 p) {
                    const int kind = random.range(0, 3);
                    put(kind < 2 ? tree(kind ? Tree::Lime : Tree::Oak) : acacia(kind), p, random, 1.3f);
                });
            } else if (habitat.name == "kopje") {
                scatter(habitat, 6, random, [&](Vec2 p) { put(*parkModel("rock_outcrop"), p, random); });
            } else if (!habitat.water) {
                scatter(habitat, static_cast<int>(area / 5500) + 2, random,
                        [&](Vec2 p) { put(acacia(random.range(0, 3)), p, random); });
            }
        }
        // Bushes everywhere but on the roads, the water and the yards. The green thickets, which stand taller than
        // the dry scrub, keep as far from the tracks as the acacias do: nearer, the camera behind the truck saw one
        // rise over its roof rack as if it were cargo. Each spot is drawn for as before, so that what is scattered
        // after the bushes stays where it was.
        constexpr float kThicketFromRoad = 12; // m
        const Rect& b = park_.bounds;
        for (int i = 0; i < 1000; ++i) {
            const Vec2 p{random.range(b.min.x + 5, b.max.x - 5), random.range(b.min.y + 5, b.max.y - 5)};
            if (!isFree(p, 7)) continue;
            const int variant = random.range(0, 2);
            const Placement bush = placed(savannahBush(variant), p, random);
            if (!isThicket(variant) || clearance(p) > kThicketFromRoad) plan_.placements.push_back(bush);
        }
        for (int i = 0; i < 180; ++i) {
            const Vec2 p{random.range(b.min.x + 5, b.max.x - 5), random.range(b.min.y + 5, b.max.y - 5)};
            if (isFree(p, 12)) put(acacia(random.range(0, 3)), p, random);
        }
        // Reeds line the river and the water hole.
        const Polyline river = park_.river;
        for (float along = 0; along < river.length(); along += 14) {
            for (const float side : {-1.f, 1.f}) {
                const Vec2 p = fromAbove(river.poseAt(along + random.range(0.f, 8.f))
                                             .moved(side * (park_.riverWidth / 2 + 1.5f), 0)
                                             .position);
                if (clearance(p) > 10 && b.contains(p)) put(reeds(), p, random);
            }
        }
        for (const Vec2& p : ellipse(park_.waterHole, park_.waterHoleRadius + 2.5f, 18))
            if (clearance(p) > 10) put(reeds(), p, random);
    }

    void planBackdrop() {
        Random random(29);
        const Rect ring = grown(park_.bounds, 190);
        const auto edge = [&](Vec2 from, Vec2 to) {
            for (float t = 0.08f; t < 1; t += 0.17f) {
                const Vec2 p = glm::mix(from, to, t) + random.insideUnitCircle() * 25.f;
                put(distantRange(random.range(0, 3)), p, random, 1);
            }
        };
        const Vec2 c[] = {ring.min, {ring.min.x, ring.max.y}, ring.max, {ring.max.x, ring.min.y}};
        for (int i = 0; i < 4; ++i) edge(c[i], c[(i + 1) % 4]);
    }

    const SafariPark& park_;
    ParkPlan& plan_;
    std::map<std::pair<int, int>, MeshBuilder> tiles_;
    std::map<std::pair<int, int>, MeshBuilder> land_;
    /// How many of each land tile's indices are of its near cells, which come before its far form's.
    std::map<std::pair<int, int>, std::size_t> landNearIndices_;
};

} // namespace

namespace {

std::unique_ptr<ParkPlan>& madePlan() {
    static std::unique_ptr<ParkPlan> plan;
    return plan;
}

} // namespace

const ParkPlan& ParkPlan::of(const SafariPark& park) {
    std::unique_ptr<ParkPlan>& plan = madePlan();
    static int madeFor = -1;
    if (!plan || madeFor != safariParkGeneration()) {
        plan = std::make_unique<ParkPlan>();
        ParkDraft(park, *plan).build();
        madeFor = safariParkGeneration();
    }
    return *plan;
}

void ParkPlan::letGo() { madePlan().reset(); }

} // namespace kb::scenes
