#pragma once

#include "playtest/script.hpp"

#include <functional>

namespace kb::playtest {

class Session;

struct Condition {
    std::function<bool()> holds;
    /// What was found instead, where the screen doesn't tell.
    std::function<std::string()> found = [] { return std::string(); };
};

/// Takes words up to the line's end or "within". `A or B` holds if either does; `not` binds tighter.
Condition takeCondition(Session& session, Words& words);

} // namespace kb::playtest
