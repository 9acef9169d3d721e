#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace kb {

/// A component that is on its kind's list while it is active and enabled.
template <class Kind> class Listed : public Component {
public:
    /// Oldest first. Don't switch any on or off while looping over it.
    static const std::vector<Kind*>& allEnabled() { return list_; }

protected:
    void onEnable() override { list_.push_back(static_cast<Kind*>(this)); }
    void onDisable() override { std::erase(list_, static_cast<Kind*>(this)); }

private:
    static inline std::vector<Kind*> list_;
};

} // namespace kb
