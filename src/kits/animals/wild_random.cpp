#include "kits/animals/wild_random.hpp"

#include "engine/core/engine.hpp"

namespace kb {
namespace {

/// Each run's animals draw from the start of the same sequence, whatever an earlier run in the process drew.
struct WildRandomSource : System {
    Random random{0x5AFA21};
};

} // namespace

Random& wildRandom() { return engineSystem<WildRandomSource>().random; }

} // namespace kb
