#pragma once

#include <memory>

namespace kb {

/// The graphics card's copy of a resource: made on first use, and never shared with copies of its owner.
template <class T> struct GpuSlot {
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        value.reset();
        return *this;
    }

    mutable std::shared_ptr<T> value;
};

} // namespace kb
