#include "game/data/run_states.hpp"

#include <cstddef>
#include <vector>

namespace kb::runStates {
namespace {

std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

void reset() {
    // By index: a state may make another as it is made again.
    for (std::size_t i = 0; i < resets().size(); ++i) resets()[i]();
}

void add(void (*reset)()) { resets().push_back(reset); }

} // namespace kb::runStates
