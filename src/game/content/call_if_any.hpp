#pragma once

#include <functional>

namespace kb {

/// For callbacks that a caller may leave empty.
template <class... Params, class... Args>
void callIfAny(const std::function<void(Params...)>& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

} // namespace kb
