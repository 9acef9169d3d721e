/*
 * The settings of one run, which keep these defaults unless the command line overrides them.
 */
#pragma once

#include "engine/core/math.hpp"

#include <string>

namespace kb::playtest {

struct Options {
    std::string profile;
    std::string server;
    std::uint64_t seed = 1;
    IVec2 size{1280, 720};
    bool renderEveryFrame = false;
};

} // namespace kb::playtest
