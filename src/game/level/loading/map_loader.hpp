#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"

#include <array>
#include <vector>

namespace kb {

class RoadPathFinder;

/// Loads the shared city map, and switches on the regions that a level is played in.
class MapLoader : public Component {
public:
    /// The regions that are on for one `MapConfig`.
    struct Config {
        std::vector<int> indices;
        /// The road map's regions that can be driven, which the road graph is made of.
        std::vector<int> roadRegions;

        int GetRegionIndex(int index) const { return indices.at(index); }
        int GetRegionCount() const { return static_cast<int>(indices.size()); }
    };

    static constexpr auto kSceneName = "City_1";
    /// Added over it for a level that shows the minimap.
    static constexpr auto kMiniMapScene = "MiniMapScene";
    static inline Ref<MapLoader> Instance;
    /// The minimap has been asked for since the map was loaded.
    static inline bool IsMiniMapEnabled = false;

    std::vector<Ref<Object>> regions;
    /// By `MapConfig`.
    std::array<Config, 3> configs;
    /// The map's own, over the roads of the configuration in force.
    Ref<RoadPathFinder> pathFinder;

    /// Replaces all scenes with the map, and returns at once. Scenes added straight after land on top of it.
    static void LoadMap(MapConfig config, LightMode mode);
    static void LoadMiniMap();
    /// Where seasonal collectibles may appear, adds the map's scene of them.
    static void addCollectablesScene();

    void LoadMapConfig(MapConfig config);
    /// What `LoadMapConfig` was last given, or the running `LoadMap`: known when the map's objects wake.
    static MapConfig currentConfig() { return currentConfig_; }

private:
    void onAwake() override { Instance = this; }

    static inline MapConfig currentConfig_ = MapConfig::City1;
};

} // namespace kb
