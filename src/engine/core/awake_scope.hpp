#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace kb {

/// While one is open, what is made wakes and is enabled as if no build were open: for what is built, used and taken
/// down inside a scene's build, as a picture's stage. What the builds around it keep asleep stays so until they close.
class AwakeScope {
public:
    AwakeScope();
    ~AwakeScope();
    AwakeScope(const AwakeScope&) = delete;
    AwakeScope& operator=(const AwakeScope&) = delete;

private:
    int buildDepth_;
    std::vector<Ref<Component>> sleeping_;
};

} // namespace kb
