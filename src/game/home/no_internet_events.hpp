#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// On every no-internet popup: reports each showing.
class NoInternetEvents : public Component {
    void onEnable() override;
};

} // namespace kb
