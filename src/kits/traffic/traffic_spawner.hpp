#pragma once

#include "engine/core/template.hpp"
#include "kits/roads/road_map.hpp"

namespace kb {

class TrafficAgent;
class TrafficNetwork;

/// One kind of car or walker: a template with a `TrafficAgent` on its root, and its share of the pool.
struct SpawnEntry {
    Template prefab;
    int frequency = 1;
};

/// Keeps a pool of cars and walkers going round its object. They come and go where the main camera can't see them.
class TrafficSpawner : public Component {
public:
    /// The root object that the pool hangs under.
    static constexpr auto kContainerName = "TrafficCarsContainer";

    std::vector<SpawnEntry> entries;
    int poolSize = 0;
    int activeCount = 0;
    /// Metres within which traffic is put down; it is taken away a little further out.
    float maxDistance = 180;
    std::string mapName = "city_1";
    /// The one region of the map to use, or `kNoIndex`.
    int region = kNoIndex;

    const std::vector<Ref<TrafficAgent>>& pool() const { return pool_; }

private:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void fillPool();
    void clearRoundNewPlayer();
    void recycle(bool isCut);
    bool spawn(TrafficAgent& agent, bool isCut);
    float rangeOf(const TrafficAgent& agent) const;

    std::shared_ptr<const TrafficNetwork> network_;
    Ref<Object> container_;
    std::vector<Ref<TrafficAgent>> pool_;
    Vec3 lastPosition_{kInfinity};
    Vec3 lastPlayerPosition_{kInfinity};
    float untilRound_ = 0; // s
};

} // namespace kb
