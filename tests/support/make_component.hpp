#pragma once

#include "engine/core/object.hpp"

#include <functional>

namespace kb {

/// A component on a new object, set up before it wakes.
template <class T, class SetUp = std::identity> T& make(SetUp setUp = {}) {
    const BuildScope asleep;
    T& component = Object::create("Subject").add<T>();
    static_cast<void>(setUp(component));
    return component;
}

} // namespace kb
