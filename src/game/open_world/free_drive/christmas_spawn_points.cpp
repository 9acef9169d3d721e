/*
 * Picks a start point by scanning the list in order for a kind not yet won.
 */
#include "game/open_world/free_drive/christmas_spawn_points.hpp"

#include "engine/core/random.hpp"
#include "game/data/christmas_progress.hpp"

#include <algorithm>

namespace kb {

ChristmasEventMarkerSpawnPoints*
ChristmasEventMarkerSpawnPoints::choose(const std::vector<ChristmasEventMarkerSpawnPoints*>& points) {
    if (points.empty()) return nullptr;
    const auto unwon = std::ranges::find_if(
        points, [](const ChristmasEventMarkerSpawnPoints* point) { return !ChristmasKinds::isWon(point->levelType); });
    if (unwon != points.end()) return *unwon;
    // Reached only with a non-empty list whose kinds are all won, so the draw has at least one
    // point.
    return points[static_cast<std::size_t>(rng().range(0, static_cast<int>(points.size())))];
}

} // namespace kb
