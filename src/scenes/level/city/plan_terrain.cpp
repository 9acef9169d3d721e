#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "scenes/level/city/city_plan.hpp"

#include <algorithm>
#include <map>
#include <optional>

// The land, the river and the railway.
namespace kb::scenes {
namespace {

using namespace art;

constexpr float kHillsWidth = 560; // m of land beyond the plain
constexpr float kHillHeight = 150;
constexpr float kGridStep = 56;
constexpr float kTerrainTile = 450;
constexpr float kWaterLevel = -1.7f;
constexpr float kFenceLength = 30;
/// Of the ground's swells, the share that a lawn in a district of the town shows.
constexpr float kTendedSwells = 0.7f;

/// A line that cuts the land's grid, and whether the level ground keeps it for the tone of its grass: near by, and
/// in the coarser ground drawn from afar.
struct GridLine {
    float at = 0;
    bool isEven = false;
    bool isCoarse = false;
};

/// Where the land's grid is cut along one axis: evenly, and wherever its surface changes.
std::vector<GridLine> gridLines(const Scenery& scenery, int axis) {
    std::map<float, GridLine> lines;
    const auto cut = [&](float at, bool isEven, bool isCoarse = false) {
        GridLine& line = lines[at];
        line = {at, line.isEven || isEven, line.isCoarse || isCoarse};
    };
    cut(scenery.plain.min[axis], true, true), cut(scenery.plain.max[axis], true, true);
    for (const Rect& area : scenery.paved) cut(area.min[axis], false), cut(area.max[axis], false);
    if (axis == 0) cut(scenery.riverBanks.x, false), cut(scenery.riverBanks.y, false);
    for (float out = kGridStep; out <= kHillsWidth; out += kGridStep * (1 + out / kHillsWidth)) {
        cut(scenery.plain.min[axis] - out, true), cut(scenery.plain.max[axis] + out, true);
    }
    // The plain's colour points 84 m apart near by and 252 m apart from afar: a tile is drawn from afar once its
    // middle is some way off, when its nearer side may still lie along the road, and as one face a tile its lawn was
    // one even gradient there.
    int step = 0;
    for (float at = scenery.plain.min[axis]; at < scenery.plain.max[axis]; at += kGridStep * 1.5f, ++step)
        cut(at, true, step % 3 == 0);
    std::vector<GridLine> sorted;
    for (const auto& [at, line] : lines) sorted.push_back(line);
    return sorted;
}

/// m: a field's side, as the plain's faces drawn from afar, so that near and far agree.
constexpr float kFieldSize = kGridStep * 1.5f * 3;

/// How far out into the country a point of the plain lies: 0 in a district of the town and beside it, 1 some way
/// beyond every district.
float countryAt(const Scenery& scenery, Vec2 point) {
    float nearest = kInfinity;
    for (const Scenery::District& district : scenery.districts)
        nearest = std::min(nearest, glm::distance(point, glm::clamp(point, district.area.min, district.area.max)));
    return glm::smoothstep(15.f, 60.f, nearest);
}

/// The tint of the field that a face of the plain lies in, of the squares between every third of the land's 84 m lines,
/// which the near and the far ground both keep: a meadow lusher and bluer, hay paler and yellower, pasture grazed
/// duller, a field mown paler and fresher, or the plain's own grass. Seen across the country from the road the plain
/// read as one green however its tone swelled; fields that each keep their own tone to a straight edge read as land
/// that is farmed.
Color fieldTint(const Scenery& scenery, Vec2 middle) {
    constexpr std::array kFields{Color{0.8f, 0.88f, 0.96f}, Color{1.16f, 1.06f, 0.76f}, Color{0.97f, 0.92f, 0.82f},
                                 Color{1.08f, 1.1f, 0.96f}, Color{1, 1, 1}};
    const Vec2 block = glm::floor((middle - scenery.plain.min) / kFieldSize);
    const auto kind = static_cast<size_t>(valueNoise(block, 23) * static_cast<float>(kFields.size()) * 0.999f);
    return kFields[std::min(kind, kFields.size() - 1)];
}

Vertex landVertex(const Scenery& scenery, Vec2 point, Color field = {1, 1, 1}) {
    constexpr float kProbe = 20;
    const auto slope = [&](Vec2 step) { return landHeight(scenery, point - step) - landHeight(scenery, point + step); };
    const float height = landHeight(scenery, point);
    const Vec3 normal = height > 0 ? glm::normalize(Vec3{slope({kProbe, 0}), kProbe, slope({0, kProbe})}) : kUp;
    // The plain's lawns lusher, darker and bluer in one place and drier, paler and yellower in the next, at the faces'
    // corners, in fields of two sizes: from 150 m out, where the ground's swells have faded, these are what keeps a
    // far lawn from being one green.
    const float lushness = 0.6f * valueNoise(point / 90.f, 5) + 0.4f * valueNoise(point / 38.f, 17);
    Color tone = lerp(Color::hex(0xA8C4B4), Color::hex(0xFFF6CC), glm::smoothstep(0.2f, 0.8f, lushness));
    // Up the hills, dry meadows paler and yellower, scrub darker, in patches a few of the grid's cells across, so
    // that no face reads as a square of its own: far slopes, by day and by night, are not one plain green.
    const float onHill = glm::smoothstep(2.f, 20.f, height), patch = valueNoise(point / 230.f, 11);
    tone =
        lerp(tone, lerp(Color::hex(0xB4C0A8), Color::hex(0xFFF4C8), glm::smoothstep(0.2f, 0.8f, patch)), 0.8f * onHill);
    // The slopes' own form, as a painter models a hill: hollows and the folds between spurs deeper and lusher, crests
    // and spurs paler and drier. The light alone, from normals as broad as the land's grid, left a hill one smooth
    // green from foot to top.
    constexpr float kReach = 40, kFold = 6; // m to the neighbours; m of fold that takes the full shade
    const float around = landHeight(scenery, point + Vec2{kReach, 0}) + landHeight(scenery, point - Vec2{kReach, 0}) +
                         landHeight(scenery, point + Vec2{0, kReach}) + landHeight(scenery, point - Vec2{0, kReach});
    const float hollow = std::clamp((around - 4 * height) / (4 * kFold), -1.f, 1.f) * onHill;
    tone = hollow > 0 ? lerp(tone, Color::hex(0x9FBC94), 0.55f * hollow)
                      : lerp(tone, Color::hex(0xFFF2D0), -0.5f * hollow);
    // The hills' grain seen from the road, 100 to 500 m off: broom, bracken and bare turf in patches a face or two
    // across, darker and bluer or paler and drier, so that a slope is not one smooth wash between its folds.
    const float rough = 0.6f * valueNoise(point / 70.f, 29) + 0.4f * valueNoise(point / 31.f, 37) - 0.5f;
    tone = rough > 0 ? lerp(tone, Color::hex(0xFFF0C0), std::min(2.2f * rough, 0.6f) * onHill)
                     : lerp(tone, Color::hex(0x8CAA98), std::min(-2.2f * rough, 0.6f) * onHill);
    // The field's own tint, out in the country on the level plain.
    const float country = countryAt(scenery, point), farmed = country * (1 - onHill);
    tone = lerp(tone, Color{tone.r * field.r, tone.g * field.g, tone.b * field.b}, farmed);
    // The town's lawns are tended, the country's grass left rougher: the ground's swells, with their patches of
    // clover, dry turf and thicker grass, are held back by the corners' alpha in the districts and laid whole beyond.
    const Color color = lerp(tone, Color::hex(0x9CB8C4), height / kHillHeight);
    return {onGround(point, height), normal, point / 16.f, color.withAlpha(lerp(kTendedSwells, 1.f, country))};
}

enum class Land : std::uint8_t { Grass, Paving, Water };

/// A rectangle of the grid's cells, from line `min` to line `max` on each axis, all of one kind and in one tile.
struct LandPatch {
    IVec2 min, max;
    Land kind = Land::Grass;
    bool far = false;
};

/// Triangles over a convex outline whose corners may lie in line, with the least length of cuts between them: the
/// rasteriser shades in part every block that a cut crosses, twice.
std::vector<std::array<size_t, 3>> shortestCuts(const std::vector<Vec2>& outline) {
    const size_t n = outline.size();
    const auto cut = [&](size_t i, size_t j) {
        return j == i + 1 || (i == 0 && j == n - 1) ? 0.f : glm::distance(outline[i], outline[j]);
    };
    const auto isFlat = [&](size_t i, size_t k, size_t j) {
        const Vec2 a = outline[k] - outline[i], b = outline[j] - outline[i];
        return std::abs(a.x * b.y - a.y * b.x) < 1e-3f;
    };
    // least[i][j]: the least length of cuts inside the outline from corner i to j, and the corner that makes it.
    std::vector<std::vector<std::pair<float, size_t>>> least(n, std::vector<std::pair<float, size_t>>(n, {0.f, 0}));
    for (size_t span = 2; span < n; ++span) {
        for (size_t i = 0; i + span < n; ++i) {
            const size_t j = i + span;
            least[i][j] = {kInfinity, 0};
            for (size_t k = i + 1; k < j; ++k) {
                if (isFlat(i, k, j)) continue;
                const float length = least[i][k].first + least[k][j].first + cut(i, k) + cut(k, j);
                if (length < least[i][j].first) least[i][j] = {length, k};
            }
        }
    }
    std::vector<std::array<size_t, 3>> triangles;
    const auto collect = [&](auto& self, size_t i, size_t j) -> void {
        if (j < i + 2) return;
        const size_t k = least[i][j].second;
        triangles.push_back({i, k, j});
        self(self, i, k);
        self(self, k, j);
    };
    collect(collect, 0, n - 1);
    return triangles;
}

/// m: the squares of the map by which the grass under the tar is drawn, each where the tiles over it may not be
/// drawn whole: a smaller square reaches less far to the middles of the tiles over it, and is drawn from further off.
constexpr float kUnderSquare = 50;
/// The region, and the square of the map.
using UnderKey = std::tuple<int, int, int>;
using UnderRoads = std::map<UnderKey, MeshBuilder>;

/// The land cut along every line of both axes, each cell knowing its kind and the tile it is drawn in. The plain's
/// level ground is drawn in fewer, larger faces than its cells: near, joined across the lines that its pavements
/// cut, so that its grass keeps its tone at the even lines; far, joined across all but every third even line within
/// a tile, as a face lying thin along the horizon makes a row of blocks that the rasteriser shades in part for every
/// line.
class LandGrid {
public:
    using TileKey = std::tuple<bool, int, int>; // level, and the tile's place

    explicit LandGrid(const Scenery& scenery)
        : scenery_(scenery), xs_(gridLines(scenery, 0)), zs_(gridLines(scenery, 1)),
          cells_(xs_.size() - 1, std::vector<Cell>(zs_.size() - 1)),
          cornerOf_(xs_.size(), std::vector<std::vector<Drawing>>(zs_.size())) {
        for (size_t x = 0; x + 1 < xs_.size(); ++x) {
            for (size_t z = 0; z + 1 < zs_.size(); ++z) {
                const Vec2 middle = (pointAt(IVec2(x, z)) + pointAt(IVec2(x + 1, z + 1))) * 0.5f;
                const bool isRiver = middle.x > scenery.riverBanks.x && middle.x < scenery.riverBanks.y;
                const Land kind = isRiver                             ? Land::Water
                                  : scenery.isPaved(onGround(middle)) ? Land::Paving
                                                                      : Land::Grass;
                // Level tiles are kept apart because the renderer draws them last, under the roads.
                cells_[x][z] = {kind,
                                {scenery.plain.contains(middle) && !isRiver, floorToInt(middle.x / kTerrainTile),
                                 floorToInt(middle.y / kTerrainTile)}};
            }
        }
    }

    /// Each tile's patches: the hills' and the river's a cell each, the level ground's joined as above.
    std::map<TileKey, std::vector<LandPatch>> patches(bool far) {
        std::map<TileKey, std::vector<LandPatch>> tiles;
        std::vector<std::vector<bool>> taken(cells_.size(), std::vector<bool>(cells_[0].size()));
        const auto isTaken = [&](int x, int z) { return taken[size_t(x)][size_t(z)]; };
        for (int z = 0; z < lines(1) - 1; ++z) {
            for (int x = 0; x < lines(0) - 1; ++x) {
                if (isTaken(x, z)) continue;
                const Cell& cell = cellAt(x, z);
                const bool joins = std::get<0>(cell.tile);
                const auto fits = [&](int cx, int cz) {
                    return cx < lines(0) - 1 && cz < lines(1) - 1 && !isTaken(cx, cz) && cellAt(cx, cz) == cell;
                };
                IVec2 end{x + 1, z + 1};
                const auto keeps = [&](const GridLine& line) { return far ? line.isCoarse : line.isEven; };
                while (joins && !keeps(xs_[size_t(end.x)]) && fits(end.x, z)) ++end.x;
                const auto rowFits = [&](int cz) {
                    for (int cx = x; cx < end.x; ++cx)
                        if (!fits(cx, cz)) return false;
                    return true;
                };
                while (joins && !keeps(zs_[size_t(end.y)]) && rowFits(end.y)) ++end.y;
                for (int cx = x; cx < end.x; ++cx)
                    for (int cz = z; cz < end.y; ++cz) taken[size_t(cx)][size_t(cz)] = true;
                const LandPatch patch{{x, z}, end, cell.kind, far};
                for (const IVec2& corner : {patch.min, patch.max, IVec2{x, end.y}, IVec2{end.x, z}})
                    cornerOf_[size_t(corner.x)][size_t(corner.y)].push_back({cell.tile, far});
                tiles[cell.tile].push_back(patch);
            }
        }
        return tiles;
    }

    /// Makes every point that a patch's faces will have a corner of its tile's near or far ground, until the
    /// patches that may be drawn beside it take it too.
    void settle(std::initializer_list<const std::map<TileKey, std::vector<LandPatch>>*> versions) {
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto* version : versions)
                for (const auto& [tile, patches] : *version) {
                    for (const LandPatch& patch : patches) {
                        for (const IVec2& point : around(tile, patch)) {
                            std::vector<Drawing>& owners = cornerOf_[size_t(point.x)][size_t(point.y)];
                            const Drawing drawing{tile, patch.far};
                            if (std::ranges::find(owners, drawing) != owners.end()) continue;
                            owners.push_back(drawing);
                            grew = true;
                        }
                    }
                }
        }
    }

    /// Lays a patch of `tile` whose corners, and those on its sides of every patch that may be drawn beside it, are
    /// those of its faces: a side that another side meets halfway would leave the rasteriser a crack of stray pixels.
    void lay(MeshBuilder& b, const TileKey& tile, const LandPatch& patch, const std::vector<Rect>& covered = {},
             UnderRoads* under = nullptr) const {
        std::vector<Vec2> points;
        for (const IVec2& corner : around(tile, patch)) points.push_back(pointAt(corner));
        if (under && patch.kind == Land::Grass && !patch.far && std::get<0>(tile)) {
            const auto hole = holeIn(patch, covered);
            if (hole && layRound(b, points, hole->first, *under, hole->second)) return;
        }
        const auto layFace = [&](const std::vector<Vec2>& face) {
            if (patch.kind == Land::Grass) {
                Vec2 middle{0};
                for (const Vec2& point : face) middle += point / static_cast<float>(face.size());
                const Color field = fieldTint(scenery_, middle);
                std::vector<Vertex> corners;
                for (const Vec2& point : face) corners.push_back(landVertex(scenery_, point, field));
                b.slot(slot::Grass).color(kWhite).face(corners);
                return;
            }
            const bool isWater = patch.kind == Land::Water;
            Points corners;
            for (const Vec2& point : face) corners.push_back(onGround(point, isWater ? kWaterLevel : kGroundLevel));
            addGround(b, isWater ? slot::Water : slot::Paving, corners, isWater ? kWhite : Color::hex(0xF2E2D0));
        };
        if (points.size() == 4) return layFace(points);
        for (const std::array<size_t, 3>& triangle : shortestCuts(points))
            layFace({points[triangle[0]], points[triangle[1]], points[triangle[2]]});
    }

private:
    /// The largest rectangle of the patch that the tar covers whole, with room round it inside the patch, and the
    /// region and square of the map that its grass is drawn in where the tar is not.
    std::optional<std::pair<Rect, UnderKey>> holeIn(const LandPatch& patch, const std::vector<Rect>& covered) const {
        constexpr float kRoom = 0.5f, kLeast = 2; // m
        // m: a strip of tar is laid in the tile and the region of one of its ends, as far as 25 m along the road from
        // where it lies, and a junction's in those of its middle; so the tar over the hole is all of the hole's region
        // if the region reaches this far round it.
        constexpr float kTarReach = 80;
        const Rect inside = grown({pointAt(patch.min), pointAt(patch.max)}, -kRoom);
        std::optional<Rect> best;
        for (const Rect& tar : covered) {
            const Rect hole = tar.intersection(inside);
            if (hole.size().x < kLeast || hole.size().y < kLeast) continue;
            if (!best || hole.size().x * hole.size().y > best->size().x * best->size().y) best = hole;
        }
        if (!best) return std::nullopt;
        const Rect reach = grown(*best, kTarReach);
        const int region = scenery_.regionAt(onGround(best->centre()));
        for (const Vec2& corner :
             {reach.min, reach.max, Vec2{reach.min.x, reach.max.y}, Vec2{reach.max.x, reach.min.y}})
            if (scenery_.regionAt(onGround(corner)) != region) return std::nullopt;
        return std::pair{*best, UnderKey{region, floorToInt(best->centre().x / kUnderSquare),
                                         floorToInt(best->centre().y / kUnderSquare)}};
    }

    /// The patch's grass round the hole, and the hole's own in `under`, its corners' tones those that the patch's
    /// faces blended there; nothing, and false, if the hole cannot be cut round.
    bool layRound(MeshBuilder& b, const std::vector<Vec2>& points, const Rect& hole, UnderRoads& under,
                  const UnderKey& key) const {
        const std::vector<std::array<Vec2, 3>> round = trianglesRound(points, hole);
        if (round.empty()) return false;
        // A patch lies in one field, between lines that the near ground keeps: its faces all take the field's tint.
        Vec2 low = points.front(), high = points.front();
        for (const Vec2& point : points) low = glm::min(low, point), high = glm::max(high, point);
        const Vec2 middle = (low + high) * 0.5f;
        const Color field = fieldTint(scenery_, middle);
        std::vector<std::array<Vertex, 3>> faces;
        const auto vertex = [&](Vec2 point) { return landVertex(scenery_, point, field); };
        if (points.size() == 4) {
            faces.push_back({vertex(points[0]), vertex(points[1]), vertex(points[2])});
            faces.push_back({vertex(points[0]), vertex(points[2]), vertex(points[3])});
        } else {
            for (const std::array<size_t, 3>& t : shortestCuts(points))
                faces.push_back({vertex(points[t[0]]), vertex(points[t[1]]), vertex(points[t[2]])});
        }
        const auto blended = [&](Vec2 point) {
            Vertex corner = vertex(point);
            const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
            for (const auto& [a, b, c] : faces) {
                const Vec2 pa = fromAbove(a.position), pb = fromAbove(b.position), pc = fromAbove(c.position);
                const float area = cross(pb - pa, pc - pa);
                if (std::abs(area) < 1e-6f) continue;
                const float wb = cross(point - pa, pc - pa) / area, wc = cross(pb - pa, point - pa) / area;
                if (wb < -1e-4f || wc < -1e-4f || wb + wc > 1 + 1e-4f) continue;
                const Vec4 tone = a.color.rgba() * (1 - wb - wc) + b.color.rgba() * wb + c.color.rgba() * wc;
                corner.color = Color{tone.x, tone.y, tone.z, tone.w};
                break;
            }
            return corner;
        };
        const auto isHoleCorner = [&](Vec2 point) {
            return (point.x == hole.min.x || point.x == hole.max.x) && (point.y == hole.min.y || point.y == hole.max.y);
        };
        for (const std::array<Vec2, 3>& triangle : round) {
            std::vector<Vertex> corners;
            for (const Vec2& point : triangle) corners.push_back(isHoleCorner(point) ? blended(point) : vertex(point));
            b.slot(slot::Grass).color(kWhite).face(corners);
        }
        std::vector<Vertex> filled;
        for (const Vec2& point : points) {
            const Vec2 corner{point.x < middle.x ? hole.min.x : hole.max.x,
                              point.y < middle.y ? hole.min.y : hole.max.y};
            if (filled.empty() || fromAbove(filled.back().position) != corner) filled.push_back(blended(corner));
        }
        if (fromAbove(filled.back().position) == fromAbove(filled.front().position)) filled.pop_back();
        under[key].slot(slot::Grass).color(kWhite).face(filled);
        return true;
    }

    struct Cell {
        Land kind = Land::Grass;
        TileKey tile;
        bool operator==(const Cell&) const = default;
    };
    /// A tile's near or far ground.
    struct Drawing {
        TileKey tile;
        bool far = false;
        bool operator==(const Drawing&) const = default;
    };

    /// The patch's corners and the points on its sides that a patch drawn beside it has for corners, in turn.
    std::vector<IVec2> around(const TileKey& tile, const LandPatch& patch) const {
        std::vector<IVec2> points;
        const auto drawnBeside = [&](const Drawing& other) { return other.tile != tile || other.far == patch.far; };
        const auto side = [&](IVec2 from, IVec2 step, int count) {
            for (int i = 0; i < count; ++i, from += step) {
                if (i == 0 || std::ranges::any_of(cornerOf_[size_t(from.x)][size_t(from.y)], drawnBeside))
                    points.push_back(from);
            }
        };
        const IVec2 size = patch.max - patch.min;
        side(patch.min, {0, 1}, size.y);
        side({patch.min.x, patch.max.y}, {1, 0}, size.x);
        side(patch.max, {0, -1}, size.y);
        side({patch.max.x, patch.min.y}, {-1, 0}, size.x);
        return points;
    }

    const Cell& cellAt(int x, int z) const { return cells_[size_t(x)][size_t(z)]; }
    int lines(int axis) const { return static_cast<int>(axis == 0 ? xs_.size() : zs_.size()); }
    Vec2 pointAt(IVec2 corner) const { return {xs_[size_t(corner.x)].at, zs_[size_t(corner.y)].at}; }

    const Scenery& scenery_;
    std::vector<GridLine> xs_, zs_;
    std::vector<std::vector<Cell>> cells_;
    std::vector<std::vector<std::vector<Drawing>>> cornerOf_; // what each point of the grid is a corner of
};

/// Where the streets and yards cover the level land whole, in rectangles: each straight stretch of a road along the
/// land's axes across its tar and both pavements to half a metre inside their outer lips, a metre clear of its ends and
/// of its bends, and each yard a metre inside its edges. The strips of each share their corners across it, so that no
/// crack between them shows what lies under, and a pavement's lip closes the step from its slabs down to the land; but
/// a tile drawn from afar leaves out its kerbs and lips (see `underRoadsFrom`).
std::vector<Rect> coveredByTar(const CityDraft& city) {
    constexpr float kClear = 1, kInsideLip = 0.5f; // m
    std::vector<Rect> covered;
    const auto isLevel = [](Vec3 point) { return std::abs(point.y) < 0.01f; };
    for (const Road& road : city.map.roads) {
        if (road.rise > 0) continue;
        const float half = road.halfWidth() + kPavementWidth - kInsideLip;
        const std::vector<Vec3>& points = road.centre.points();
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec3 a = points[i - 1], b = points[i];
            if (!isLevel(a) || !isLevel(b)) continue;
            const Vec2 from = fromAbove(a), to = fromAbove(b), step = to - from;
            const float length = glm::length(step);
            if (length < 2 * kClear + 2 || (std::abs(step.x) > 1e-3f && std::abs(step.y) > 1e-3f)) continue;
            const Vec2 along = step / length, across{along.y, -along.x};
            const Vec2 p = from + along * kClear, q = to - along * kClear;
            covered.push_back({glm::min(p, q) - glm::abs(across) * half, glm::max(p, q) + glm::abs(across) * half});
        }
    }
    for (const Scenery::Yard& yard : city.scenery.yards) {
        const Lot& lot = *yard.lot;
        const float half = lot.width / 2 - kClear;
        const Vec3 a = lot.gate.moved(-half, kClear).position, b = lot.gate.moved(half, lot.depth - kClear).position;
        if (!isLevel(a) || !isLevel(b)) continue;
        const Rect area{glm::min(fromAbove(a), fromAbove(b)), glm::max(fromAbove(a), fromAbove(b))};
        // Only a yard along the land's axes is a rectangle on them.
        const float laid = 2 * half * (lot.depth - 2 * kClear), boxed = area.size().x * area.size().y;
        if (std::abs(boxed - laid) < 0.01f * boxed) covered.push_back(area);
    }
    return covered;
}

void addLand(CityDraft& city) {
    LandGrid grid(city.scenery);
    const auto near = grid.patches(false), far = grid.patches(true);
    grid.settle({&near, &far});
    const std::vector<Rect> covered = coveredByTar(city);
    for (const auto& [key, patches] : near) {
        MeshBuilder b;
        UnderRoads under;
        for (const LandPatch& patch : patches) grid.lay(b, key, patch, covered, &under);
        TerrainTile& tile = city.plan.terrain.emplace_back(TerrainTile{b.buildToDraw(), nullptr});
        for (auto& [group, builder] : under) tile.underRoads.push_back({std::get<0>(group), builder.buildToDraw()});
        if (!std::get<0>(key)) continue;
        for (const LandPatch& patch : far.at(key)) grid.lay(b, key, patch);
        tile.far = b.buildToDraw();
    }
}

void addQuays(CityDraft& city) {
    const Scenery& scenery = city.scenery;
    Sketch quay;
    addBlock(quay.shell.color(colors::kStone.shaded(0.85f)), {{-0.4f, 0}, {0.4f, kFenceLength}}, kWaterLevel, 0.2f);
    addFence(quay.detail, FenceKind::Railing, {0, 0.2f, 0}, {0, 0.2f, kFenceLength}, 1, colors::kIron);
    quay.solid({{-0.4f, 0}, {0.4f, kFenceLength}}, 1.2f);
    const Model& model = city.keep(quay.finish({}));
    const float from = scenery.plain.min.y - kHillsWidth / 2, to = scenery.plain.max.y + kHillsWidth / 2;
    for (float z = from; z < to; z += kFenceLength) {
        for (const float x : {scenery.riverBanks.x, scenery.riverBanks.y}) city.place(model, {{x, 0, z}});
    }
    city.ground.take({},
                     {{scenery.riverBanks.x - 3, from - kHillsWidth}, {scenery.riverBanks.y + 3, to + kHillsWidth}});
}

/// A face under each bank from below the water up to just under the land, the length of the land's grid and set back
/// a little into the bank, drawn from any distance with the land: the quays stand over them near by, but are drawn
/// only within their batches' range and stop short of the hills; past either, the step between the water and the land
/// was open, and the haze showed through it in a line along the far bank. Set back and short of the land's level,
/// it shares no edge with the land or the water, so that no corner of theirs lies along a side of its.
void addBanks(CityDraft& city) {
    constexpr float kSetBack = 0.3f, kBelowTheWater = 0.6f, kUnderTheLand = 0.01f; // m
    const Vec2 banks = city.scenery.riverBanks;
    const std::vector<GridLine> lines = gridLines(city.scenery, 1);
    const float from = lines.front().at, to = lines.back().at;
    const float low = kWaterLevel - kBelowTheWater, high = kGroundLevel - kUnderTheLand;
    const float west = banks.x - kSetBack, east = banks.y + kSetBack;
    MeshBuilder b;
    b.slot(slot::Plain).color(colors::kStone.shaded(0.85f)).flat();
    // Each faces the water: the west bank's east, the east bank's west.
    b.quad({west, low, from}, {west, high, from}, {west, high, to}, {west, low, to});
    b.quad({east, low, to}, {east, high, to}, {east, high, from}, {east, low, from});
    city.plan.terrain.push_back(TerrainTile{b.buildToDraw(), nullptr});
}

/// A hedge round the plain, too tall to drive over.
void addBoundary(CityDraft& city) {
    Sketch hedge;
    addHedge(hedge, {{-1, 0}, {1, kFenceLength}}, 2.2f);
    const Model& model = city.keep(hedge.finish({{-1, 0}, {1, kFenceLength}}));
    const Rect& plain = city.scenery.plain;
    const Polyline edge({onGround(plain.min),
                         {plain.min.x, 0, plain.max.y},
                         onGround(plain.max),
                         {plain.max.x, 0, plain.min.y},
                         onGround(plain.min)});
    for (float along = 0.01f; along < edge.length(); along += kFenceLength) {
        const RoadPose pose = edge.poseAt(along);
        if (city.ground.isFree(pose.moved(0, kFenceLength / 2), {Vec2(-1), Vec2(1)})) city.place(model, pose);
    }
}

void addTrack(CityDraft& city, const Polyline& track) {
    constexpr float kSleeperGap = 1.3f;
    addRibbon(city, slot::Asphalt, track.subdivided(50), {-2.6f, 0}, {2.6f, 0}, Color{1.45f, 1.28f, 1.05f});
    for (float along = 0.5f; along < track.length(); along += kSleeperGap) {
        addRibbon(city, slot::Marking, track.slice(along, along + 0.45f), {-1.3f, 0.02f}, {1.3f, 0.02f},
                  colors::kBark.shaded(0.8f));
    }
}

void addRailway(CityDraft& city) {
    const Polyline& railway = city.map.railway;
    std::map<float, float> gaps; // where roads cross, and how far they reach each way
    for (const Crossing& crossing : city.map.crossings) {
        if (crossing.isRailway)
            gaps[railway.project(crossing.pose.position).along] =
                city.map.roads[crossing.road].halfWidth() + kPavementWidth;
    }
    gaps[railway.length()] = 0;
    float from = 0;
    for (const auto& [along, reach] : gaps) {
        addTrack(city, railway.slice(from, along - reach));
        from = along + reach;
    }
    for (const float rail : {-0.75f, 0.75f}) {
        addRibbon(city, slot::Marking, railway.subdivided(50), {rail - 0.08f, 0.05f}, {rail + 0.08f, 0.05f},
                  colors::kSteel.shaded(1.15f));
    }
    city.ground.takeAlong(railway, -6, 6);
}

} // namespace

std::vector<std::array<Vec2, 3>> trianglesRound(const std::vector<Vec2>& outline, const Rect& hole) {
    constexpr float kRoom = 0.1f; // m
    Rect bounds{outline.front(), outline.front()};
    for (const Vec2& point : outline) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    if (hole.min.x < bounds.min.x + kRoom || hole.min.y < bounds.min.y + kRoom || hole.max.x > bounds.max.x - kRoom ||
        hole.max.y > bounds.max.y - kRoom || hole.empty())
        return {};
    const size_t n = outline.size();
    std::vector<size_t> corners;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 in = outline[i] - outline[(i + n - 1) % n], out = outline[(i + 1) % n] - outline[i];
        if (std::abs(in.x * out.y - in.y * out.x) > 1e-4f) corners.push_back(i);
    }
    if (corners.size() != 4) return {};
    // Each of the outline's corners joined to the hole's corner on its side parts the ground round it into four
    // pieces, each between a side of the outline and a side of the hole.
    const Vec2 middle = bounds.centre();
    const auto holeCorner = [&](Vec2 point) {
        return Vec2{point.x < middle.x ? hole.min.x : hole.max.x, point.y < middle.y ? hole.min.y : hole.max.y};
    };
    std::vector<std::array<Vec2, 3>> triangles;
    for (size_t k = 0; k < corners.size(); ++k) {
        const size_t from = corners[k], to = corners[(k + 1) % corners.size()];
        std::vector<Vec2> piece;
        for (size_t i = from;; i = (i + 1) % n) {
            piece.push_back(outline[i]);
            if (i == to) break;
        }
        piece.push_back(holeCorner(outline[to]));
        piece.push_back(holeCorner(outline[from]));
        for (const std::array<size_t, 3>& t : shortestCuts(piece))
            triangles.push_back({piece[t[0]], piece[t[1]], piece[t[2]]});
    }
    return triangles;
}

float landHeight(const Scenery& scenery, Vec2 point) {
    const float outside = glm::distance(point, glm::clamp(point, scenery.plain.min, scenery.plain.max));
    const float fromRiver = std::max(scenery.riverBanks.x - point.x, point.x - scenery.riverBanks.y);
    const float rise = std::pow(clamp01(outside / 420), 0.9f) * glm::smoothstep(0.f, 260.f, fromRiver);
    const float relief = 0.25f + 0.55f * valueNoise(point / 260.f, 3) + 0.3f * valueNoise(point / 110.f, 4);
    return kGroundLevel + kHillHeight * rise * relief;
}

void planTerrain(CityDraft& city) {
    addLand(city);
    addQuays(city);
    addBanks(city);
    addBoundary(city);
    addRailway(city);
}

} // namespace kb::scenes
