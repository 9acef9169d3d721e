/*
 * Tells which tag the ground has at a point by asking the enabled grids in turn. Grids join a
 * shared list when enabled and leave it when disabled; where two overlap, the one enabled first
 * answers.
 */
#include "game/vehicle/ground_kinds.hpp"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

std::vector<const GroundKinds*>& enabledGrids() {
    static std::vector<const GroundKinds*> grids;
    return grids;
}

} // namespace

// The row count reads `cells` before it is moved from, which relies on `rows_` being declared
// before `cells_`. Ten cells in four columns make two rows, and the last two cells go unread.
GroundKinds::GroundKinds(std::string tag, Vec2 min, float cell, float highest, int columns, std::vector<bool> cells)
    : tag_(std::move(tag)), min_(min), cell_(cell), highest_(highest), columns_(columns),
      rows_(columns > 0 ? static_cast<int>(cells.size()) / columns : 0), cells_(std::move(cells)) {}

const std::string* GroundKinds::tagAt(Vec3 point) {
    for (const GroundKinds* grid : enabledGrids())
        if (grid->covers(point)) return &grid->tag_;
    return nullptr;
}

void GroundKinds::onEnable() { enabledGrids().push_back(this); }

void GroundKinds::onDisable() { std::erase(enabledGrids(), this); }

bool GroundKinds::covers(Vec3 point) const {
    // Rounding down matters just outside the edge: -0.5 becomes -1 and is rejected, where a bare
    // cast would give column 0.
    const int x = static_cast<int>(std::floor((point.x - min_.x) / cell_));
    const int z = static_cast<int>(std::floor((point.z - min_.y) / cell_));
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_ || point.y > highest_) return false;
    return cells_[static_cast<size_t>(z * columns_ + x)];
}

} // namespace kb
