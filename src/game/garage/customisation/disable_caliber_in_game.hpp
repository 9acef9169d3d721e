#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Shows the brakes behind a car's rims only in the garage: they would turn with the wheels on the road.
class DisableCaliberInGame : public Component {
public:
    Ref<Object> CaliberObject;

private:
    void onEnable() override;
};

} // namespace kb
