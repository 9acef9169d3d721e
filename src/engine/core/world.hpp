#pragma once

#include "engine/core/lifecycle.hpp"
#include "engine/core/scene_stack.hpp"
#include "engine/core/scheduler.hpp"

namespace kb::detail {

/// The running engine's insides, shared by the sources of engine/core and by nothing else.
struct World {
    Lifecycle lifecycle;
    Scheduler scheduler;
    SceneStack scenes;
};

/// Throws if there is no `Engine`.
World& world();

} // namespace kb::detail
