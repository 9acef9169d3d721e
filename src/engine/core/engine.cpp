#include "engine/core/engine.hpp"

#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/run_seed.hpp"
#include "engine/core/timeline.hpp"
#include "engine/core/world.hpp"

namespace kb {
namespace {

Engine* currentEngine = nullptr;
detail::World* currentWorld = nullptr;
std::uint64_t currentSeed = 1;

} // namespace

std::uint64_t runSeed() { return currentSeed; }

detail::World& detail::world() {
    if (!currentWorld) throw std::logic_error("no engine is running");
    return *currentWorld;
}

Engine::Engine(std::uint64_t seed) : world_(std::make_unique<detail::World>()) {
    if (currentEngine) throw std::logic_error("an engine is already running");
    currentEngine = this;
    currentWorld = world_.get();
    detail::timeline = {};
    rng() = Random(seed);
    currentSeed = seed;
}

Engine::~Engine() {
    clearWorld();
    Resources::clear();
    while (!systems_.empty()) {
        const std::unique_ptr<System> newest = std::move(systems_.back());
        systems_.pop_back();
    }
    currentEngine = nullptr;
    currentWorld = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::clearWorld() {
    world_->scenes.unloadEverything();
    world_->scheduler.clear();
    world_->lifecycle.sweep();
}

void Engine::frame(double realSeconds) {
    using Moment = detail::Scheduler::Moment;
    auto& [lifecycle, scheduler, scenes] = *world_;

    detail::timeline.advance(realSeconds);
    scenes.carryOutRequests();
    lifecycle.runFirstFrames();
    runSystems(&System::beginFrame);

    while (detail::timeline.nextFixedStep()) {
        runSystems(&System::beforeFixedUpdate);
        lifecycle.fixedUpdate();
        runSystems(&System::fixedStep);
        scheduler.resume(Moment::FixedStep);
    }

    runSystems(&System::beforeUpdate);
    lifecycle.frameUpdate();
    scheduler.makeDueCalls();
    scheduler.resume(Moment::Frame);
    runSystems(&System::afterUpdate);
    lifecycle.lateUpdate();
    scheduler.resume(Moment::EndOfFrame);

    lifecycle.destroyWhatIsDue();
    runSystems(&System::endFrame);
    scheduler.sweep();
    lifecycle.sweep();
}

void Engine::runSystems(void (System::*phase)()) {
    // By index: a system may bring another into being.
    for (std::size_t i = 0; i < systems_.size(); ++i) guarded(nullptr, [&] { (*systems_[i].*phase)(); });
}

} // namespace kb
