#include "kits/traffic/traffic_spawner.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "kits/traffic/traffic_agent.hpp"
#include "kits/traffic/traffic_network.hpp"

namespace kb {
namespace {

constexpr float kRoundSeconds = 0.25f;
constexpr int kSpawnsPerRound = 2;
constexpr int kTriesPerSpawn = 60;
constexpr float kBeyondSight = 25; // m: the depth of the ring in which things appear straight ahead
constexpr float kKeptBeyond = 15;  // m outside the range
constexpr float kFromPlayer = 25;  // m kept clear when the streets are filled
constexpr float kFromCamera = 50;  // m kept clear afterwards, as the camera may turn at any time
constexpr float kCutDistance = 40; // m: a camera that moves so far in a frame has cut to another place
constexpr float kJumpDistance = 8; // m: the same for the player
constexpr float kStuckSeconds = 75;

bool isInSight(Vec3 position, float visibleRange) {
    constexpr float kRadius = 10; // m: a walker is placed on the pavement beside the point asked about
    const Camera* camera = Camera::main();
    return camera && glm::distance(camera->object().position(), position) < visibleRange &&
           camera->sees({position - kRadius, position + kRadius});
}

} // namespace

void TrafficSpawner::onStart() {
    network_ = std::make_shared<TrafficNetwork>(RoadMap::named(mapName), region);
    container_ = object().scene().add(kContainerName);
    if (!entries.empty() && !network_->lanes().empty()) fillPool();
}

void TrafficSpawner::onDestroy() {
    if (container_) container_->destroy();
}

/// Each place goes to the entry that is furthest behind its share.
void TrafficSpawner::fillPool() {
    std::vector<int> made(entries.size());
    const auto claim = [&](size_t i) { return static_cast<float>(entries[i].frequency) / (2 * made[i] + 1); };
    const BuildScope asleep;
    for (int count = 0; count < poolSize; ++count) {
        size_t next = 0;
        for (size_t i = 1; i < entries.size(); ++i)
            if (claim(i) > claim(next)) next = i;
        ++made[next];
        Object& agent = entries[next].prefab.instantiate(container_.get());
        willMove(agent);
        agent.setActive(false);
        pool_.emplace_back(agent.require<TrafficAgent>());
    }
}

void TrafficSpawner::onUpdate() {
    if (!container_) return;
    clearRoundNewPlayer();
    const bool isCut =
        groundDistance(std::exchange(lastPosition_, object().position()), object().position()) > kCutDistance;
    untilRound_ -= Time::deltaTime();
    if (untilRound_ > 0 && !isCut) return;
    untilRound_ = kRoundSeconds;
    recycle(isCut);

    std::vector<TrafficAgent*> idle;
    for (const Ref<TrafficAgent>& agent : pool_)
        if (!agent->object().activeSelf()) idle.push_back(agent.get());
    rng().shuffle(idle);
    const int missing = activeCount - static_cast<int>(pool_.size() - idle.size());
    idle.resize(std::min<size_t>(idle.size(), std::clamp(missing, 0, isCut ? activeCount : kSpawnsPerRound)));
    for (TrafficAgent* agent : idle)
        for (int tries = 0; tries < kTriesPerSpawn && !spawn(*agent, isCut); ++tries) {
        }
}

/// The player's car is put down at the start, and again after a crash, without a look at what is there.
void TrafficSpawner::clearRoundNewPlayer() {
    const RoadUser* player = RoadUser::player();
    if (!player) return;
    const Vec3 position = player->object().position();
    if (groundDistance(std::exchange(lastPlayerPosition_, position), position) < kJumpDistance) return;
    for (const Ref<TrafficAgent>& agent : pool_)
        if (groundDistance(agent->object().position(), position) < kFromPlayer) agent->object().setActive(false);
}

void TrafficSpawner::recycle(bool isCut) {
    for (const Ref<TrafficAgent>& agent : pool_) {
        if (!agent->object().activeSelf()) continue;
        const Vec3 position = agent->object().position();
        const bool isSpent = groundDistance(position, object().position()) > rangeOf(*agent) + kKeptBeyond ||
                             agent->secondsStanding() > kStuckSeconds;
        if (isSpent && (isCut || !isInSight(position, agent->visibleRange))) agent->object().setActive(false);
    }
}

bool TrafficSpawner::spawn(TrafficAgent& agent, bool isCut) {
    const int lane = rng().pick(network_->lanes());
    const Polyline& path = network_->map.lanes[lane].path;
    const float along = rng().range(0.f, path.length());
    const Vec3 position = path.pointAt(along);
    const float distance = groundDistance(position, object().position());
    if (distance > rangeOf(agent)) return false;
    if (!isCut && (distance < kFromCamera || isInSight(position, agent.visibleRange + kPavementWidth * 2)))
        return false;
    const RoadUser* player = RoadUser::player();
    if (player && groundDistance(position, player->object().position()) < kFromPlayer) return false;
    return agent.enter(network_, lane, along);
}

float TrafficSpawner::rangeOf(const TrafficAgent& agent) const {
    return std::min(maxDistance, agent.visibleRange + kBeyondSight);
}

} // namespace kb
