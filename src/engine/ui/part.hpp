#pragma once

#include "engine/core/object.hpp"

#include <type_traits>
#include <typeinfo>

namespace kb::ui {

/// The object's component of the final type `T`, or null. What visits every widget in each frame finds their parts
/// by it rather than by `Object::get`: comparing each component's type costs far less than casting it.
template <class T> T* partOf(const Object& object) {
    static_assert(std::is_final_v<T>, "only a final type is known by its own type alone");
    for (const auto& component : object.components()) {
        const Component& part = *component;
        if (typeid(part) == typeid(T)) return static_cast<T*>(component.get());
    }
    return nullptr;
}

} // namespace kb::ui
