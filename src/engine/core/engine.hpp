#pragma once

#include "engine/core/ref.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kb {

namespace detail {
struct World;
}

/// A service that the loop drives: physics, UI, audio and the like. In the order of a frame:
class System : public Referable {
public:
    /// After scene loads and their first frames: deliver input and the answers of services.
    virtual void beginFrame() {}
    /// At the start of each physics step.
    virtual void beforeFixedUpdate() {}
    /// After the components' `onFixedUpdate`.
    virtual void fixedStep() {}
    /// After the frame's physics steps, before `onUpdate`.
    virtual void beforeUpdate() {}
    /// After `onUpdate`, delayed calls and routines: animate.
    virtual void afterUpdate() {}
    /// After `onLateUpdate` and destruction; drawing follows.
    virtual void endFrame() {}
};

/// The scenes, systems, resources and time of one run. There is one at a time. It never draws:
/// whoever owns the loop draws between frames, or doesn't.
class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    /// Destroys every object, then the resources, then the systems, newest first.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    void frame(double realSeconds);
    /// Destroys every object and routine now, for an owner whose own services must outlive them.
    void clearWorld();

    /// For a system that needs arguments; the others are made on first use by `engineSystem<S>()`.
    template <class S, class... Args> S& install(Args&&... args) {
        auto made = std::make_unique<S>(std::forward<Args>(args)...);
        S& result = *made;
        systems_.push_back(std::move(made));
        instance<S> = result;
        return result;
    }
    template <class S> static S* findSystem() { return instance<S>.get(); }

private:
    template <class S> static inline Ref<S> instance;

    void runSystems(void (System::*phase)());

    std::unique_ptr<detail::World> world_;
    std::vector<std::unique_ptr<System>> systems_;
};

/// The running engine's `S`, made on first use.
template <class S> S& engineSystem() {
    S* const found = Engine::findSystem<S>();
    return found ? *found : Engine::current().install<S>();
}

} // namespace kb
