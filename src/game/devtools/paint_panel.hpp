#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"

#include <vector>

namespace kb {

/// A developer's paint swatches over a level: a tap repaints the car in play in that colour of its palette.
class ChangeColorsCheatPanelIngame : public Component {
public:
    /// Lets the swatches follow a car that is spawned while the panel is open.
    static inline Event<> carSpawned;

    std::vector<Ref<ui::Image>> bodyColor;

    /// Each swatch takes its colour of the car's palette; those without a colour hide.
    void SetColors();
    void OnClickColorOption(int index);

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace kb
