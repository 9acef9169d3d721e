#pragma once

#include "engine/core/component.hpp"

#include <cstdint>
#include <vector>

namespace kb {

/// A component that is on its kind's list while it is active and enabled.
template <class Kind> class Listed : public Component {
public:
    /// Oldest first. Don't switch any on or off while looping over it.
    static const std::vector<Kind*>& allEnabled() { return list_; }
    /// Grows with each enabling, so that a few of the list can be put in its order.
    std::uint64_t listedOrder() const { return listedOrder_; }

protected:
    void onEnable() override {
        listedOrder_ = ++enablings_;
        list_.push_back(static_cast<Kind*>(this));
    }
    void onDisable() override { std::erase(list_, static_cast<Kind*>(this)); }

private:
    static inline std::vector<Kind*> list_;
    static inline std::uint64_t enablings_ = 0;
    std::uint64_t listedOrder_ = 0;
};

} // namespace kb
