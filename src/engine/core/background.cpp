#include "engine/core/background.hpp"

#include <atomic>

namespace kb::Background {
namespace {

std::atomic<bool> isStepped = false;

} // namespace

void setStepped(bool stepped) { isStepped = stepped; }
bool stepped() { return isStepped; }

} // namespace kb::Background
