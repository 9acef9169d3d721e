#include "scenes/level/city/city_plan.hpp"

#include <unordered_map>

// Where the plain's ground is loose: its grass and bare earth, as they are drawn over it.
namespace kb::scenes {
namespace {

using namespace art;

constexpr float kCell = kLooseGroundCell;
constexpr float kHighest = kLooseGroundHighest; // a face higher than this is no ground that wheels roll on
constexpr float kLevel = 0.9f;                  // the least upward share of a ground face's normal

/// The slots that cover the ground, and so decide what lies on top; leaves, shade and water do not.
bool coversGround(int slot) {
    return slot == slot::Plain || slot == slot::Paving || slot == slot::Asphalt || slot == slot::Grass ||
           slot == slot::Earth || slot == slot::Kerb || slot == slot::Marking;
}

bool isLoose(int slot) { return slot == slot::Grass || slot == slot::Earth; }

struct GroundFace {
    std::array<Vec3, 3> corners;
    bool isLoose;
};

/// The level faces that cover the ground and lie no higher than `highest`, of a shape whose `eachTriangle(slot, use)`
/// gives `use` the corners of each triangle in the slot.
template <class EachTriangle>
std::vector<GroundFace> groundFacesOf(std::size_t slots, const EachTriangle& eachTriangle, float highest) {
    std::vector<GroundFace> faces;
    for (int slot = 0; slot < static_cast<int>(slots); ++slot) {
        if (!coversGround(slot)) continue;
        eachTriangle(static_cast<size_t>(slot), [&](Vec3 a, Vec3 b, Vec3 c) {
            const Vec3 normal = glm::cross(b - a, c - a);
            if (std::abs(normal.y) < kLevel * glm::length(normal) || std::max({a.y, b.y, c.y}) > highest) return;
            faces.push_back({{a, b, c}, isLoose(slot)});
        });
    }
    return faces;
}

std::vector<GroundFace> groundFacesOf(const Mesh& mesh, float highest) {
    const auto eachTriangle = [&mesh](size_t slot, const auto& use) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            use(mesh.vertices[indices[i]].position, mesh.vertices[indices[i + 1]].position,
                mesh.vertices[indices[i + 2]].position);
        }
    };
    return groundFacesOf(mesh.subMeshes.size(), eachTriangle, highest);
}

std::vector<GroundFace> groundFacesOf(const CompactMesh& mesh, float highest) {
    const auto eachTriangle = [&mesh](size_t slot, const auto& use) {
        mesh.eachTriangle(slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            use(mesh.corner(a).position, mesh.corner(b).position, mesh.corner(c).position);
        });
    };
    return groundFacesOf(mesh.slotCount(), eachTriangle, highest);
}

/// The highest ground face over the middle of each cell of the plain, and whether it is loose.
class GroundMap {
public:
    explicit GroundMap(const Scenery& scenery)
        : min_(scenery.plain.min), size_(glm::ceil(scenery.plain.size() / kCell)),
          cells_(static_cast<size_t>(size_.x * size_.y)) {
        // The land itself is grass, but where it is paved.
        for (int z = 0; z < size_.y; ++z) {
            for (int x = 0; x < size_.x; ++x) {
                const Vec2 middle = centreOf({x, z});
                const bool isRiver = middle.x > scenery.riverBanks.x && middle.x < scenery.riverBanks.y;
                cells_[index({x, z})] = {kGroundLevel, !isRiver && !scenery.isPaved(onGround(middle))};
            }
        }
    }

    /// Lays faces from `groundFacesOf`, moved by `placed`, over the map.
    void lay(const std::vector<GroundFace>& faces, const Mat4& placed = Mat4(1)) {
        for (const GroundFace& face : faces) {
            std::array<Vec3, 3> corners;
            for (size_t k = 0; k < corners.size(); ++k) corners[k] = Vec3(placed * Vec4(face.corners[k], 1));
            if (std::max({corners[0].y, corners[1].y, corners[2].y}) <= kHighest) layTriangle(corners, face.isLoose);
        }
    }

    /// Each region's loose cells, in the least rectangle of cells that holds them.
    void addLoose(CityDraft& city) const {
        std::vector<std::pair<IVec2, IVec2>> bounds(city.plan.regions.size(), {size_, IVec2(-1)});
        std::vector<int> regionOf(cells_.size(), -1);
        for (int z = 0; z < size_.y; ++z) {
            for (int x = 0; x < size_.x; ++x) {
                if (!cells_[index({x, z})].isLoose) continue;
                const int region = city.scenery.regionAt(onGround(centreOf({x, z})));
                regionOf[index({x, z})] = region;
                auto& [low, high] = bounds[static_cast<size_t>(region)];
                low = glm::min(low, IVec2(x, z));
                high = glm::max(high, IVec2(x, z));
            }
        }
        for (size_t region = 0; region < bounds.size(); ++region) {
            const auto& [low, high] = bounds[region];
            if (high.x < low.x) continue;
            RegionPlan::LooseGround& loose = city.plan.regions[region].looseGround;
            const IVec2 size = high - low + 1;
            loose.min = min_ + Vec2(low) * kCell;
            loose.columns = size.x;
            loose.cells.assign(static_cast<size_t>(size.x * size.y), false);
            for (int z = 0; z < size.y; ++z)
                for (int x = 0; x < size.x; ++x)
                    loose.cells[static_cast<size_t>(z * size.x + x)] =
                        regionOf[index(low + IVec2(x, z))] == static_cast<int>(region);
        }
    }

private:
    struct Cell {
        float top;
        bool isLoose;
        bool operator==(const Cell&) const = default;
    };

    Vec2 centreOf(IVec2 cell) const { return min_ + (Vec2(cell) + 0.5f) * kCell; }
    size_t index(IVec2 cell) const { return static_cast<size_t>(cell.y * size_.x + cell.x); }

    void layTriangle(const std::array<Vec3, 3>& corners, bool isLooseFace) {
        const Vec2 a = fromAbove(corners[0]), b = fromAbove(corners[1]), c = fromAbove(corners[2]);
        const float area = cross(b - a, c - a);
        if (std::abs(area) < 1e-6f) return;
        const IVec2 low = glm::max(IVec2(glm::floor((glm::min(a, glm::min(b, c)) - min_) / kCell)), IVec2(0));
        const IVec2 high = glm::min(IVec2(glm::floor((glm::max(a, glm::max(b, c)) - min_) / kCell)), size_ - 1);
        for (int z = low.y; z <= high.y; ++z) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 p = centreOf({x, z});
                const float u = cross(c - b, p - b) / area, v = cross(a - c, p - c) / area, w = 1 - u - v;
                if (u < 0 || v < 0 || w < 0) continue;
                const float y = u * corners[0].y + v * corners[1].y + w * corners[2].y;
                Cell& cell = cells_[index({x, z})];
                if (y >= cell.top) cell = {y, isLooseFace};
            }
        }
    }

    static float cross(Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; }

    Vec2 min_;
    IVec2 size_;
    std::vector<Cell> cells_;
};

} // namespace

void planLooseGround(CityDraft& city) {
    // Models are placed level, scaled by at most about this much.
    constexpr float kLargestScale = 2;
    GroundMap ground(city.scenery);
    std::unordered_map<const CompactMesh*, std::vector<GroundFace>> facesOf;
    for (const RegionPlan& region : city.plan.regions) {
        for (const Placement& placement : region.placements) {
            const CompactMesh* mesh = placement.model->near.get();
            auto found = facesOf.find(mesh);
            if (found == facesOf.end())
                found = facesOf.emplace(mesh, groundFacesOf(*mesh, kHighest * kLargestScale)).first;
            if (found->second.empty()) continue;
            ground.lay(found->second,
                       composeMatrix(placement.pose.position, placement.pose.rotation(), Vec3(placement.scale)));
        }
    }
    city.eachTile([&](const MeshBuilder& tile) { ground.lay(groundFacesOf(tile.mesh(), kHighest)); });
    ground.addLoose(city);
}

} // namespace kb::scenes
