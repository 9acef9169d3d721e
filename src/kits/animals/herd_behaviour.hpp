#pragma once

#include "kits/animals/ai_state.hpp"

namespace kb {

/// The states of `herdBehaviour`, by id. Idle and rest are 0 and 1; the others follow the game's own numbering of
/// what an animal does, with flight after them.
namespace herd_states {
inline constexpr int kIdle = 0;
inline constexpr int kRest = 1;
inline constexpr int kGraze = 2;
inline constexpr int kRoam = 3;
inline constexpr int kFloat = 4;
inline constexpr int kSwim = 5;
inline constexpr int kFlee = 6;
} // namespace herd_states

/// How long a herd animal keeps at each thing, in seconds.
struct HerdPauses {
    float idleMin = 3, idleMax = 7;
    float rest = 8;
    float grazeMin = 6, grazeMax = 12;
};

/// The behaviour of an animal that lives in a herd: it stands, roams its ground, grazes, lies down to rest, and
/// runs from its threat until it is well clear. One that swims roams and bobs in the water instead.
///
/// Its idle state's first transition is the flight and its second waits the idle pause, the second condition of
/// an all-of; its rest state's first transition waits the rest pause. Callers that lengthen those pauses rely on it.
std::shared_ptr<const AnimalBehaviour> herdBehaviour(bool swims, const HerdPauses& pauses = {});

} // namespace kb
